// Files of millions of boxes, opened by the real player: a hostile file of empty 8-byte boxes
// (15.7 million, 120 MiB) from the process start until the player has refused it, against the
// same player refusing a small file of the same kind; and a signed export of six million
// reference times, one every millisecond, until its verdict. Each file's peak resident memory is
// read 3 s after the player said so, once its window has settled too: the small file's is the
// player's own. Rounds alternate between the three. Goals: the hostile file refused within 10 s
// on a quiet machine, at a peak within 300 MiB of the player's own; the export verified.
// bench_many_boxes [--folder DIR] [--rounds N] [--boxes N] [--player PROGRAM]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"

#include <BoxBytes.h>
#include <ResidentMemory.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif

namespace
{
    constexpr int kTimeoutMs = 600000;
    constexpr qint64 kExportMilliseconds = 6'000'000;
    constexpr int kSettleMs = 3000;

    // What one round of a file gave: -1 when the player did not say what was expected.
    struct Figures
    {
        qint64 ms = -1;
        qint64 peakMiB = -1;
    };

    // From the player's start on the file until its log on the standard output says `expected`.
    Figures runUntil(const QString& player, const QString& path, const QByteArray& expected)
    {
        static const QTemporaryDir home;
        Bench::StartedProgram started(player, { path }, home);
        QElapsedTimer timer;
        timer.start();
        if (!started.start())
            return {};
        QByteArray output;
        while (timer.elapsed() < kTimeoutMs && started.process.state() == QProcess::Running)
        {
            started.process.waitForReadyRead(20);
            output += started.process.readAllStandardOutput();
            if (output.contains(expected))
            {
                const qint64 ms = timer.elapsed();
                // The line may come before the window is up.
                QThread::msleep(kSettleMs);
                const long peakKiB = peakResidentKiB(started.process.processId());
                return { ms, peakKiB < 0 ? -1 : peakKiB / 1024 };
            }
        }
        std::fprintf(stderr, "no \"%s\" from the player on %s:\n%s\n", expected.constData(), qPrintable(path),
                     output.right(2000).constData());
        return {};
    }

    // A file type box, then the bytes of `boxes` empty boxes, then the tail, written in blocks.
    bool writeEmptyBoxes(const QString& path, qint64 boxes, const BoxBytes::Bytes& tail)
    {
        using namespace BoxBytes;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const Bytes head = Box("ftyp", Cat({ Text("isom"), U32(0) }));
        const QByteArray block = QByteArray("\0\0\0\x08"
                                            "free",
                                            8)
                                     .repeated(1 << 16);
        bool written = file.write(reinterpret_cast<const char*>(head.data()), qint64(head.size())) > 0;
        for (qint64 left = boxes; written && left > 0; left -= block.size() / 8)
            written = file.write(block.constData(), std::min<qint64>(left * 8, block.size())) > 0;
        return written && file.write(reinterpret_cast<const char*>(tail.data()), qint64(tail.size())) >= 0;
    }

    // One figure of every round.
    std::vector<qint64> column(const std::vector<Figures>& rounds, qint64 Figures::*figure)
    {
        std::vector<qint64> values;
        for (const Figures& round : rounds)
            values.push_back(round.*figure);
        return values;
    }

    void print(const char* what, const std::vector<Figures>& rounds)
    {
        std::printf("%-40s ms: %s; peak MiB: %s\n", what, qPrintable(Bench::joined(column(rounds, &Figures::ms))),
                    qPrintable(Bench::joined(column(rounds, &Figures::peakMiB))));
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.addOption({ "folder", "where the files are written", "DIR" });
    options.addOption({ "rounds", "rounds (default 5)", "N", "5" });
    options.addOption({ "boxes", "empty boxes of the hostile file (default 15728640)", "N", "15728640" });
    options.addOption({ "player", "another build's player program", "PROGRAM" });
    options.process(application);
    const QString player = options.value("player").isEmpty() ? QStringLiteral(ZELVAR_PLAYER) : options.value("player");
    const int rounds = options.value("rounds").toInt();

    QTemporaryDir folder(options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
    const QString hostile = folder.filePath("empty-boxes.mp4");
    // Refused the same way, for a framing fault after a thousand boxes.
    const QString small = folder.filePath("small.mp4");
    std::printf("writing the files; load average %.2f\n", Bench::loadAverage());
    std::fflush(stdout);
    const QString signedExport = Bench::makeMillisecondReferenceExport(folder.path(), kExportMilliseconds);
    if (!folder.isValid() || signedExport.isEmpty()
        || !writeEmptyBoxes(hostile, options.value("boxes").toLongLong(), {})
        || !writeEmptyBoxes(small, 1000, BoxBytes::Header(5, "free")))
        return 1;
    std::printf("player: %s\nhostile file: %lld bytes; export: %lld bytes\n", qPrintable(player), QFile(hostile).size(),
                QFile(signedExport).size());

    const QByteArray refused = "Failed to parse file";
    const QByteArray verified = "Validation result  kVerified";
    // Once each, to bring the files into the page cache and the player's libraries into memory.
    if (runUntil(player, small, refused).ms < 0 || runUntil(player, hostile, refused).ms < 0)
        return 1;
    std::vector<Figures> own, flood, sixMillion;
    for (int round = 0; round < rounds; ++round)
    {
        own.push_back(runUntil(player, small, refused));
        flood.push_back(runUntil(player, hostile, refused));
        sixMillion.push_back(runUntil(player, signedExport, verified));
        if (own.back().ms < 0 || flood.back().ms < 0 || sixMillion.back().ms < 0)
            return 1;
        std::printf("round %d done; load average %.2f\n", round + 1, Bench::loadAverage());
        std::fflush(stdout);
    }
    print("small file refused (the player's own)", own);
    print("hostile file refused", flood);
    print("six-million-box export verified", sixMillion);
    const qint64 ownPeak = Bench::median(column(own, &Figures::peakMiB));
    const qint64 floodPeak = Bench::median(column(flood, &Figures::peakMiB));
    std::printf("median: hostile file refused in %lld ms (goal <= 10000 on a quiet machine), peak %lld MiB, "
                "%lld MiB above the player's own %lld MiB (goal <= 300); load average %.2f\n",
                Bench::median(column(flood, &Figures::ms)), floodPeak, floodPeak - ownPeak, ownPeak,
                Bench::loadAverage());
    std::printf("median: six-million-box export verified in %lld ms, peak %lld MiB\n",
                Bench::median(column(sixMillion, &Figures::ms)), Bench::median(column(sixMillion, &Figures::peakMiB)));
    return 0;
}
