// The check from the command line on a folder of signed exports (20 of 256 MiB by default) in the
// page cache, against `openssl dgst -sha256` of the same files run N at a time (`xargs -P N`),
// rounds interleaved. Goals: at N = 1 the player <= 1.05 x one digest per file (the player's two
// digests, of the signed bytes and of the whole file, run on two threads); at N = cores <= 1.05 x
// two digests per file (the same work).
// bench_verify_command [--folder DIR] [--rounds N] [--player PROGRAM] [--file FILE | MiB (default 256)]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include <cstdio>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif

namespace
{
    constexpr int kFiles = 20;

    // Milliseconds until the program ends with exit status 0; -1 otherwise.
    qint64 timed(const QString& program, const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        {
            std::fprintf(stderr, "%s failed\n", qPrintable(program));
            return -1;
        }
        return timer.elapsed();
    }

    // `openssl dgst -sha256` of every file, `jobs` files at a time, `digests` times each.
    qint64 openssl(const QStringList& files, int jobs, int digests)
    {
        QByteArray input;
        for (const QString& file : files)
            input += QFile::encodeName(file) + '\0';
        const QString digest = QStringLiteral("openssl dgst -sha256 \"$0\" >/dev/null");
        QStringList commands;
        for (int i = 0; i < digests; ++i)
            commands << digest;
        return timed("xargs", { "-0", "-P", QString::number(jobs), "-n", "1", "sh", "-c", commands.join(" && ") },
                     input);
    }

    qint64 player(const QString& program, const QString& folder, int jobs, const QTemporaryDir& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, { "--verify", "--jobs", QString::number(jobs), folder });
        if (!process.waitForFinished(-1) || process.exitCode() != 0)
        {
            std::fprintf(stderr, "the player did not verify every file: exit %d\n%s\n", process.exitCode(),
                         process.readAllStandardError().constData());
            return -1;
        }
        return timer.elapsed();
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // Hashing is the same work whatever the picture: lossless exports come in the sizes asked for.
    const Bench::SignedExport signedExport =
        Bench::signedExportFromOptions(application, 256, Bench::Stream::LosslessH264);
    if (signedExport.path.isEmpty())
        return 1;
    const QString program = signedExport.player.isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : signedExport.player;

    // The folder of exports beside the one written: copies, each a file of its own in the cache.
    const QTemporaryDir exports(QFileInfo(signedExport.path).absolutePath() + "/exports-XXXXXX");
    QStringList files;
    for (int i = 0; i < kFiles; ++i)
    {
        files << exports.filePath(QStringLiteral("export-%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        if (!QFile::copy(signedExport.path, files.last()))
            return 1;
    }
    const QTemporaryDir home;
    const int cores = QThread::idealThreadCount();
    std::printf("%d exports of %lld bytes, %d cores; load average %.2f\n", kFiles, QFileInfo(signedExport.path).size(),
                cores, Bench::loadAverage());

    // Once, to bring the files into the page cache and the programs into memory.
    if (openssl(files, cores, 1) < 0 || player(program, exports.path(), cores, home) < 0)
        return 1;
    for (const int jobs : { 1, cores })
    {
        std::vector<qint64> ours, once, twice;
        std::vector<double> loads;
        for (int round = 0; round < signedExport.rounds; ++round)
        {
            loads.push_back(Bench::loadAverage());
            ours.push_back(player(program, exports.path(), jobs, home));
            once.push_back(openssl(files, jobs, 1));
            twice.push_back(openssl(files, jobs, 2));
            if (ours.back() < 0 || once.back() < 0 || twice.back() < 0)
                return 1;
        }
        const double player = double(Bench::median(ours));
        std::printf("N = %d\n", jobs);
        std::printf("  player --verify ms:            %s\n", qPrintable(Bench::joined(ours)));
        std::printf("  openssl dgst once per file ms: %s\n", qPrintable(Bench::joined(once)));
        std::printf("  openssl dgst twice per file ms: %s\n", qPrintable(Bench::joined(twice)));
        std::printf("  median: player %.0f ms, player / once = %.3f%s, player / twice = %.3f%s; load average %.2f to "
                    "%.2f\n",
                    player, player / double(Bench::median(once)), jobs == 1 ? " (goal <= 1.05)" : "",
                    player / double(Bench::median(twice)), jobs == 1 ? "" : " (goal <= 1.05)",
                    *std::min_element(loads.begin(), loads.end()), *std::max_element(loads.begin(), loads.end()));
    }
    return 0;
}
