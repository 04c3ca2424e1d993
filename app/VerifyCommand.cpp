#include "VerifyCommand.h"

#include "BatchVerification.h"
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
        constexpr int kUsageError = 64; // EX_USAGE
        constexpr int kSignalExitBase = 128;

        const char kUsage[] = "Usage: ZelvarMediaPlayer --verify [--json] [--jobs N] [--recursive] PATH...\n"
                              "Verifies signed exports without opening a window: each PATH is a file, or a\n"
                              "folder whose MP4 files are verified (with --recursive, those of its subfolders\n"
                              "too). One line per file, or with --json one JSON object per file.\n";

        int usageError(const QString& message)
        {
            std::fprintf(stderr, "ZelvarMediaPlayer: %s\n%s", qUtf8Printable(message), kUsage);
            return kUsageError;
        }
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
