#include "TimelineView.h"

#include "Milliseconds.h"
#include "TimeFormats.h"
#include "TimelineController.h"
#include <properties/PropertyWrites.h>

#include <timeline/KindLooks.h>
#include <timeline/ScreenItems.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
    const QUrl kTickUrl(QStringLiteral("qrc:/qt/qml/Orvane/Timeline/TimelineItem.qml"));

    constexpr double kTickY = 32;
    // Ticks closer than this show nothing but a grey smear, and would cost an item each: a
    // recording of a year at its minimum zoom would ask for some 35,000.
    constexpr double kMinTickSpacingPx = 4;
    // About 31 million years from 1970, in ms.
    constexpr double kFarthestTime = 1e18;
    constexpr double kBarY = 4;
    constexpr double kBarHeight = 24;
    constexpr double kIconMargin = 4;
    constexpr double kIconSize = 16;
    // Bars reach this far beyond the visible stretch, so that they do not end at its edges.
    constexpr double kBarOverhangPx = 25;

    QColor kindColor(Timeline::Kind kind)
    {
        const Timeline::KindLook* look = Timeline::kindLook(kind);
        return look ? QColor(QRgb(look->rgb)) : QColor(Qt::white);
    }

    QUrl kindIcon(Timeline::Kind kind)
    {
        const Timeline::KindLook* look = Timeline::kindLook(kind);
        return look ? QUrl(QString::fromLatin1(Timeline::kIconFolder) + QLatin1String(look->barIcon)) : QUrl();
    }

    struct RulerSteps
    {
        qint64 major;
        qint64 minor;
    };

    // The first row whose bound the zoom is below applies.
    RulerSteps rulerSteps(double zoom)
    {
        struct Row
        {
            double zoomBelow;
            RulerSteps steps;
        };
        static constexpr std::array<Row, 7> kRows { {
            { 3, { 3600000, 900000 } },
            { 14, { 1800000, 600000 } },
            { 36, { 900000, 300000 } },
            { 168, { 300000, 60000 } },
            { 864, { 60000, 15000 } },
            { 3600, { 15000, 3000 } },
            { 11520, { 5000, 1000 } },
        } };
        for (const Row& row : kRows)
            if (zoom < row.zoomBelow)
                return row.steps;
        return { 1000, 1000 };
    }

    // Coarser steps, by a whole factor, where the zoom's own would stand closer than the view
    // can show: no more ticks than fit its width.
    RulerSteps fitToView(RulerSteps steps, double resolution)
    {
        const double spacingPx = steps.minor / resolution;
        if (spacingPx >= kMinTickSpacingPx)
            return steps;
        const auto factor = static_cast<qint64>(std::ceil(kMinTickSpacingPx / spacingPx));
        return { steps.major * factor, steps.minor * factor };
    }

    // The first multiple of the step at or before the value.
    qint64 floorToMultiple(qint64 value, qint64 step)
    {
        qint64 remainder = value % step;
        if (remainder < 0)
            remainder += step;
        return value - remainder;
    }

    QString labelFormat(double zoom, bool amPm)
    {
        if (zoom < 3)
            return amPm ? QStringLiteral("h AP") : QStringLiteral("hh");
        if (zoom < 864)
            return amPm ? QStringLiteral("hh:mm AP") : QStringLiteral("hh:mm");
        return amPm ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("hh:mm:ss");
    }
}

TimelineView::TimelineView(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents);
    connect(this, &TimelineView::timelineControllerChanged, this, &TimelineView::onTimelineControllerChanged);
}

TimelineView::~TimelineView() = default;

void TimelineView::setTimelineController(Vestiq::TimelineController* controller)
{
    Vestiq::assignChanged(this, m_timelineController, controller, &TimelineView::timelineControllerChanged);
}

void TimelineView::setRange(const QSizeF& range)
{
    Vestiq::assignChanged(this, m_range, range, &TimelineView::rangeChanged);
}

void TimelineView::setResolution(double resolution)
{
    Vestiq::assignChanged(this, m_resolution, resolution, &TimelineView::resolutionChanged);
}

void TimelineView::setZoom(double zoom) { Vestiq::assignChanged(this, m_zoom, zoom, &TimelineView::zoomChanged); }

void TimelineView::onTimelineControllerChanged(Vestiq::TimelineController* controller)
{
    if (controller)
    {
        connect(controller, &Vestiq::TimelineController::rangeChanged, this, &TimelineView::makeFullRebuild,
                Qt::UniqueConnection);
        connect(this, &TimelineView::rangeChanged, this, &TimelineView::makeFullRebuild, Qt::UniqueConnection);
        connect(controller, &Vestiq::TimelineController::zoomChanged, this, &TimelineView::makeFullRebuild,
                Qt::UniqueConnection);
    }
    makeFullRebuild();
}

void TimelineView::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == QQuickItem::ItemSceneChange)
    {
        if (QQuickWindow* previous = window())
            disconnect(previous, &QQuickWindow::afterAnimating, this, &TimelineView::updateState);
        if (data.window)
            connect(data.window, &QQuickWindow::afterAnimating, this, &TimelineView::updateState);
    }
    QQuickItem::itemChange(change, data);

    if (m_tickComponent)
        return;
    // Outside a QML engine there is no context for the ticks, and the view stays empty.
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return;
    m_tickComponent = new QQmlComponent(engine, kTickUrl, this);
    if (m_tickComponent->isError())
        qWarning() << "Timeline ruler ticks unavailable:" << m_tickComponent->errorString();
}

void TimelineView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        makeFullRebuild();
}

void TimelineView::makeFullRebuild()
{
    m_rebuildPending = true;
    update();
}

void TimelineView::updateState()
{
    if (!m_rebuildPending)
        return;
    m_rebuildPending = false;
    if (!m_tickComponent || !window())
        return;
    updateRuler();
    updateActivities();
}

void TimelineView::updateRuler()
{
    // A missing tick file was reported when the component was made.
    if (!m_tickComponent->isReady())
        return;
    const bool amPm = Vestiq::systemUsesAmPm();
    const double start = std::floor(m_range.width());
    const double end = std::ceil(m_range.height());
    // Times that a hostile file puts near the ends of the 64-bit range, or a view too coarse for
    // any step, get no ruler, so that stepping through them cannot overflow.
    if (!(m_resolution > 0) || !(m_resolution * kMinTickSpacingPx < kFarthestTime) || !(std::abs(start) < kFarthestTime)
        || !(std::abs(end) < kFarthestTime))
    {
        hideTicks(0);
        return;
    }
    const RulerSteps steps = fitToView(rulerSteps(m_zoom), m_resolution);

    // Ticks stand on whole steps of the recording's local time, where its labels read: in a
    // +05:30 zone the hour ticks stand at 19:00 local, not at 19:30.
    const qint64 offset = localOffsetMs(Vestiq::toMs(start));
    const QString format = labelFormat(m_zoom, amPm);
    std::size_t used = 0;
    for (qint64 local = floorToMultiple(Vestiq::toMs(start) + offset, steps.minor); local - offset <= end;
         local += steps.minor, ++used)
    {
        const qint64 t = local - offset;
        QQuickItem* tick = tickAt(used);
        if (!tick)
            return;
        tick->setVisible(true);
        tick->setX((t - m_range.width()) / m_resolution - 0.5);
        tick->setOpacity(1);
        const bool labelled = local % steps.major == 0 && m_timelineController;
        tick->setProperty("text", labelled ? m_timelineController->timeStringByUtcTime(t, format) : QString());
    }
    hideTicks(used);
}

// The recording's UTC offset at the time; none without a controller.
qint64 TimelineView::localOffsetMs(qint64 utcMs) const
{
    if (!m_timelineController)
        return 0;
    const QTimeZone zone = m_timelineController->getTimezoneByTs(static_cast<quint64>(utcMs));
    return qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(utcMs, QTimeZone::utc()))) * 1000;
}

// The tick of that index, made from the component when it does not exist yet; null when the
// component cannot make one.
QQuickItem* TimelineView::tickAt(std::size_t index)
{
    if (index < m_ticks.size())
        return m_ticks[index];
    QObject* object = m_tickComponent->create(qmlContext(this));
    auto* tick = qobject_cast<QQuickItem*>(object);
    if (!tick)
    {
        delete object;
        return nullptr;
    }
    tick->setParent(this);
    tick->setParentItem(this);
    tick->setY(kTickY);
    m_ticks.push_back(tick);
    return tick;
}

void TimelineView::hideTicks(std::size_t from)
{
    for (std::size_t i = from; i < m_ticks.size() && m_ticks[i]->opacity() != 0; ++i)
        m_ticks[i]->setOpacity(0);
}

void TimelineView::updateActivities()
{
    if (!m_timelineController)
        return;
    const Timeline::Interval visible(Vestiq::toMs(std::floor(m_range.width() - kBarOverhangPx * m_resolution)),
                                     Vestiq::toMs(std::ceil(m_range.height() + kBarOverhangPx * m_resolution)));
    const Timeline::Items activities = m_timelineController->getActivities(visible, m_timelineController->filterMask());
    const std::vector<Timeline::ScreenItem> screenItems =
        Timeline::buildScreenItems(activities, {}, m_resolution, window()->devicePixelRatio());

    while (m_bars.size() < screenItems.size())
    {
        auto* bar = new QQuickRectangle(this);
        bar->setHeight(kBarHeight);
        bar->setY(kBarY);
        m_bars.push_back(bar);
    }

    std::size_t iconsUsed = 0;
    for (std::size_t j = 0; j < screenItems.size(); ++j)
    {
        const Timeline::ScreenItem& item = screenItems[j];
        QQuickRectangle* bar = m_bars[j];
        bar->setX(item.left - m_range.width() / m_resolution);
        bar->setWidth(item.right - item.left);
        bar->setColor(kindColor(item.kind));
        bar->setVisible(true);
        bar->setOpacity(1);
        if (bar->width() < kBarHeight)
            continue;
        QQuickImage* icon = iconAt(iconsUsed++);
        icon->setParentItem(bar);
        icon->setX(kIconMargin);
        icon->setY(kIconMargin);
        icon->setOpacity(1);
        icon->setVisible(true);
        icon->setSource(kindIcon(item.kind));
        icon->setSourceSize(QSize(0, 0));
    }
    hideActivities(screenItems.size());
    hideImages(iconsUsed);
}

QQuickImage* TimelineView::iconAt(std::size_t index)
{
    if (index < m_icons.size())
        return m_icons[index];
    auto* icon = new QQuickImage(this);
    // Images load through the engine of their context.
    QQmlEngine::setContextForObject(icon, qmlContext(this));
    icon->setZ(1);
    icon->setSize(QSizeF(kIconSize, kIconSize));
    m_icons.push_back(icon);
    return icon;
}

void TimelineView::hideActivities(std::size_t from)
{
    for (std::size_t i = from; i < m_bars.size() && m_bars[i]->opacity() != 0; ++i)
    {
        m_bars[i]->setOpacity(0);
        m_bars[i]->setWidth(0);
    }
}

void TimelineView::hideImages(std::size_t from)
{
    for (std::size_t i = from; i < m_icons.size() && m_icons[i]->opacity() != 0; ++i)
    {
        m_icons[i]->setOpacity(0);
        m_icons[i]->setParentItem(this);
    }
}
