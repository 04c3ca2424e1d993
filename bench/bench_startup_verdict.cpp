// Process start to verdict: the real player started on a signed export, from the moment it is
// started until it logs its verdict, against `openssl dgst -sha256` of the same file, rounds
// alternating between them with the file in the page cache. Goal: player / openssl <= 1.00.
// The player runs offscreen and, on the X server it is given (as with-window-manager.sh gives
// one), in a real window, both in every round: a window's start takes the cores that the hashing
// wants. By default the export is a camera's 1080p H.264 at 16 Mbit/s of 2 GiB, the movie box
// first: the media back end then loads as long as it does on a real export.
// Beside it, from the same start, until the player logs that its media back end has loaded the
// file (the back end's preroll): the run that start-up begins hashes from the start, but until
// then (or for 2 s) only on cores that nothing else wants, so a slow preroll slows the verdict
// where the machine has no core to spare.
// With --player, another build's player too, in the same rounds: this build against it, for
// figures before and after a change (its verdict only: an older build may not log the preroll).
// With --busy-loops N, N busy loops on each core the benchmark may use run through the rounds,
// openssl's included: the verdict on a machine that something else keeps busy.
// tests/support/with-window-manager.sh bench_startup_verdict [--folder DIR] [--rounds N]
//     [--player PROGRAM] [--busy-loops N] [--lossless | --hevc10] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "MachineLoad.h"
#include "ProcessStart.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif

namespace
{
    constexpr int kTimeoutMs = 60000;

    qint64 opensslDigest(const QString& path)
    {
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        openssl.start("openssl", { "dgst", "-sha256", path });
        if (!openssl.waitForFinished(kTimeoutMs) || openssl.exitCode() != 0)
            return -1;
        return timer.elapsed();
    }

    struct PlayerTimes
    {
        qint64 verdictMs = -1;
        qint64 loadedMs = -1;
    };

    // Until the player's log on its standard output gives the verdict and, if asked, says that the
    // media back end has loaded the file; a verdict of -1 when it gives another one or none. On
    // the Qt platform given: offscreen or xcb.
    PlayerTimes playerVerdict(const QString& program, const QString& path, const QString& platform, bool awaitLoaded)
    {
        PlayerTimes times;
        static const QTemporaryDir home;
        Bench::StartedProgram player(program, { path }, home);
        QProcessEnvironment environment = player.process.processEnvironment();
        environment.insert("QT_QPA_PLATFORM", platform);
        player.process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        if (!player.start())
            return times;
        QByteArray output;
        while (timer.elapsed() < kTimeoutMs)
        {
            player.process.waitForReadyRead(100);
            output += player.process.readAllStandardOutput();
            if (times.loadedMs < 0 && output.contains("The media player has loaded"))
                times.loadedMs = timer.elapsed();
            if (times.verdictMs < 0 && output.contains("Validation result  kVerified"))
                times.verdictMs = timer.elapsed();
            if (times.verdictMs >= 0 && (times.loadedMs >= 0 || !awaitLoaded))
                return times;
            if ((times.verdictMs < 0 && output.contains("Validation result"))
                || player.process.state() == QProcess::NotRunning)
                break;
        }
        std::fprintf(stderr, "no verdict kVerified or no loaded media from the player:\n%s\n", output.constData());
        return {};
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const Bench::SignedExport signedExport = Bench::signedExportFromOptions(application);
    if (signedExport.path.isEmpty())
        return 1;
    const QString& path = signedExport.path;

    // Each mode's figures: this build's verdict and preroll, the other build's verdict.
    struct Mode
    {
        const char* name;
        QString platform;
        std::vector<qint64> player {}, loaded {}, other {};
    };
    std::vector<Mode> modes { { "offscreen", "offscreen" } };
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        modes.push_back({ "window", "xcb" });
    else
        std::printf("no X server: offscreen only (run under with-window-manager.sh for a real window too)\n");

    const QString& other = signedExport.player;
    // Once each, to bring the file into the page cache and the player's libraries into memory.
    if (opensslDigest(path) < 0)
        return 1;
    for (const Mode& mode : modes)
        if (playerVerdict(ZELVAR_PLAYER, path, mode.platform, true).verdictMs < 0
            || (!other.isEmpty() && playerVerdict(other, path, mode.platform, false).verdictMs < 0))
            return 1;
    const Bench::BusyLoops busy(signedExport.busyLoops);
    if (busy.threads() > 0)
        std::printf("%d busy loops on each of %d cores\n", signedExport.busyLoops, busy.cores());
    std::vector<qint64> openssl;
    for (int round = 0; round < signedExport.rounds; ++round)
    {
        const qint64 digestMs = opensslDigest(path);
        if (digestMs < 0)
            return 1;
        openssl.push_back(digestMs);
        QString line = QStringLiteral("round %1: openssl %2 ms").arg(round).arg(digestMs);
        for (Mode& mode : modes)
        {
            const PlayerTimes times = playerVerdict(ZELVAR_PLAYER, path, mode.platform, true);
            const qint64 otherMs = other.isEmpty() ? 0 : playerVerdict(other, path, mode.platform, false).verdictMs;
            if (times.verdictMs < 0 || otherMs < 0)
                return 1;
            mode.player.push_back(times.verdictMs);
            mode.loaded.push_back(times.loadedMs);
            mode.other.push_back(otherMs);
            line += QStringLiteral("; %1: verdict %2 ms, media loaded %3 ms")
                        .arg(mode.name)
                        .arg(times.verdictMs)
                        .arg(times.loadedMs);
            if (!other.isEmpty())
                line += QStringLiteral(", other %1 ms").arg(otherMs);
        }
        std::printf("%s; load average %.2f\n", qPrintable(line), Bench::loadAverage());
        std::fflush(stdout);
    }
    const auto row = [](const QString& name, const std::vector<qint64>& figures) {
        std::printf("%-54s %s\n", qPrintable(name + ':'), qPrintable(Bench::joined(figures)));
    };
    row("openssl dgst -sha256 ms", openssl);
    for (const Mode& mode : modes)
    {
        row(QStringLiteral("player %1, process start to verdict ms").arg(mode.name), mode.player);
        row(QStringLiteral("player %1, start to media loaded (preroll) ms").arg(mode.name), mode.loaded);
        if (!other.isEmpty())
            row(QStringLiteral("other player %1, start to verdict ms").arg(mode.name), mode.other);
    }
    const qint64 opensslMedian = Bench::median(openssl);
    for (const Mode& mode : modes)
    {
        std::printf("median %s: openssl %lld ms, player %lld ms, player / openssl = %.3f (goal <= 1.00); media loaded "
                    "%lld ms\n",
                    mode.name, opensslMedian, Bench::median(mode.player),
                    double(Bench::median(mode.player)) / double(opensslMedian), Bench::median(mode.loaded));
        if (!other.isEmpty())
            std::printf("median %s: this player %lld ms, other %s %lld ms, this / other = %.3f\n", mode.name,
                        Bench::median(mode.player), qPrintable(other), Bench::median(mode.other),
                        double(Bench::median(mode.player)) / double(Bench::median(mode.other)));
    }
    std::printf("%d rounds, %d busy loops per core; load average %.2f\n", signedExport.rounds, signedExport.busyLoops,
                Bench::loadAverage());
    return 0;
}
