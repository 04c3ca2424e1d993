#include "LoadingLimit.h"

namespace Vestiq
{
    namespace
    {
        // How often the progress is looked at.
        constexpr std::chrono::milliseconds kProgressCheck { 1000 };
        // A step that has not moved on for this long waits for something that does not come: a
        // disk that does not answer, or an error that was dropped. Even a machine loaded many
        // times over runs each thread within a second, a disk that answers returns a read long
        // before, and a back end at work spends processor time all along.
        constexpr std::chrono::milliseconds kStall { 10000 };
    }

    LoadingLimit::LoadingLimit(QObject* parent) : QObject(parent)
    {
        m_progressCheck.setInterval(kProgressCheck);
        connect(&m_progressCheck, &QTimer::timeout, this, &LoadingLimit::checkProgress);
    }

    void LoadingLimit::start(Progress reading)
    {
        stop();
        m_progress = std::move(reading);
        m_loading = false;
        m_lastProgress = m_progress();
        m_sinceProgress.start();
        m_progressCheck.start();
    }

    void LoadingLimit::boxesRead(Progress backEnd)
    {
        if (!m_progressCheck.isActive())
            return;
        m_progress = std::move(backEnd);
        m_loading = true;
        m_lastProgress = m_progress();
        m_sinceProgress.restart();
    }

    void LoadingLimit::stop()
    {
        m_progressCheck.stop();
        m_progress = {};
    }

    void LoadingLimit::checkProgress()
    {
        const quint64 progress = m_progress();
        if (progress != m_lastProgress)
        {
            m_lastProgress = progress;
            m_sinceProgress.restart();
            return;
        }
        const std::chrono::milliseconds stalledFor(m_sinceProgress.elapsed());
        if (stalledFor < kStall)
            return;
        const bool loading = m_loading;
        stop();
        if (loading)
            emit loadingStalled(stalledFor);
        else
            emit readingStalled(stalledFor);
    }
}
