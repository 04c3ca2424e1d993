#pragma once

#include "ThumbnailController.h"

#include <timeline/Container.h>
#include <videoparser/OpenVideoFile.h>
#include <videoparser/TimelineData.h>

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimeZone>

#include <optional>

class QQmlEngine;

namespace Vestiq
{
    // The recording timeline of the open file, as the timeline strip and the bars need it: the
    // wall-clock range of the recording, the playhead as a wall-clock time, the zoom, the jump
    // buttons' state, the mapping between media time (the media player's position) and
    // wall-clock time, time texts in the recording's own UTC offset, and the hover previews.
    //
    // All times are milliseconds; wall-clock times count from 1970 UTC. Fragment fields are
    // unsigned and compared as such.
    // Threads: GUI thread only; the parser's timeline arrives queued, as a copy.
    // Ownership: a child of the player facade. Each timeline gets a new thumbnail controller,
    // which the QML engine owns once it is registered as the image provider "thumbnail"; this
    // controller removes it from the engine (which destroys it) before the next one and when it
    // is destroyed itself.
    class TimelineController : public QObject
    {
        Q_OBJECT
        Q_PROPERTY(QSizeF range READ range NOTIFY rangeChanged FINAL)
        Q_PROPERTY(double resolution READ resolution NOTIFY resolutionChanged FINAL)
        Q_PROPERTY(qint64 timestamp READ timestamp NOTIFY timestampChanged FINAL)
        Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged FINAL)
        Q_PROPERTY(int filterMask READ filterMask NOTIFY filterMaskChanged FINAL)
        Q_PROPERTY(bool animateCursor READ animateCursor NOTIFY animateCursorChanged FINAL)
        Q_PROPERTY(bool prevJumpEnabled READ prevJumpEnabled NOTIFY prevJumpEnabledChanged FINAL)
        Q_PROPERTY(bool nextJumpEnabled READ nextJumpEnabled NOTIFY nextJumpEnabledChanged FINAL)
        Q_PROPERTY(Vestiq::ThumbnailController* thumbnailController READ thumbnailController NOTIFY
                       thumbnailControllerChanged FINAL)

    public:
        explicit TimelineController(QObject* parent = nullptr);
        ~TimelineController() override;

        // Width: wall-clock start, height: wall-clock end of the recording.
        QSizeF range() const { return m_range; }
        double resolution() const { return m_resolution; }
        qint64 timestamp() const { return m_timestamp; }
        // Visible spans per 24 hours.
        double zoom() const { return m_zoom; }
        int filterMask() const { return m_filterMask; }
        bool animateCursor() const { return m_animateCursor; }
        bool prevJumpEnabled() const { return m_prevJumpEnabled; }
        bool nextJumpEnabled() const { return m_nextJumpEnabled; }
        ThumbnailController* thumbnailController() const { return m_thumbnailController; }

        // Each returns whether the zoom changed; the zoom never goes below the minimum that
        // shows the whole recording.
        Q_INVOKABLE bool increaseZoom();
        Q_INVOKABLE bool decreaseZoom();
        // Between the minimum and the greatest zoom.
        Q_INVOKABLE void toggleMaxZoom();

        // Seeks to a wall-clock time; a time in a gap seeks to the next fragment, a time after
        // the recording to its last millisecond.
        Q_INVOKABLE void seekTo(qint64 utcMs);
        // Back to the start of the current fragment or to the end of the previous one; force
        // starts from the last backward jump's target instead of the playhead. Nothing while
        // prevJumpEnabled is false (the keys call it whether or not the button is enabled).
        Q_INVOKABLE void jumpPrev(bool force);
        // Forward to the end of the current fragment or to the start of the next one; nothing
        // while nextJumpEnabled is false.
        Q_INVOKABLE void jumpNext();
        // Asks for a preview frame at a wall-clock time.
        Q_INVOKABLE void requestPreview(qint64 ts);

        // Texts of a time in the offset of the recording's time-zone table; an empty text for a
        // media time outside every fragment. Without a format: the system's short date and the
        // time of day.
        Q_INVOKABLE QString timeStringByMediaTS(qint64 ms) const;
        Q_INVOKABLE QString timeStringByMediaTS(qint64 ms, const QString& format) const;
        Q_INVOKABLE QString timeStringByUtcTime(qint64 ms) const;
        Q_INVOKABLE QString timeStringByUtcTime(qint64 ms, const QString& format) const;

        // Takes a new timeline; one without fragments leaves the controller as it was created.
        void setTimelineData(TavroParser::TimelineData data);
        // The open file that the media player plays, for the next thumbnail controller. A new file
        // forgets the timeline of the one before, until its own arrives.
        void setVideoFile(const TavroParser::OpenVideoFile& file);
        // What the run that accepted that file read of it, for its thumbnail controllers.
        void setPreviewBasis(const PreviewBasis& basis);
        // The fixed offset that applies at the time; UTC without a table, or for an offset no
        // time zone can have.
        QTimeZone getTimezoneByTs(quint64 ms) const;
        Timeline::Items getActivities(const Timeline::Interval& interval, int filter);
        qint64 mediaTsToUtcTsMs(const TavroParser::TimelineFragment& fragment, qint64 mediaTs) const;
        // The wall-clock time of a media time; none outside every fragment.
        std::optional<qint64> utcTsByMediaTsMs(qint64 mediaMs) const;
        qint64 utcTsToMediaTsMs(qint64 utcMs) const;

        bool setZoom(double zoom);
        void setAnimateCursor(bool animate);
        void setPrevJumpEnabled(bool enabled);
        void setNextJumpEnabled(bool enabled);

    public slots:
        void onPositionChanged(qint64 position);

    signals:
        void rangeChanged(QSizeF range);
        void resolutionChanged(double resolution);
        void timestampChanged(qint64 timestamp);
        void zoomChanged(double zoom);
        void filterMaskChanged(int filterMask);
        void animateCursorChanged(bool animateCursor);
        void prevJumpEnabledChanged(bool prevJumpEnabled);
        void nextJumpEnabledChanged(bool nextJumpEnabled);
        void thumbnailControllerChanged(Vestiq::ThumbnailController* thumbnailController);
        // A media position, for the media player.
        void requestSeek(qulonglong mediaTsMs);
        // A new timeline with fragments is in place.
        void timelineReady();

    private:
        void setRange(const QSizeF& range);
        bool applyZoom(double zoom);
        void forgetTimeline();
        void resetZoom();
        void buildTimeline();
        void prepareThumbnails();
        void removeThumbnails(ThumbnailController* thumbnails);
        void updateJumpPossibility(qint64 ts);
        QString getDateTimeFormat() const;

        QSizeF m_range { 0, 86400000 };
        double m_resolution = 0;
        qint64 m_timestamp = 0;
        double m_zoom = 1.0;
        int m_filterMask = 1 << Timeline::ContinuousRecording;
        bool m_animateCursor = false;
        bool m_prevJumpEnabled = false;
        bool m_nextJumpEnabled = false;
        QPointer<ThumbnailController> m_thumbnailController;
        // One less than the target of the last backward jump; none before the first one.
        std::optional<quint64> m_lastJumpTarget;
        int m_currentFragment = 0;
        // Until a timeline sets it, the least zoom step.
        double m_minZoom = 1.0;
        QList<TavroParser::TimelineFragment> m_fragments;
        QMap<quint64, int> m_tzMap;
        Timeline::Container m_container;
        QPointer<QQmlEngine> m_engine;
        TavroParser::OpenVideoFile m_videoFile;
        std::optional<PreviewBasis> m_previewBasis;
    };
}
