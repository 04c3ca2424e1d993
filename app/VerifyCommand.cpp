#include "VerifyCommand.h"

#include "BatchVerification.h"
#include "CommandLine.h"
#include "VerifyTargets.h"
#include <platform/TerminationSignals.h>
#include <videoparser/FileNames.h>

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
        // The paths as the bytes they are: Qt's arguments are text, which a name that is not
        // UTF-8 does not survive.
        QList<QByteArray> arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QByteArray(argv[i]);
        QCoreApplication application(argc, argv);
        Platform::quitOnTerminationSignals(application);

        const VerifyRequest request = verifyRequest(arguments);
        if (!request.problem.isEmpty())
            return usageError(request.problem);

        BatchVerification::Options options;
        options.json = request.json;
        options.playerVersion = playerVersion;
        options.progress = ::isatty(STDERR_FILENO) == 1;
        options.jobs = request.jobs.value_or(QThread::idealThreadCount());

        const VerifyTargets targets = verifyTargets(request.paths, request.recursive);
        for (const QByteArray& folder : targets.emptyFolders)
            std::fprintf(stderr, "ZelvarMediaPlayer: no MP4 file in %s\n",
                         qUtf8Printable(TavroParser::escapedName(folder)));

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
