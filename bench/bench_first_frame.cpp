// Process start to the first frame on screen: the real player started on a signed export against
// mpv (Debian's package, with its defaults) and a bare Qt Quick window with a MediaPlayer and a
// VideoOutput on the same file, rounds alternating between the three. In every round each program
// starts twice, side by side: in a home it has used before, and in a new one, where GStreamer
// builds its plugin registry first, as on a user's first start. The screen is polled as the
// end-to-end check looks at it. Goals: player / mpv <= 1.00 with a kept home and <= 1.20 with a
// new one; player / bare <= 1.50. With --install-from BUILD the player is first installed into
// each home's ~/.local from that build folder (cmake --install), as a user without the package
// installs it, and started from there.
// Needs an X server with a window manager:
// tests/support/with-window-manager.sh bench_first_frame [--folder DIR] [--rounds N]
//     [--player PROGRAM | --install-from BUILD] [--lossless | --hevc10] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"
#include "ScreenFrame.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>

#include <cstdio>
#include <memory>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif
#ifndef ZELVAR_BARE_PLAYER
#error "ZELVAR_BARE_PLAYER must name the bare Qt Quick player's program"
#endif

namespace
{
    constexpr int kTimeoutMs = 60000;

    // From the program's start until the screen shows a frame; -1 when none came.
    qint64 firstFrame(const QString& program, const QStringList& arguments, const QTemporaryDir& home)
    {
        if (!Bench::waitUntilScreenClear())
            return -1;
        Bench::StartedProgram started(program, arguments, home);
        started.process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        if (!started.start())
            return -1;
        while (timer.elapsed() < kTimeoutMs && started.process.state() == QProcess::Running)
        {
            if (Bench::screenShowsFrame())
                return timer.elapsed();
            QThread::msleep(Bench::kScreenLookIntervalMs);
        }
        std::fprintf(stderr, "no frame on screen from %s\n", qPrintable(program));
        return -1;
    }

    // The player of the build folder as installed into the home's ~/.local (installed there first
    // where it is not yet, which writes the home's plugin registry); empty when it cannot be.
    QString installedPlayer(const QString& build, const QTemporaryDir& home)
    {
        const QString prefix = home.path() + "/.local";
        const QString player = prefix + "/bin/ZelvarMediaPlayer";
        if (QFileInfo::exists(player))
            return player;
        Bench::StartedProgram install("cmake", { "--install", build, "--prefix", prefix }, home);
        install.process.setStandardOutputFile(QProcess::nullDevice());
        if (install.start() && install.process.waitForFinished(kTimeoutMs)
            && install.process.exitStatus() == QProcess::NormalExit && install.process.exitCode() == 0)
            return player;
        std::fprintf(stderr, "%s does not install into %s\n", qPrintable(build), qPrintable(prefix));
        return {};
    }
}

int main(int argc, char* argv[])
{
    const auto application = Bench::startScreenBench(argc, argv, "bench_first_frame");
    if (!application || !Bench::mpvInstalled())
        return 2;
    const Bench::SignedExport signedExport = Bench::signedExportFromOptions(*application);
    if (signedExport.path.isEmpty())
        return 1;
    const QString& path = signedExport.path;

    struct Program
    {
        const char* name;
        QString program;
        QStringList arguments;
        std::unique_ptr<QTemporaryDir> home = std::make_unique<QTemporaryDir>();
        std::vector<qint64> kept {}, fresh {};
        // Installed into each home from this build folder first, where not empty.
        QString installFrom {};

        // From the start in the home to the first frame; -1 when none came.
        qint64 firstFrameIn(const QTemporaryDir& startHome) const
        {
            const QString started = installFrom.isEmpty() ? program : installedPlayer(installFrom, startHome);
            return started.isEmpty() ? -1 : firstFrame(started, arguments, startHome);
        }
    };
    Program programs[] = {
        { "mpv", "mpv", { "--no-terminal", path } },
        { "bare Qt Quick MediaPlayer + VideoOutput", ZELVAR_BARE_PLAYER, { path } },
        { "player", signedExport.player.isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : signedExport.player, { path } }
    };
    programs[2].installFrom = signedExport.installFrom;
    // Once each, to bring the file's head, the libraries and the plugins into memory, and to fill
    // each program's kept home.
    for (const Program& program : programs)
        if (program.firstFrameIn(*program.home) < 0)
            return 1;
    for (int round = 0; round < signedExport.rounds; ++round)
    {
        QStringList line;
        for (Program& program : programs)
        {
            const QTemporaryDir freshHome;
            const qint64 kept = program.firstFrameIn(*program.home);
            const qint64 fresh = program.firstFrameIn(freshHome);
            if (kept < 0 || fresh < 0)
                return 1;
            program.kept.push_back(kept);
            program.fresh.push_back(fresh);
            line << QStringLiteral("%1 %2 / %3").arg(QString(program.name).section(' ', 0, 0)).arg(kept).arg(fresh);
        }
        std::printf("round %d, kept / new home ms: %s; load average %.2f\n", round, qPrintable(line.join(", ")),
                    Bench::loadAverage());
        std::fflush(stdout);
    }
    std::printf("start to first frame on screen ms:\n");
    for (const Program& program : programs)
    {
        std::printf("%-42s kept home %s\n", program.name, qPrintable(Bench::joined(program.kept)));
        std::printf("%-42s new home  %s\n", "", qPrintable(Bench::joined(program.fresh)));
    }
    const auto& [mpv, bare, player] = programs;
    struct Home
    {
        const char* name;
        std::vector<qint64> Program::*figures;
        const char* goal;
    };
    for (const Home& home : { Home { "kept", &Program::kept, "1.00" }, Home { "new", &Program::fresh, "1.20" } })
    {
        const double playerMs = double(Bench::median(player.*home.figures));
        const qint64 mpvMs = Bench::median(mpv.*home.figures), bareMs = Bench::median(bare.*home.figures);
        std::printf("median, %s home: mpv %lld ms, bare %lld ms, player %.0f ms; player / mpv = %.3f (goal <= %s), "
                    "player / bare = %.3f (goal <= 1.50)\n",
                    home.name, mpvMs, bareMs, playerMs, playerMs / double(mpvMs), home.goal, playerMs / double(bareMs));
    }
    std::printf("%d rounds; load average %.2f\n", signedExport.rounds, Bench::loadAverage());
    return 0;
}
