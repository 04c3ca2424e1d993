#include "LoadingLimit.h"

#include <algorithm>

namespace Vestiq
{
    namespace
    {
        // How often the reading's progress is looked at.
        constexpr std::chrono::milliseconds kProgressCheck { 1000 };
        // A reading that has not moved on for this long waits for a disk that does not answer:
        // even a machine loaded many times over runs each thread within a second, and a disk
        // that answers returns a read long before.
        constexpr std::chrono::milliseconds kReadingStall { 10000 };
        // The back end's time to load a file of few boxes, which takes it a fraction of a second
        // (a small export was loaded and verified 0.15 s after it was given, at a load of 10).
        constexpr std::chrono::milliseconds kLoadingTime { 10000 };
        // GStreamer's demuxer goes through every top-level box before it reports the file loaded:
        // on an export of six million boxes it took 4.7 times as long as their reading on a
        // machine loaded 2.5 times over its cores, 5.1 times at 4 times over. The reading grows
        // with the load as the demuxer does, so the limit keeps twice that margin.
        constexpr int kLoadingPerReading = 10;
    }

    LoadingLimit::LoadingLimit(QObject* parent) : QObject(parent)
    {
        m_readingCheck.setInterval(kProgressCheck);
        connect(&m_readingCheck, &QTimer::timeout, this, &LoadingLimit::checkReading);
        m_loadingDeadline.setSingleShot(true);
        connect(&m_loadingDeadline, &QTimer::timeout, this, [this] {
            stop();
            emit loadingExpired(m_limit);
        });
    }

    void LoadingLimit::start(Progress progress)
    {
        stop();
        m_progress = std::move(progress);
        m_lastProgress = m_progress();
        m_given.start();
        m_sinceProgress.start();
        m_readingCheck.start();
    }

    void LoadingLimit::boxesRead(std::chrono::milliseconds readingTime)
    {
        if (!m_given.isValid())
            return;
        m_readingCheck.stop();
        m_limit = kLoadingTime + kLoadingPerReading * readingTime;
        m_loadingDeadline.start(
            std::max(m_limit - std::chrono::milliseconds(m_given.elapsed()), std::chrono::milliseconds::zero()));
    }

    void LoadingLimit::stop()
    {
        m_readingCheck.stop();
        m_loadingDeadline.stop();
        m_given.invalidate();
        m_progress = {};
    }

    void LoadingLimit::checkReading()
    {
        const quint64 progress = m_progress();
        if (progress != m_lastProgress)
        {
            m_lastProgress = progress;
            m_sinceProgress.restart();
            return;
        }
        const std::chrono::milliseconds stalledFor(m_sinceProgress.elapsed());
        if (stalledFor < kReadingStall)
            return;
        stop();
        emit readingStalled(stalledFor);
    }
}
