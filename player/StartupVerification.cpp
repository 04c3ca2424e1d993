#include "StartupVerification.h"

#include "HashingHold.h"

#include <videoparser/FileNames.h>

#include <utility>

namespace Vestiq
{
    namespace
    {
        // The start-up run that no session has asked for yet. Only the start-up code and the
        // check sessions reach it, on the GUI thread.
        StartupVerification* pendingRun = nullptr;
    }

    StartupVerification::StartupVerification(const QUrl& file, QObject* parent)
        : StartupVerification(file, kHashingHold, parent)
    {
    }

    StartupVerification::StartupVerification(const QUrl& file, std::chrono::milliseconds hashingHold, QObject* parent)
        : QObject(parent)
    {
        // What a session would refuse without a run is left to it.
        m_path = TavroParser::localFileBytes(file);
        if (!m_path.isEmpty())
        {
            m_starter.parseEncoded(m_path, std::make_shared<TavroParser::HashingPace>(hashingHold));
            if (pendingRun)
                pendingRun->m_starter.cancel();
            pendingRun = this;
        }
    }

    StartupVerification::~StartupVerification()
    {
        if (pendingRun == this)
            pendingRun = nullptr;
    }

    bool StartupVerification::handOverPending(TavroParser::VideoParser& parser, const QByteArray& path)
    {
        StartupVerification* const run = std::exchange(pendingRun, nullptr);
        if (!run)
            return false;
        if (path.isEmpty() || path != run->m_path)
        {
            run->m_starter.cancel();
            return false;
        }
        return parser.takeOver(run->m_starter);
    }
}
