#pragma once

// What the benchmarks that start whole programs share: a program started as a user starts it
// (in a home that it has used before, so that its settings and GStreamer's plugin registry exist;
// the GStreamer back end; English; on the benchmark's X server if it has one), and the load
// average printed beside each figure.

#include "LargeSignedExport.h"
#include "MachineLoad.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <signal.h>

namespace Bench
{
    // A program started in `home`; it is ended with a termination signal and waited for when this
    // goes. The benchmarks keep one home per program for all their rounds: the warm-up round fills
    // it.
    class StartedProgram
    {
    public:
        StartedProgram(const QString& program, const QStringList& arguments, const QTemporaryDir& home)
        {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("HOME", home.path());
            environment.insert("QT_MEDIA_BACKEND", "gstreamer");
            environment.insert("LANGUAGE", "en");
            // On the X server the benchmark runs on, else offscreen.
            if (!environment.contains("QT_QPA_PLATFORM"))
                environment.insert("QT_QPA_PLATFORM", environment.contains("DISPLAY") ? "xcb" : "offscreen");
            process.setProcessEnvironment(environment);
            process.setProgram(program);
            process.setArguments(arguments);
            process.setStandardErrorFile(QProcess::nullDevice());
        }

        ~StartedProgram()
        {
            if (process.state() == QProcess::NotRunning)
                return;
            ::kill(pid_t(process.processId()), SIGTERM);
            if (!process.waitForFinished(10000))
            {
                process.kill();
                process.waitForFinished();
            }
        }

        // Starts the program; false when it could not be started.
        bool start()
        {
            process.start();
            return process.waitForStarted();
        }

        QProcess process;
    };

    // The resident memory of a process, in KiB, as its smaps_rollup sums its mappings: all its
    // resident pages (Rss) and its share of those it shares with other processes (Pss).
    struct Resident
    {
        long rssKiB = -1;
        long pssKiB = -1;
    };

    inline Resident residentOf(qint64 pid)
    {
        Resident resident;
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            return resident;
        for (const QByteArray& line : rollup.readAll().split('\n'))
        {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 3 && fields[0] == "Rss:")
                resident.rssKiB = fields[1].toLong();
            else if (fields.size() == 3 && fields[0] == "Pss:")
                resident.pssKiB = fields[1].toLong();
        }
        return resident;
    }

    // Whether mpv, which the benchmarks compare the player with, can be started; says how to
    // install it when not.
    inline bool mpvInstalled()
    {
        if (!QStandardPaths::findExecutable("mpv").isEmpty())
            return true;
        std::fprintf(stderr, "mpv is not installed: sudo apt-get install mpv\n");
        return false;
    }

    // The signed export a process benchmark starts its programs on, and its rounds.
    struct SignedExport
    {
        // Where a written export lives; it goes with this.
        std::unique_ptr<QTemporaryDir> folder;
        // Empty when the export could not be written.
        QString path;
        int rounds = 0;
        // The programs play full screen, where the benchmark plays.
        bool fullScreen = false;
        // Another build's player to measure (before and after a change), or empty for this build's.
        QString player;
        // Busy loops per core that the benchmark keeps running while it measures (0: none).
        int busyLoops = 0;
        // A build folder whose player is installed into each home's ~/.local (cmake --install) and
        // started from there, as a user without the package has it; empty for the player as it is.
        QString installFrom;
    };

    // From the options [--folder DIR] [--rounds N] [--full-screen] [--player PROGRAM] [--busy-loops N]
    // [--install-from BUILD] [--lossless | --hevc10] [--file FILE | MiB (default 2048, or as given)]:
    // the file given, or an export of that size written into the folder given or a temporary one,
    // of the stream given (a camera's H.264 at 16 Mbit/s, whose minute-long clip makes exports in
    // steps of 115 MiB) unless told otherwise.
    inline SignedExport signedExportFromOptions(QCoreApplication& application, qint64 defaultMiB = 2048,
                                                Stream defaultStream = Stream::CameraH264)
    {
        QCommandLineParser options;
        options.addPositionalArgument("MiB", QStringLiteral("size of the export (default %1)").arg(defaultMiB));
        options.addOption({ "folder", "where the export is written", "DIR" });
        options.addOption({ "file", "a signed export to use instead of writing one", "FILE" });
        options.addOption({ "hevc10", "write a 10-bit HEVC export in BT.709 video range" });
        options.addOption({ "lossless", "write lossless H.264 of a clean 4 s pattern" });
        options.addOption({ "rounds", "rounds (default 7)", "N", "7" });
        options.addOption(
            { "full-screen", "where the programs play: full screen (on a 1920x1200 screen: ZELVAR_SCREEN_SIZE)" });
        options.addOption({ "player", "another build's player program", "PROGRAM" });
        options.addOption(
            { "busy-loops", "busy loops per core while measuring, where the benchmark has them", "N", "0" });
        options.addOption({ "install-from",
                            "install that build folder's player into each home, where the benchmark has homes",
                            "BUILD" });
        options.process(application);

        SignedExport signedExport;
        signedExport.rounds = options.value("rounds").toInt();
        signedExport.fullScreen = options.isSet("full-screen");
        signedExport.player = options.value("player");
        signedExport.busyLoops = options.value("busy-loops").toInt();
        signedExport.installFrom = options.value("install-from");
        signedExport.path = options.value("file");
        if (signedExport.path.isEmpty())
        {
            signedExport.folder = std::make_unique<QTemporaryDir>(
                options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
            const qint64 mib = options.positionalArguments().value(0, QString::number(defaultMiB)).toLongLong();
            std::printf("writing a signed export of %lld MiB\n", mib);
            std::fflush(stdout);
            const Stream stream = options.isSet("hevc10") ? Stream::TenBitHevc
                : options.isSet("lossless")               ? Stream::LosslessH264
                                                          : defaultStream;
            if (signedExport.folder->isValid())
                signedExport.path = makeLargeSignedExport(signedExport.folder->path(), mib, stream);
        }
        if (!signedExport.path.isEmpty())
            std::printf("file: %s, %lld bytes; load average %.2f\n", qPrintable(signedExport.path),
                        QFileInfo(signedExport.path).size(), loadAverage());
        return signedExport;
    }
}
