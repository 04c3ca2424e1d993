// Process start to verdict: the real player started on a signed export, from the moment it is
// started until it logs its verdict, against `openssl dgst -sha256` of the same file, rounds
// alternating between the two with the file in the page cache. Goal: player / openssl <= 1.00.
// With --player, another build's player too, in the same rounds: this build against it, for
// figures before and after a change.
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

    // Until the player's log on its standard output gives the verdict; -1 when it gives another
    // one or none.
    qint64 playerVerdict(const QString& program, const QString& path)
    {
        static const QTemporaryDir home;
        Bench::StartedProgram player(program, { path }, home);
        QElapsedTimer timer;
        timer.start();
        if (!player.start())
            return -1;
        QByteArray output;
        while (timer.elapsed() < kTimeoutMs)
        {
            player.process.waitForReadyRead(100);
            output += player.process.readAllStandardOutput();
            if (output.contains("Validation result  kVerified"))
                return timer.elapsed();
            if (output.contains("Validation result") || player.process.state() == QProcess::NotRunning)
                break;
        }
        std::fprintf(stderr, "no verdict kVerified from the player:\n%s\n", output.constData());
        return -1;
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
    if (opensslDigest(path) < 0 || playerVerdict(ZELVAR_PLAYER, path) < 0
        || (!other.isEmpty() && playerVerdict(other, path) < 0))
        return 1;
    std::vector<qint64> openssl, player, otherPlayer;
    for (int round = 0; round < signedExport.rounds; ++round)
    {
        const qint64 digestMs = opensslDigest(path);
        const qint64 verdictMs = playerVerdict(ZELVAR_PLAYER, path);
        const qint64 otherMs = other.isEmpty() ? 0 : playerVerdict(other, path);
        if (digestMs < 0 || verdictMs < 0 || otherMs < 0)
            return 1;
        openssl.push_back(digestMs);
        player.push_back(verdictMs);
        otherPlayer.push_back(otherMs);
    }
    std::printf("openssl dgst -sha256 ms:          %s\n", qPrintable(Bench::joined(openssl)));
    std::printf("player, process start to verdict: %s\n", qPrintable(Bench::joined(player)));
    std::printf("median: openssl %lld ms, player %lld ms, player / openssl = %.3f (goal <= 1.00); load average %.2f\n",
                Bench::median(openssl), Bench::median(player),
                double(Bench::median(player)) / double(Bench::median(openssl)), Bench::loadAverage());
    if (!other.isEmpty())
    {
        std::printf("other player %s: %s\n", qPrintable(other), qPrintable(Bench::joined(otherPlayer)));
        std::printf("median: this player %lld ms, other %lld ms, this / other = %.3f\n", Bench::median(player),
                    Bench::median(otherPlayer), double(Bench::median(player)) / double(Bench::median(otherPlayer)));
    }
    return 0;
}
