#include "StartupVerification.h"

#include "HashingHold.h"

#include <QFileInfo>

#include <utility>

namespace Vestiq
{
    StartupVerification::StartupVerification(const QUrl& file, QObject* parent)
        : StartupVerification(file, kHashingHold, parent)
    {
    }

    StartupVerification::StartupVerification(const QUrl& file, std::chrono::milliseconds hashingHold, QObject* parent)
        : QObject(parent)
    {
        // What the facade would refuse without a run is left to it.
        if (QFileInfo(file.toLocalFile()).isFile())
        {
            m_path = file.toLocalFile();
            m_starter.parse(m_path, hashingHold);
        }
    }

    bool StartupVerification::handOver(TavroParser::VideoParser& parser, const QString& path)
    {
        if (std::exchange(m_handedOver, true))
            return false;
        if (path.isEmpty() || path != m_path)
        {
            m_starter.cancel();
            return false;
        }
        return parser.takeOver(m_starter);
    }
}
