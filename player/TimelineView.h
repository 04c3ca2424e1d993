#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>

#include <vector>

class QQmlComponent;
class QQuickImage;
class QQuickRectangle;

namespace Vestiq
{
    class TimelineController;
}

// The timeline strip of the player page: ruler ticks with time labels and coloured activity
// bars with their kind icons, for the wall-clock stretch that the QML timeline shows. It draws
// nothing itself: ticks come from the component library's TimelineItem.qml, bars and icons are
// plain rectangles and images. Children are made only when more are needed than ever before,
// and are reused in order; those not needed are hidden from the front, so hiding stops at the
// first one already hidden.
//
// A change of the range, the controller or its zoom, or of the view's own width, marks the view
// dirty; it rebuilds at most once per animation step of its window, and only in a QML engine (the
// ticks need its context).
// Threads: GUI thread only.
class TimelineView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Vestiq::TimelineController* timelineController READ timelineController WRITE setTimelineController NOTIFY
                   timelineControllerChanged FINAL)
    Q_PROPERTY(QSizeF range READ range WRITE setRange NOTIFY rangeChanged FINAL)
    Q_PROPERTY(double resolution READ resolution WRITE setResolution NOTIFY resolutionChanged FINAL)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged FINAL)

public:
    explicit TimelineView(QQuickItem* parent = nullptr);
    ~TimelineView() override;

    Vestiq::TimelineController* timelineController() const { return m_timelineController; }
    void setTimelineController(Vestiq::TimelineController* controller);
    // Width: wall-clock start, height: wall-clock end of the visible stretch, in ms.
    QSizeF range() const { return m_range; }
    void setRange(const QSizeF& range);
    // Milliseconds per logical pixel.
    double resolution() const { return m_resolution; }
    void setResolution(double resolution);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

signals:
    void timelineControllerChanged(Vestiq::TimelineController* timelineController);
    void rangeChanged(QSizeF range);
    void resolutionChanged(double resolution);
    void zoomChanged(double zoom);

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    // A new width shows the same range at another resolution: ticks and bars move.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void onTimelineControllerChanged(Vestiq::TimelineController* controller);
    void updateState();
    void makeFullRebuild();
    void updateRuler();
    void updateActivities();
    qint64 localOffsetMs(qint64 utcMs) const;
    void hideTicks(std::size_t from);
    void hideActivities(std::size_t from);
    void hideImages(std::size_t from);
    QQuickItem* tickAt(std::size_t index);
    QQuickImage* iconAt(std::size_t index);

    QPointer<Vestiq::TimelineController> m_timelineController;
    QSizeF m_range { -1, -1 };
    double m_resolution = 0;
    double m_zoom = 0;
    QQmlComponent* m_tickComponent = nullptr;
    std::vector<QQuickItem*> m_ticks;
    std::vector<QQuickRectangle*> m_bars;
    std::vector<QQuickImage*> m_icons;
    bool m_rebuildPending = true;
};
