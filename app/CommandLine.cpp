#include "CommandLine.h"

namespace Vestiq
{
    QUrl initialFileFromArguments(const QStringList& arguments)
    {
        return arguments.size() >= 2 ? QUrl::fromLocalFile(arguments.at(1)) : QUrl();
    }
}
