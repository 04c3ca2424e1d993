#include "VerifyCommand.h"

#include "BatchVerification.h"
#include "CommandLine.h"
#include "VerifyTargets.h"
#include <platform/TerminationSignals.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace Vestiq
{
    namespace
    {
        constexpr int kOutputError = 74; // EX_IOERR
        constexpr int kSignalExitBase = 128;
    }

    bool isVerifyCommand(int argc, char** argv) { return argc >= 2 && std::strcmp(argv[1], "--verify") == 0; }

    int runVerifyCommand(int argc, char** argv, const QString& playerVersion)
    {
        QCoreApplication application(argc, argv);
        Platform::quitOnTerminationSignals(application);

        QCommandLineParser parser;
        const QCommandLineOption verify(QStringLiteral("verify"));
        const QCommandLineOption json(QStringLiteral("json"));
        const QCommandLineOption recursive(QStringLiteral("recursive"));
        const QCommandLineOption jobs(QStringLiteral("jobs"), {}, QStringLiteral("N"));
        parser.addOptions({ verify, json, recursive, jobs });
        if (!parser.parse(QCoreApplication::arguments()))
            return usageError(parser.errorText());
        if (parser.positionalArguments().isEmpty())
            return usageError(QStringLiteral("no file or folder to verify"));

        BatchVerification::Options options;
        options.json = parser.isSet(json);
        options.playerVersion = playerVersion;
        options.progress = ::isatty(STDERR_FILENO) == 1;
        options.jobs = QThread::idealThreadCount();
        if (parser.isSet(jobs))
        {
            bool number = false;
            options.jobs = parser.value(jobs).toInt(&number);
            if (!number || options.jobs < 1)
                return usageError(QStringLiteral("--jobs takes a number of files at once, 1 or more"));
        }

        const VerifyTargets targets = verifyTargets(parser.positionalArguments(), parser.isSet(recursive));
        for (const QString& folder : targets.emptyFolders)
            std::fprintf(stderr, "ZelvarMediaPlayer: no MP4 file in %s\n", qUtf8Printable(folder));

        BatchVerification batch(targets.files, options);
        QObject::connect(&batch, &BatchVerification::allDone, &application, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        batch.start();
        QCoreApplication::exec();
        if (const int error = batch.outputError())
        {
            // A run whose results were lost must not pass for one whose files all verified.
            std::fprintf(stderr, "ZelvarMediaPlayer: the results cannot be written: %s\n", std::strerror(error));
            return kOutputError;
        }
        if (!batch.finished())
        {
            batch.interrupt();
            return kSignalExitBase + Platform::lastTerminationSignal();
        }
        // A folder with nothing to verify counts as a file that is not signed.
        return batch.exitCode(targets.emptyFolders.isEmpty() ? TavroParser::VerificationOutcome::Verified
                                                             : TavroParser::VerificationOutcome::Unsupported);
    }
}
