// Process start to verdict: the real player started on a signed export, from the moment it is
// started until it logs its verdict, against `openssl dgst -sha256` of the same file, rounds
// alternating between the two with the file in the page cache. Goal: player / openssl <= 1.00.
// Beside it, from the same start, until the player logs that its media back end has loaded the
// file (the back end's preroll): the run that start-up begins hashes only once the back end has
// loaded the file, so a slow preroll delays the verdict and is told apart from a slow verifier.
// With --player, another build's player too, in the same rounds: this build against it, for
// figures before and after a change (its verdict only: an older build may not log the preroll).
// Runs offscreen, or on the X server it is given (as with-window-manager.sh gives one).
// bench_startup_verdict [--folder DIR] [--rounds N] [--player PROGRAM] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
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
    // media back end has loaded the file; a verdict of -1 when it gives another one or none.
    PlayerTimes playerVerdict(const QString& program, const QString& path, bool awaitLoaded)
    {
        PlayerTimes times;
        static const QTemporaryDir home;
        Bench::StartedProgram player(program, { path }, home);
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

    const QString& other = signedExport.player;
    // Once each, to bring the file into the page cache and the player's libraries into memory.
    if (opensslDigest(path) < 0 || playerVerdict(ZELVAR_PLAYER, path, true).verdictMs < 0
        || (!other.isEmpty() && playerVerdict(other, path, false).verdictMs < 0))
        return 1;
    std::vector<qint64> openssl, player, loaded, otherPlayer;
    for (int round = 0; round < signedExport.rounds; ++round)
    {
        const qint64 digestMs = opensslDigest(path);
        const PlayerTimes times = playerVerdict(ZELVAR_PLAYER, path, true);
        const qint64 otherMs = other.isEmpty() ? 0 : playerVerdict(other, path, false).verdictMs;
        if (digestMs < 0 || times.verdictMs < 0 || otherMs < 0)
            return 1;
        openssl.push_back(digestMs);
        player.push_back(times.verdictMs);
        loaded.push_back(times.loadedMs);
        otherPlayer.push_back(otherMs);
    }
    std::printf("openssl dgst -sha256 ms:                         %s\n", qPrintable(Bench::joined(openssl)));
    std::printf("player, process start to verdict:                %s\n", qPrintable(Bench::joined(player)));
    std::printf("player, process start to media loaded (preroll): %s\n", qPrintable(Bench::joined(loaded)));
    std::printf("median: openssl %lld ms, player %lld ms, player / openssl = %.3f (goal <= 1.00); media loaded "
                "%lld ms; load average %.2f\n",
                Bench::median(openssl), Bench::median(player),
                double(Bench::median(player)) / double(Bench::median(openssl)), Bench::median(loaded),
                Bench::loadAverage());
    if (!other.isEmpty())
    {
        std::printf("other player %s: %s\n", qPrintable(other), qPrintable(Bench::joined(otherPlayer)));
        std::printf("median: this player %lld ms, other %lld ms, this / other = %.3f\n", Bench::median(player),
                    Bench::median(otherPlayer), double(Bench::median(player)) / double(Bench::median(otherPlayer)));
    }
    return 0;
}
