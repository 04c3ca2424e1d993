#pragma once

// What the benchmarks that start whole programs share: a program started as a user starts it
// (in a home that it has used before, so that its settings and GStreamer's plugin registry exist;
// the GStreamer back end; English; on the benchmark's X server if it has one), and the load
// average printed beside each figure.

#include "LargeSignedExport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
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

    inline double loadAverage()
    {
        double load = 0;
        return getloadavg(&load, 1) == 1 ? load : -1;
    }

    // The signed export a process benchmark starts its programs on, and its rounds.
    struct SignedExport
    {
        // Where a written export lives; it goes with this.
        std::unique_ptr<QTemporaryDir> folder;
        // Empty when the export could not be written.
        QString path;
        int rounds = 0;
        // Each round in a home of its own, never used before: GStreamer rebuilds its registry.
        bool freshHome = false;
        // Another build's player to measure (before and after a change), or empty for this build's.
        QString player;
    };

    // From the options [--folder DIR] [--rounds N] [--fresh-home] [--player PROGRAM]
    // [--file FILE | MiB (default 2048, or as given)]: the file
    // given, or an export of that size written into the folder given or a temporary one.
    inline SignedExport signedExportFromOptions(QCoreApplication& application, qint64 defaultMiB = 2048)
    {
        QCommandLineParser options;
        options.addPositionalArgument("MiB", QStringLiteral("size of the export (default %1)").arg(defaultMiB));
        options.addOption({ "folder", "where the export is written", "DIR" });
        options.addOption({ "file", "a signed export to use instead of writing one", "FILE" });
        options.addOption({ "hevc10", "write a 10-bit HEVC export in BT.709 video range instead of lossless H.264" });
        options.addOption({ "rounds", "rounds (default 7)", "N", "7" });
        options.addOption({ "fresh-home", "each round in a new home" });
        options.addOption({ "player", "another build's player program", "PROGRAM" });
        options.process(application);

        SignedExport signedExport;
        signedExport.rounds = options.value("rounds").toInt();
        signedExport.freshHome = options.isSet("fresh-home");
        signedExport.player = options.value("player");
        signedExport.path = options.value("file");
        if (signedExport.path.isEmpty())
        {
            signedExport.folder = std::make_unique<QTemporaryDir>(
                options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
            const qint64 mib = options.positionalArguments().value(0, QString::number(defaultMiB)).toLongLong();
            std::printf("writing a signed export of %lld MiB\n", mib);
            std::fflush(stdout);
            if (signedExport.folder->isValid())
                signedExport.path =
                    makeLargeSignedExport(signedExport.folder->path(), mib,
                                          options.isSet("hevc10") ? Stream::TenBitHevc : Stream::LosslessH264);
        }
        if (!signedExport.path.isEmpty())
            std::printf("file: %s, %lld bytes; load average %.2f\n", qPrintable(signedExport.path),
                        QFileInfo(signedExport.path).size(), loadAverage());
        return signedExport;
    }
}
