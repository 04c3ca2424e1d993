/*
 * One static pointer ties the run begun at start-up to the first file opened, since handOver()
 * clears it whichever way it decides.
 */
#include "StartupVerification.h"

#include <QFileInfo>

#include <utility>

namespace Vestiq
{
    StartupVerification::StartupVerification(const QUrl& file, QObject* parent) : QObject(parent)
    {
        m_current = this;
        // What the facade would refuse without a run is left to it.
        if (QFileInfo(file.toLocalFile()).isFile())
        {
            m_path = file.toLocalFile();
            m_starter.parse(m_path);
        }
    }

    StartupVerification::~StartupVerification()
    {
        if (m_current == this)
            m_current = nullptr;
    }

    bool StartupVerification::handOver(TavroParser::VideoParser& parser, const QString& path)
    {
        if (!m_current)
            return false;
        StartupVerification* startup = std::exchange(m_current, nullptr);
        // m_path stays empty when the constructor started no run. The comparison is by exact text,
        // so another spelling of the same file also cancels.
        if (path.isEmpty() || path != startup->m_path)
        {
            startup->m_starter.cancel();
            return false;
        }
        return parser.takeOver(startup->m_starter);
    }
}
