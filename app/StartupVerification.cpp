#include "StartupVerification.h"

#include <QFileInfo>

#include <utility>

namespace Vestiq
{
    StartupVerification::StartupVerification(const QUrl& file, QObject* parent) : QObject(parent)
    {
        current = this;
        // What the facade would refuse without a run is left to it.
        if (QFileInfo(file.toLocalFile()).isFile())
        {
            path = file.toLocalFile();
            starter.parse(path);
        }
    }

    StartupVerification::~StartupVerification()
    {
        if (current == this)
            current = nullptr;
    }

    bool StartupVerification::handOver(TavroParser::VideoParser& parser, const QString& path)
    {
        if (!current)
            return false;
        StartupVerification* startup = std::exchange(current, nullptr);
        if (path.isEmpty() || path != startup->path)
        {
            startup->starter.cancel();
            return false;
        }
        return parser.takeOver(startup->starter);
    }
}
