#pragma once

#include <QStringList>
#include <QUrl>

namespace Vestiq
{
    // The video to open at start-up: the first argument after the program's name as a local-file
    // URL, or an empty URL. Further arguments are ignored.
    QUrl initialFileFromArguments(const QStringList& arguments);
}
