#include "TimelineController.h"

#include "Milliseconds.h"
#include "TimeFormats.h"
#include <properties/PropertyWrites.h>

#include <QDateTime>
#include <QDebug>
#include <QQmlContext>
#include <QQmlEngine>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Vestiq
{
    namespace
    {
        constexpr double kDayMs = 86400000;
        constexpr double kFirstZoom = 1.0;
        // A recording shorter than this (a file with a single reference time has no length at
        // all, a hostile one may end before it starts) is zoomed as if it lasted this long, so
        // that the zoom stays finite and positive.
        constexpr double kShortestSpanMs = 1000;
        // Visible spans per 24 hours: 24 h, 12 h, 6 h, 1 h, 30 min, 5 min, 1 min, 15 s, 5 s, 3 s.
        constexpr std::array<double, 10> kZoomLevels { 1, 2, 4, 24, 48, 288, 1440, 5760, 17280, 28800 };
        const QString kProviderId = QStringLiteral("thumbnail");

        // Fragment fields are unsigned. Their differences are taken as doubles, so that a
        // fragment that ends before it starts gives a negative length, not a wrapped one.
        double unsignedToDouble(quint64 value) { return static_cast<double>(value); }

        double difference(quint64 to, quint64 from) { return unsignedToDouble(to) - unsignedToDouble(from); }

        bool containsMedia(const TavroParser::TimelineFragment& fragment, quint64 ms)
        {
            return fragment.mediaStartMs <= ms && ms < fragment.mediaEndMs;
        }

        bool containsUtc(const TavroParser::TimelineFragment& fragment, quint64 ms)
        {
            return fragment.utcStartMs <= ms && ms < fragment.utcEndMs;
        }

        // Wall-clock time to media time inside one fragment: linear, rounded half away from 0.
        // Callers pass a time inside the fragment, so its length is positive.
        qint64 utcToMedia(const TavroParser::TimelineFragment& fragment, quint64 utcMs)
        {
            const double fraction =
                difference(utcMs, fragment.utcStartMs) / difference(fragment.utcEndMs, fragment.utcStartMs);
            return toMs(std::round(unsignedToDouble(fragment.mediaStartMs)
                                   + difference(fragment.mediaEndMs, fragment.mediaStartMs) * fraction));
        }

        // The media time of the recording's last millisecond.
        qint64 lastMediaMs(const TavroParser::TimelineFragment& last)
        {
            return static_cast<qint64>(last.mediaEndMs > last.mediaStartMs ? last.mediaEndMs - 1 : last.mediaStartMs);
        }
    }

    TimelineController::TimelineController(QObject* parent) : QObject(parent) {}

    TimelineController::~TimelineController() { removeThumbnails(m_thumbnailController); }

    bool TimelineController::increaseZoom()
    {
        const auto level = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), m_zoom);
        if (level == kZoomLevels.end())
            return false;
        return applyZoom(std::max(*level, m_minZoom));
    }

    bool TimelineController::decreaseZoom()
    {
        const auto below = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), m_zoom);
        const double level = below == kZoomLevels.begin() ? -1 : *std::prev(below);
        return applyZoom(std::max(level, m_minZoom));
    }

    void TimelineController::toggleMaxZoom()
    {
        applyZoom(m_zoom != m_minZoom ? m_minZoom : std::max(kZoomLevels.back(), m_minZoom));
    }

    bool TimelineController::setZoom(double zoom) { return applyZoom(std::max(m_minZoom, zoom)); }

    // Every zoom change stops the playhead's animation first.
    bool TimelineController::applyZoom(double zoom)
    {
        if (zoom == m_zoom)
            return false;
        setAnimateCursor(false);
        return assignChanged(this, m_zoom, zoom, &TimelineController::zoomChanged);
    }

    void TimelineController::seekTo(qint64 utcMs)
    {
        setAnimateCursor(false);
        emit requestSeek(utcTsToMediaTsMs(utcMs));
    }

    void TimelineController::jumpPrev(bool force)
    {
        if (!m_prevJumpEnabled)
            return;
        // A forced jump goes on from the last one; without one it starts from the playhead.
        const quint64 reference = force && m_lastJumpTarget ? *m_lastJumpTarget : static_cast<quint64>(m_timestamp);
        const auto fragment = std::find_if(m_fragments.cbegin(), m_fragments.cend(), [reference](const auto& f) {
            return f.utcStartMs > reference || f.utcEndMs > reference;
        });
        // Nothing ends after the reference: there is nowhere inside the recording to go back to.
        if (fragment == m_fragments.cend())
            return;
        quint64 target = reference;
        if (fragment->utcStartMs < reference)
            target = fragment->utcStartMs;
        else if (fragment != m_fragments.cbegin())
            target = std::prev(fragment)->utcEndMs - 1;
        seekTo(static_cast<qint64>(target));
        m_lastJumpTarget = target > 0 ? target - 1 : 0;
    }

    void TimelineController::jumpNext()
    {
        if (!m_nextJumpEnabled)
            return;
        const quint64 now = static_cast<quint64>(m_timestamp);
        const auto fragment = std::find_if(m_fragments.cbegin(), m_fragments.cend(),
                                           [now](const auto& f) { return containsUtc(f, now); });
        // Before the first position inside a fragment there is no current fragment to leave.
        if (fragment == m_fragments.cend())
            return;
        if (now < fragment->utcEndMs - 1)
            seekTo(static_cast<qint64>(fragment->utcEndMs - 1));
        else if (std::next(fragment) != m_fragments.cend())
            seekTo(static_cast<qint64>(std::next(fragment)->utcStartMs));
    }

    void TimelineController::requestPreview(qint64 ts)
    {
        if (m_thumbnailController)
            m_thumbnailController->showThumbnail(utcTsToMediaTsMs(ts));
    }

    QString TimelineController::timeStringByMediaTS(qint64 ms) const
    {
        return timeStringByMediaTS(ms, getDateTimeFormat());
    }

    QString TimelineController::timeStringByMediaTS(qint64 ms, const QString& format) const
    {
        const std::optional<qint64> utcMs = utcTsByMediaTsMs(ms);
        return utcMs ? timeStringByUtcTime(*utcMs, format) : QString();
    }

    std::optional<qint64> TimelineController::utcTsByMediaTsMs(qint64 mediaMs) const
    {
        const auto fragment = std::find_if(m_fragments.cbegin(), m_fragments.cend(), [mediaMs](const auto& f) {
            return containsMedia(f, static_cast<quint64>(mediaMs));
        });
        if (fragment == m_fragments.cend())
            return std::nullopt;
        return mediaTsToUtcTsMs(*fragment, mediaMs);
    }

    QString TimelineController::timeStringByUtcTime(qint64 ms) const
    {
        return timeStringByUtcTime(ms, getDateTimeFormat());
    }

    QString TimelineController::timeStringByUtcTime(qint64 ms, const QString& format) const
    {
        return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(ms, getTimezoneByTs(static_cast<quint64>(ms))),
                                          format);
    }

    QString TimelineController::getDateTimeFormat() const
    {
        return QLocale::system().dateFormat(QLocale::ShortFormat) + clockFormat();
    }

    // Nothing of an earlier timeline stays: its bars, time zones, jump targets and previews
    // belong to another file.
    void TimelineController::setTimelineData(TavroParser::TimelineData data)
    {
        setRange({ 0, kDayMs });
        forgetTimeline();
        if (data.fragments.isEmpty())
        {
            qDebug() << "Empty timeline.";
            resetZoom();
            return;
        }
        m_fragments = std::move(data.fragments);
        m_tzMap = std::move(data.tzMap);
        buildTimeline();
        prepareThumbnails();
        // The whole recording fills the timeline with 5 % to spare on each side.
        const double span = difference(m_fragments.last().utcEndMs, m_fragments.first().utcStartMs);
        m_minZoom = kDayMs / std::max(span, kShortestSpanMs) * 0.9;
        onPositionChanged(0);
        applyZoom(m_minZoom);
        setRange({ unsignedToDouble(m_fragments.first().utcStartMs), unsignedToDouble(m_fragments.last().utcEndMs) });
        emit timelineReady();
    }

    void TimelineController::buildTimeline()
    {
        for (const TavroParser::TimelineFragment& fragment : m_fragments)
            m_container.add(Timeline::Interval(static_cast<long long>(fragment.utcStartMs),
                                               static_cast<long long>(fragment.utcEndMs)),
                            m_filterMask);
    }

    void TimelineController::prepareThumbnails()
    {
        removeThumbnails(m_thumbnailController);
        if (!m_engine)
        {
            const QQmlContext* context = QQmlEngine::contextForObject(parent());
            if (!context)
            {
                qDebug() << "can not get context";
                return;
            }
            m_engine = context->engine();
            if (!m_engine)
            {
                qDebug() << "can not create QQmlEngine";
                return;
            }
        }
        assignChanged(this, m_thumbnailController, new ThumbnailController(kProviderId),
                      &TimelineController::thumbnailControllerChanged);
        m_thumbnailController->setVideoFile(m_videoFile);
        if (m_previewBasis)
            m_thumbnailController->setBasis(*m_previewBasis);
        m_engine->addImageProvider(m_thumbnailController->getProviderId(), m_thumbnailController);
    }

    // Only the provider this controller registered: another one under the same id is not ours
    // to destroy.
    void TimelineController::removeThumbnails(ThumbnailController* thumbnails)
    {
        if (m_engine && thumbnails && m_engine->imageProvider(thumbnails->getProviderId()) == thumbnails)
            m_engine->removeImageProvider(thumbnails->getProviderId());
    }

    void TimelineController::setVideoFile(const TavroParser::OpenVideoFile& file)
    {
        if (file == m_videoFile)
            return;
        m_videoFile = file;
        m_previewBasis.reset();
        setRange({ 0, kDayMs });
        forgetTimeline();
        resetZoom();
    }

    void TimelineController::setPreviewBasis(const PreviewBasis& basis)
    {
        if (basis.file != m_videoFile)
            return;
        m_previewBasis = basis;
        if (m_thumbnailController)
            m_thumbnailController->setBasis(basis);
    }

    // Back to no fragments, no time zones, no bars, no previews and a playhead at 0 that can
    // jump nowhere; the range is the caller's.
    void TimelineController::forgetTimeline()
    {
        m_fragments.clear();
        m_tzMap.clear();
        m_container.clear();
        m_lastJumpTarget.reset();
        m_currentFragment = 0;
        // Announced before the provider is removed: removing it destroys it, which would clear
        // the pointer unannounced.
        ThumbnailController* const thumbnails = m_thumbnailController;
        assignChanged(this, m_thumbnailController, static_cast<ThumbnailController*>(nullptr),
                      &TimelineController::thumbnailControllerChanged);
        removeThumbnails(thumbnails);
        assignChanged(this, m_timestamp, 0, &TimelineController::timestampChanged);
        if (m_nextJumpEnabled)
            setNextJumpEnabled(false);
        if (m_prevJumpEnabled)
            setPrevJumpEnabled(false);
    }

    void TimelineController::resetZoom()
    {
        m_minZoom = kFirstZoom;
        applyZoom(kFirstZoom);
    }

    QTimeZone TimelineController::getTimezoneByTs(quint64 ms) const
    {
        const std::optional<int> offset = TavroParser::utcOffsetAt(m_tzMap, ms);
        if (!offset)
            return QTimeZone::utc();
        // Qt knows no offset beyond 14 hours, and an invalid zone would blank every time text.
        const QTimeZone zone(*offset);
        return zone.isValid() ? zone : QTimeZone::utc();
    }

    Timeline::Items TimelineController::getActivities(const Timeline::Interval& interval, int filter)
    {
        return m_container.getItems(interval, filter, false);
    }

    qint64 TimelineController::mediaTsToUtcTsMs(const TavroParser::TimelineFragment& fragment, qint64 mediaTs) const
    {
        // Callers pass a media time inside the fragment, so its media length is positive.
        const double fraction = difference(static_cast<quint64>(mediaTs), fragment.mediaStartMs)
            / difference(fragment.mediaEndMs, fragment.mediaStartMs);
        return toMs(unsignedToDouble(fragment.utcStartMs)
                    + difference(fragment.utcEndMs, fragment.utcStartMs) * fraction);
    }

    // The first fragment that does not lie wholly at or before the time: inside it the time is
    // interpolated, before it (in a gap) the fragment's start is taken. After the recording: its
    // last millisecond, so that a click right of its end does not jump back to its start.
    qint64 TimelineController::utcTsToMediaTsMs(qint64 utcMs) const
    {
        if (m_fragments.isEmpty())
            return 0;
        const auto t = static_cast<quint64>(utcMs);
        const auto fragment = std::find_if(m_fragments.cbegin(), m_fragments.cend(),
                                           [t](const auto& f) { return f.utcStartMs > t || f.utcEndMs > t; });
        if (fragment == m_fragments.cend())
            return lastMediaMs(m_fragments.last());
        if (t < fragment->utcStartMs)
            return static_cast<qint64>(fragment->mediaStartMs);
        return utcToMedia(*fragment, t);
    }

    void TimelineController::onPositionChanged(qint64 position)
    {
        const auto fragment = std::find_if(m_fragments.cbegin(), m_fragments.cend(), [position](const auto& f) {
            return containsMedia(f, static_cast<quint64>(position));
        });
        if (fragment == m_fragments.cend())
            return;
        const int index = static_cast<int>(fragment - m_fragments.cbegin());
        // Into another fragment the playhead jumps without animation.
        if (index != m_currentFragment)
        {
            setAnimateCursor(false);
            m_currentFragment = index;
        }
        assignChanged(this, m_timestamp, mediaTsToUtcTsMs(*fragment, position), &TimelineController::timestampChanged);
        updateJumpPossibility(m_timestamp);
        setAnimateCursor(true);
    }

    void TimelineController::updateJumpPossibility(qint64 ts)
    {
        const auto now = static_cast<quint64>(ts);
        const auto fragment = std::find_if(m_fragments.cbegin(), m_fragments.cend(),
                                           [now](const auto& f) { return containsUtc(f, now); });
        if (fragment == m_fragments.cend())
        {
            setNextJumpEnabled(false);
            setPrevJumpEnabled(false);
            return;
        }
        setPrevJumpEnabled(fragment->utcStartMs < now || fragment != m_fragments.cbegin());
        setNextJumpEnabled(now < fragment->utcEndMs - 1 || std::next(fragment) != m_fragments.cend());
    }

    // Sizes compare fuzzily: both ends within a relative tolerance count as unchanged.
    void TimelineController::setRange(const QSizeF& range)
    {
        assignChanged(this, m_range, range, &TimelineController::rangeChanged);
    }

    void TimelineController::setAnimateCursor(bool animate)
    {
        assignAnnounced(this, m_animateCursor, animate, &TimelineController::animateCursorChanged);
    }

    void TimelineController::setPrevJumpEnabled(bool enabled)
    {
        assignAnnounced(this, m_prevJumpEnabled, enabled, &TimelineController::prevJumpEnabledChanged);
    }

    void TimelineController::setNextJumpEnabled(bool enabled)
    {
        assignAnnounced(this, m_nextJumpEnabled, enabled, &TimelineController::nextJumpEnabledChanged);
    }
}
