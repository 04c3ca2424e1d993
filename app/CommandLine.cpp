/*
 * Reads the program's arguments as bytes into a request: startRequest for a start with the
 * interface, verifyRequest for --verify. Neither prints or exits; what is wrong comes back as text
 * in the request's problem, which usageError can print above the usage text. To startRequest,
 * --verify is an unknown option, so the caller has to pick verifyRequest before it.
 */
#include "CommandLine.h"

#include <videoparser/FileNames.h>

#include <cstdio>

namespace Vestiq
{
    namespace
    {
        const QByteArray kEndOfOptions = "--";

        bool isOption(const QByteArray& argument) { return argument.startsWith('-') && argument != "-"; }
    }

    StartRequest startRequest(const QList<QByteArray>& arguments)
    {
        const QList<QByteArray> given = arguments.mid(1);
        // Only the first "--" ends the options; a later one is a file name. For "-- -h" after the
        // program's name, optionsEnd is 0, options is empty and the file to open is "-h", not the
        // help text.
        const qsizetype optionsEnd = given.contains(kEndOfOptions) ? given.indexOf(kEndOfOptions) : given.size();
        const QList<QByteArray> options = given.first(optionsEnd);
        if (options.contains("-h") || options.contains("--help"))
            return { StartRequest::Help, {}, {} };
        if (options.contains("--version"))
            return { StartRequest::Version, {}, {} };

        QList<QByteArray> files;
        for (const QByteArray& argument : options)
        {
            if (isOption(argument))
                // Shown escaped: an option is bytes too, and this line is read on a terminal.
                return { StartRequest::Unusable,
                         {},
                         QStringLiteral("unknown option %1").arg(TavroParser::escapedName(argument)) };
            files << argument;
        }
        // Without "--", optionsEnd is the size of given, and mid past the end yields an empty
        // list.
        files += given.mid(optionsEnd + 1);
        if (files.size() > 1)
            return { StartRequest::Unusable, {}, QStringLiteral("one file at a time; --verify checks many") };
        // value, unlike at, gives an empty name when no file was given.
        return { StartRequest::Open, files.value(0), {} };
    }

    QUrl initialFileFromArguments(const QList<QByteArray>& arguments)
    {
        const StartRequest request = startRequest(arguments);
        return request.kind == StartRequest::Open ? TavroParser::localFileUrl(request.file) : QUrl();
    }

    VerifyRequest verifyRequest(const QList<QByteArray>& arguments)
    {
        VerifyRequest request;
        const QByteArray jobsOption = "--jobs";
        bool optionsEnded = false;
        // Stops at the first problem, so a later bad argument cannot replace its text.
        for (qsizetype i = 1; i < arguments.size() && request.problem.isEmpty(); ++i)
        {
            const QByteArray& argument = arguments[i];
            // Tested first, so that after "--" even "--json" is a path.
            if (optionsEnded || !argument.startsWith('-') || argument == "-")
                request.paths << argument;
            else if (argument == "--")
                optionsEnded = true;
            else if (argument == "--verify")
                continue;
            else if (argument == "--json")
                request.json = true;
            else if (argument == "--recursive")
                request.recursive = true;
            else if (argument == jobsOption || argument.startsWith(jobsOption + '='))
            {
                // A missing value reads as none.
                const QByteArray value =
                    argument == jobsOption ? arguments.value(++i) : argument.mid(jobsOption.size() + 1);
                // toInt clears number for an empty value, trailing letters or a figure beyond int;
                // 0 and negatives parse but fail the range test. "--jobs=4" leaves mid(7), "4";
                // "--jobs --json" takes "--json" as its value and is refused.
                bool number = false;
                const int jobs = value.toInt(&number);
                if (number && jobs >= 1)
                    request.jobs = jobs;
                else
                    request.problem = QStringLiteral("--jobs takes a number of files at once, 1 or more");
            }
            else
                // Shown escaped: an option is bytes too, and this line is read on a terminal.
                request.problem = QStringLiteral("unknown option %1").arg(TavroParser::escapedName(argument));
        }
        // An option's problem found in the loop goes before the missing path.
        if (request.problem.isEmpty() && request.paths.isEmpty())
            request.problem = QStringLiteral("no file or folder to verify");
        return request;
    }

    QString usageText()
    {
        return QStringLiteral(
            "Usage: ZelvarMediaPlayer [FILE]\n"
            "       ZelvarMediaPlayer --verify [--json] [--jobs N] [--recursive] PATH...\n"
            "Plays a signed export and shows whether its signature holds; a FILE whose name begins with\n"
            "\"-\" is given as ./FILE or after \"--\". With --verify, checks signed exports without opening a\n"
            "window: each PATH is a file, or a folder whose MP4 files are verified (with --recursive, those\n"
            "of its subfolders too). One line per file, or with --json one JSON object per file.\n"
            "  -h, --help  this text\n"
            "  --version   the player's version\n");
    }

    int usageError(const QString& problem)
    {
        std::fprintf(stderr, "ZelvarMediaPlayer: %s\n%s", qUtf8Printable(problem), qUtf8Printable(usageText()));
        return 64;
    }
}
