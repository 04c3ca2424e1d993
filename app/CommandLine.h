#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Vestiq
{
    // What a start without --verify asks for, read from `arguments` (the program's name first):
    // -h or --help, --version, else at most one file to open. After "--" every argument is a file;
    // a file whose name begins with "-" is given after it or as ./NAME. Help and version win over
    // anything else given, so that they work however the rest is spelt.
    struct StartRequest
    {
        enum Kind
        {
            Open,
            Help,
            Version,
            Unusable,
        };

        Kind kind = Open;
        // Open: the file to open; empty for the first screen.
        QString file;
        // Unusable: what is wrong with the command line.
        QString problem;
    };

    StartRequest startRequest(const QStringList& arguments);

    // The video to open at start-up as a local-file URL, or an empty URL.
    QUrl initialFileFromArguments(const QStringList& arguments);

    // Both ways of starting the program, for --help and for a command line that cannot be used.
    QString usageText();

    // Says on standard error what is wrong with the command line, and both ways of starting the
    // program; returns the exit status of a command line that cannot be used, 64 (EX_USAGE).
    int usageError(const QString& problem);
}
