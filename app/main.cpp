#include "CommandLine.h"
#include "CommitVersion.h"
#include "LogSetup.h"
#include "QtMessageLog.h"
#include "RootDocument.h"
#include "TranslatorFactory.h"
#include "VerifyCommand.h"
#include "platform/GraphicsIntegration.h"
#include <platform/FatalSignalWatch.h>
#include <platform/HeapArenas.h>
#include <platform/SignalTable.h>
#include <platform/TerminationSignals.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

#include <player/DecoderPolicy.h>
#include <player/MediaBackendStart.h>
#include <player/MediaPlayerRelease.h>
#include <player/ThreadShutdown.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

namespace
{
    // As the bytes they were given as: a file's name need not be UTF-8.
    QList<QByteArray> argumentsOf(int argc, char** argv)
    {
        QList<QByteArray> arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QByteArray(argv[i]);
        return arguments;
    }

    // 0, or the status of an output that cannot be written (EX_IOERR).
    int writeOut(const QString& text)
    {
        return std::fputs(qUtf8Printable(text), stdout) == EOF || std::fflush(stdout) != 0 ? 74 : 0;
    }
}

int main(int argc, char* argv[])
{
    // Before anything is written: a console whose reader is gone would otherwise end the player.
    Vestiq::Platform::ignoreWriteSignals();
    qInstallMessageHandler(Vestiq::logQtMessageHandler);
    // The check from the command line writes its results on standard output: its log goes to the file only.
    const bool verifying = Vestiq::isVerifyCommand(argc, argv);
    // What the records, reports and screenshots name as the player that made them.
    QCoreApplication::setApplicationVersion(Vestiq::applicationVersion()
                                            + QStringLiteral(" (commit %1)").arg(Vestiq::kCommitVersion));
    if (!verifying)
    {
        // Answered before the log and the window, on any terminal, with a display or without.
        switch (Vestiq::startRequest(argumentsOf(argc, argv)).kind)
        {
        case Vestiq::StartRequest::Help:
            return writeOut(Vestiq::usageText());
        case Vestiq::StartRequest::Version:
            return writeOut(QStringLiteral("ZelvarMediaPlayer %1\n").arg(QCoreApplication::applicationVersion()));
        case Vestiq::StartRequest::Open:
        case Vestiq::StartRequest::Unusable:
            break;
        }
        if (!Vestiq::Platform::displayAvailable(argc, argv))
        {
            std::fputs("ZelvarMediaPlayer: no display: use --verify to check files without a window\n", stderr);
            return 2;
        }
        // Before the log's and the media back end's threads: the window's threads share their heaps.
        Vestiq::Platform::shareHeapArenas();
    }
    auto defaultLogger =
        Vestiq::createDefaultLogger(Vestiq::getLoggerPath(QStringLiteral("ZelvarMediaPlayer")),
                                    verifying ? Vestiq::ConsoleLog::None : Vestiq::ConsoleLog::StandardOutput);
    Vestiq::configureLogging();
    spdlog::info("Application commit version: {}", Vestiq::kCommitVersion);
    // Lines are flushed once a minute: a crash would take the last minute of them with it.
    const Vestiq::Platform::FatalSignalWatch fatalSignals([](int signalNumber) {
        spdlog::critical("Ending on fatal signal {}", signalNumber);
        Vestiq::flushLogs();
    });

    int exitCode = 0;
    if (verifying)
    {
        exitCode = Vestiq::runVerifyCommand(argc, argv, QCoreApplication::applicationVersion());
        spdlog::info("Verification exited with code {}", exitCode);
    }
    else
    {
        Vestiq::Platform::preferEglOnX11();
        Vestiq::Platform::keepTextureAtlasSmall();
        QGuiApplication application(argc, argv);
        Vestiq::Platform::quitOnTerminationSignals(application);
        // What led to the quit is in the file before the teardown begins, however long it takes.
        QObject::connect(&application, &QCoreApplication::aboutToQuit, &Vestiq::flushLogs);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        // Before the player and the previews make their media players, which wait for it: the
        // package's plugin registry where it can be trusted, and GStreamer's start on a thread of
        // its own, so that a first start in a home that builds the user's own registry overlaps
        // the interface's load.
        Vestiq::MediaBackendStart::useSharedRegistry(Vestiq::MediaBackendStart::packageRegistry());
        Vestiq::MediaBackendStart::begin(&Vestiq::DecoderPolicy::install);

        // The interface's texts, looked up by key; a file without texts leaves the keys shown.
        const auto translator =
            Vestiq::Utils::createTranslator(QStringLiteral(":/translations"), QStringLiteral("values-"));
        if (translator)
            QCoreApplication::installTranslator(translator.get());

        // Qt has taken its own options out of the arguments by now, and `argc` counts those left.
        if (const auto request = Vestiq::startRequest(argumentsOf(argc, argv));
            request.kind == Vestiq::StartRequest::Unusable)
            exitCode = Vestiq::usageError(request.problem);
        // The engine goes before the exit is logged: with it go the root document and the player,
        // whose parser run is let go and reports nothing more.
        else
        {
            QQmlApplicationEngine engine;
            Vestiq::loadRootDocument(engine, argumentsOf(argc, argv));

            exitCode = QGuiApplication::exec();
#ifndef ZELVAR_TEAR_DOWN_AT_EXIT
            // The program ends here, its media back ends stopped and its log written: the teardown
            // of the window, the QML engine and the static objects would take 0.5 to 1 s and only
            // give memory back (the settings are written as they change, and the facade finished
            // its saves as the loop ended), and the window's would have Qt's back end swap the
            // video output's sink for a new one, left in READY. A sanitizer build tears everything
            // down, for its checks.
            Vestiq::MediaPlayerRelease::stopAll();
            spdlog::info("App exited with code {}", exitCode);
            Vestiq::flushLogs();
            std::_Exit(exitCode);
#endif
        }
        // Not while GStreamer starts, which uses the static objects that the end destroys.
        Vestiq::MediaBackendStart::wait();
        spdlog::info("App exited with code {}", exitCode);
    }
    Vestiq::flushLogs();
    // A run let go, a preview thread left running, or a media player let go whose pipeline is
    // still stopping, may still be in a read of a stalled disk or in a demuxer's work, and would
    // log and free through the static objects that a normal end destroys under it: with one under
    // way, the process ends here, its log written, without that clean-up.
    if (Vestiq::workLeftRunning())
        std::_Exit(exitCode);
    return exitCode;
}
