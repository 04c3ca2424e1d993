#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Vestiq
{
    // What a start without --verify asks for, read from `arguments` (the program's name first):
    // -h or --help, --version, else at most one file to open. After "--" every argument is a file;
    // a file whose name begins with "-" is given after it or as ./NAME. Help and version win over
    // anything else given, so that they work however the rest is spelt. The file stays the bytes
    // it was given as, UTF-8 or not, as the paths of --verify do.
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
        QByteArray file;
        // Unusable: what is wrong with the command line.
        QString problem;
    };

    StartRequest startRequest(const QList<QByteArray>& arguments);

    // The video to open at start-up as a local-file URL that keeps its bytes
    // (TavroParser::localFileUrl), or an empty URL.
    QUrl initialFileFromArguments(const QList<QByteArray>& arguments);

    // What `--verify [--json] [--jobs N] [--recursive] PATH...` asks for. The paths stay the bytes
    // they were given as, UTF-8 or not: a name that text cannot hold still names its file.
    struct VerifyRequest
    {
        bool json = false;
        bool recursive = false;
        // As given with --jobs N or --jobs=N; none without it.
        std::optional<int> jobs;
        QList<QByteArray> paths;
        // What is wrong with the command line; empty when it can be used.
        QString problem;
    };

    // Read from `arguments`, the program's name first and --verify among them. After "--" every
    // argument is a path; before it, an argument that begins with "-" (but "-" itself) is an option.
    VerifyRequest verifyRequest(const QList<QByteArray>& arguments);

    // Both ways of starting the program, for --help and for a command line that cannot be used.
    QString usageText();

    // Says on standard error what is wrong with the command line, and both ways of starting the
    // program; returns the exit status of a command line that cannot be used, 64 (EX_USAGE).
    int usageError(const QString& problem);
}
