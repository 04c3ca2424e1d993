// CPU time of 30 s of 1080p playback, the real player against mpv (Debian's package, with its
// defaults) on the same signed export, rounds alternating between the two, and the frames the
// player's window draws per second while its bars are shown and once they have faded out. Both
// draw the same picture: mpv in a window of the player's window's size (--geometry), or, with
// --full-screen, both full screen (the player by its key F; on a 1920 × 1200 screen,
// ZELVAR_SCREEN_SIZE=1920x1200). The player is started on the file, clicked once its page shows
// the first frame and its log gives the verdict, and left alone: its bars fade out 5 s later.
// Playback is measured without the check of the file, which mpv does not make and whose own time
// bench_startup_verdict measures: the player hashed a 2 GiB export from the page cache for about a
// second after its first frame, a 4 GiB one from the disk for 4 s. Frames are counted from the
// player's render-loop timing log on its console. Goals: player / mpv CPU <= 0.9; frames drawn
// with the bars hidden <= 1.2 per video frame.
// Needs an X server with a window manager and an export of at least 40 s (the default 2 GiB of
// 16 Mbit/s H.264 holds 18 minutes):
// [ZELVAR_SCREEN_SIZE=1920x1200] tests/support/with-window-manager.sh bench_playback_cpu --rounds 5
//     [--full-screen] [--folder DIR] [--player PROGRAM] [--lossless | --hevc10] [--file FILE | MiB]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"
#include "ProgramWindow.h"
#include "ScreenFrame.h"

#include <QFile>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif

namespace
{
    constexpr int kTimeoutMs = 60000;
    constexpr qint64 kPlaybackMs = 30000;
    constexpr double kVideoFramesPerSecond = 25;
    // Playing shows in the frames drawn within this time of the click.
    constexpr qint64 kPlayingCheckMs = 2000;
    constexpr int kClicks = 3;
    // The bars fade out 5 s after the click that starts playback; frames are counted away from
    // the start and from the fade.
    constexpr qint64 kShownFromMs = 1000, kShownToMs = 4500;
    constexpr qint64 kHiddenFromMs = 6000;

    // User and system CPU time of all the process's threads so far; -1 when unreadable.
    qint64 cpuMs(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray line = stat.readAll();
        // The fields after the command's name, which is in parentheses and may hold blanks.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return -1;
        const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong();
        return ticks * 1000 / sysconf(_SC_CLK_TCK);
    }

    // mpv's CPU time over kPlaybackMs from its first frame on screen, its picture placed by the
    // options; -1 on failure.
    qint64 mpvRound(const QString& path, const QTemporaryDir& home, const QStringList& pictureOptions, bool fullScreen)
    {
        if (!Bench::waitUntilScreenClear())
            return -1;
        Bench::StartedProgram mpv("mpv", QStringList { "--no-terminal" } + pictureOptions + QStringList { path }, home);
        if (!mpv.start() || !Bench::waitForFrame(mpv.process, kTimeoutMs)
            || !Bench::placeWindowOf(mpv.process.processId(), fullScreen, false))
            return -1;
        const qint64 pid = mpv.process.processId();
        const qint64 before = cpuMs(pid);
        QThread::msleep(kPlaybackMs);
        return cpuMs(pid) - before;
    }

    struct PlayerRound
    {
        qint64 cpuMs = -1;
        double shownFps = 0;
        double hiddenFps = 0;
    };

    PlayerRound playerRound(const QString& program, const QString& path, const QTemporaryDir& home, bool fullScreen)
    {
        PlayerRound round;
        if (!Bench::waitUntilScreenClear())
            return round;
        Bench::StartedProgram player(program, { path }, home);
        QProcessEnvironment environment = player.process.processEnvironment();
        environment.insert("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop.debug=true");
        player.process.setProcessEnvironment(environment);
        // When each frame was drawn, from the player's start.
        QElapsedTimer started;
        started.start();
        std::vector<qint64> frames;
        QByteArray verdict;
        QObject::connect(&player.process, &QProcess::readyReadStandardOutput, &player.process, [&] {
            while (player.process.canReadLine())
            {
                const QByteArray line = player.process.readLine();
                if (line.contains("frame rendered in"))
                    frames.push_back(started.elapsed());
                else if (line.contains("Validation result"))
                    verdict = line.trimmed();
            }
        });
        if (!player.start() || !Bench::waitForFrame(player.process, kTimeoutMs)
            || !Bench::placeWindowOf(player.process.processId(), fullScreen, true))
            return round;
        if (!Bench::waitFor([&] { return !verdict.isEmpty(); }, kTimeoutMs) || !verdict.endsWith("kVerified"))
        {
            std::fprintf(stderr, "no Verified verdict from the player: %s\n", verdict.constData());
            return round;
        }
        // A click on the picture plays; a click that came before the page could take it is given
        // again. Times are counted from the click that played.
        QElapsedTimer playing;
        for (int click = 0; click < kClicks && !playing.isValid(); ++click)
        {
            QElapsedTimer sinceClick;
            sinceClick.start();
            if (!Bench::clickPicture(player.process.processId()))
                return round;
            const std::size_t framesBefore = frames.size();
            Bench::waitFor([&] { return sinceClick.elapsed() > kPlayingCheckMs; }, kPlayingCheckMs + 1000);
            if (double(frames.size() - framesBefore) > kPlayingCheckMs * kVideoFramesPerSecond / 2000)
                playing = sinceClick;
        }
        if (!playing.isValid())
        {
            std::fprintf(stderr, "the player did not play\n");
            return round;
        }
        const qint64 pid = player.process.processId();
        const qint64 before = cpuMs(pid);
        const qint64 from = playing.elapsed();
        Bench::waitFor([&] { return playing.elapsed() >= from + kPlaybackMs; }, kPlaybackMs + 1000);
        const qint64 after = cpuMs(pid);
        const qint64 clickAt = started.elapsed() - playing.elapsed();
        const auto perSecond = [&frames, clickAt](qint64 from, qint64 to) {
            return double(std::count_if(frames.begin(), frames.end(),
                                        [=](qint64 at) { return at >= clickAt + from && at < clickAt + to; }))
                * 1000.0 / double(to - from);
        };
        round.cpuMs = after - before;
        round.shownFps = perSecond(kShownFromMs, kShownToMs);
        round.hiddenFps = perSecond(kHiddenFromMs, kPlaybackMs);
        return round;
    }
}

int main(int argc, char* argv[])
{
    const auto application = Bench::startScreenBench(argc, argv, "bench_playback_cpu");
    if (!application || !Bench::mpvInstalled())
        return 2;
    const Bench::SignedExport signedExport = Bench::signedExportFromOptions(*application);
    if (signedExport.path.isEmpty())
        return 1;

    const QString program = signedExport.player.isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : signedExport.player;
    const QTemporaryDir mpvHome, playerHome;
    const bool fullScreen = signedExport.fullScreen;
    const std::optional<QSize> playerWindow = Bench::shownWindowSize(program, signedExport.path, playerHome);
    if (!playerWindow)
    {
        std::fprintf(stderr, "no window from the player\n");
        return 1;
    }
    Bench::printPictureMode(fullScreen, *playerWindow);
    const QStringList mpvPicture = Bench::mpvPictureOptions(fullScreen, *playerWindow);
    std::vector<qint64> mpv, player, shownFps, hiddenFps;
    for (int round = 0; round < signedExport.rounds; ++round)
    {
        const qint64 mpvMs = mpvRound(signedExport.path, mpvHome, mpvPicture, fullScreen);
        const PlayerRound playerFigures = playerRound(program, signedExport.path, playerHome, fullScreen);
        if (mpvMs < 0 || playerFigures.cpuMs < 0)
        {
            std::fprintf(stderr, "round %d failed\n", round);
            return 1;
        }
        mpv.push_back(mpvMs);
        player.push_back(playerFigures.cpuMs);
        shownFps.push_back(qRound64(playerFigures.shownFps * 10));
        hiddenFps.push_back(qRound64(playerFigures.hiddenFps * 10));
        std::printf("round %d: mpv %lld ms CPU, player %lld ms CPU, player frames/s bars shown %.1f, hidden %.1f; "
                    "load average %.2f\n",
                    round, mpvMs, playerFigures.cpuMs, playerFigures.shownFps, playerFigures.hiddenFps,
                    Bench::loadAverage());
        std::fflush(stdout);
    }
    const double hidden = double(Bench::median(hiddenFps)) / 10;
    std::printf("CPU ms per round: mpv %s; player %s\n", qPrintable(Bench::joined(mpv)),
                qPrintable(Bench::joined(player)));
    std::printf("median CPU of %lld s of playback (%s): mpv %lld ms, player %lld ms, player / mpv = %.3f "
                "(goal <= 0.90)\n",
                kPlaybackMs / 1000, fullScreen ? "full screen" : "same window", Bench::median(mpv),
                Bench::median(player), double(Bench::median(player)) / double(Bench::median(mpv)));
    std::printf("median frames drawn per second: bars shown %.1f, bars hidden %.1f = %.2f per video frame "
                "(goal <= 1.20); load average %.2f\n",
                double(Bench::median(shownFps)) / 10, hidden, hidden / kVideoFramesPerSecond, Bench::loadAverage());
    return 0;
}
