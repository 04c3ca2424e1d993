// Process start to the first frame on screen: the real player started on a signed export against
// mpv (Debian's package, with its defaults) and a bare Qt Quick window with a MediaPlayer and a
// VideoOutput on the same file, rounds alternating between the three, each program in a home it
// has used before or, with --fresh-home, in a new one each round. The screen is polled as the
// end-to-end check looks at it. Goals: player / mpv <= 1.20 with a kept home; player / bare <= 1.50.
// Needs an X server with a window manager:
// tests/support/with-window-manager.sh bench_first_frame [--folder DIR] [--rounds N]
//     [--fresh-home] [--player PROGRAM] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"
#include "ScreenFrame.h"

#include <QElapsedTimer>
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
}

int main(int argc, char* argv[])
{
    const auto application = Bench::startScreenBench(argc, argv, "bench_first_frame");
    if (!application)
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
        std::vector<qint64> figures {};
    };
    Program programs[] = {
        { "mpv", "mpv", { "--no-terminal", path } },
        { "bare Qt Quick MediaPlayer + VideoOutput", ZELVAR_BARE_PLAYER, { path } },
        { "player", signedExport.player.isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : signedExport.player, { path } }
    };
    // Once each, to bring the file's head, the libraries and the plugins into memory, and to fill
    // each program's home.
    for (const Program& program : programs)
        if (firstFrame(program.program, program.arguments, *program.home) < 0)
            return 1;
    for (int round = 0; round < signedExport.rounds; ++round)
        for (Program& program : programs)
        {
            if (signedExport.freshHome)
                program.home = std::make_unique<QTemporaryDir>();
            const qint64 ms = firstFrame(program.program, program.arguments, *program.home);
            if (ms < 0)
                return 1;
            program.figures.push_back(ms);
        }
    std::printf("%s home; start to first frame on screen ms:\n", signedExport.freshHome ? "fresh" : "kept");
    for (const Program& program : programs)
        std::printf("%-42s %s\n", program.name, qPrintable(Bench::joined(program.figures)));
    const double player = double(Bench::median(programs[2].figures));
    std::printf("median: mpv %lld ms, bare %lld ms, player %.0f ms; player / mpv = %.3f (goal <= 1.20 with a kept "
                "home), player / bare = %.3f (goal <= 1.50); load average %.2f\n",
                Bench::median(programs[0].figures), Bench::median(programs[1].figures), player,
                player / double(Bench::median(programs[0].figures)),
                player / double(Bench::median(programs[1].figures)), Bench::loadAverage());
    return 0;
}
