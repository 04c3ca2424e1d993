// Verification speed and memory on large signed exports, against OpenSSL on the same file in the
// same run. For each size (MiB; default 256 and 2048) it writes a playable signed export with the
// fixture builder into a temporary folder (or under --folder) and prints:
//   - warm (file in the page cache): time to verdict of the video parser and `openssl dgst
//     -sha256`, and the parser's speed against `openssl speed -evp sha256` (goals: at most 1.05 x
//     openssl dgst; at least 95% of the single-stream SHA-256 speed), beside what bounds it:
//     hashing as many bytes of a buffer in memory, and a plain read of the file;
//   - cold (the file dropped from the page cache before each run): the same two, and a plain read
//     of the file, to show reading and hashing overlapping instead of adding up;
//   - the peak resident memory of a process that only verifies the file (flat in the file size).
// bench_verifier [--folder DIR] [--rounds N] [MiB...]      bench_verifier [--rounds N] --file FILE
// bench_verifier --verify FILE

#include "LargeSignedExport.h"

#include <ResidentMemory.h>

#include <videoparser/Sha256.h>
#include <videoparser/VideoParser.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
    // When the last run of timeVerifier reached kInProgress: the parse and the extraction before
    // the hashing.
    qint64 lastParseMs = -1;

    // Milliseconds from parse to the verdict; -1 unless it is kVerified.
    qint64 timeVerifier(const QString& path)
    {
        TavroParser::VideoParser parser;
        TavroParser::VerificationStatus last = TavroParser::kParsing;
        QElapsedTimer timer;
        QObject::connect(&parser, &TavroParser::VideoParser::verificationStateChanged,
                         [&last, &timer](TavroParser::VerificationStatus status) {
                             last = status;
                             if (status == TavroParser::kInProgress)
                                 lastParseMs = timer.elapsed();
                         });
        timer.start();
        parser.parse(path);
        while (last == TavroParser::kParsing || last == TavroParser::kInProgress)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 elapsed = timer.elapsed();
        return last == TavroParser::kVerified ? elapsed : -1;
    }

    qint64 timeOpenSsl(const QString& path)
    {
        QProcess openssl;
        QElapsedTimer timer;
        timer.start();
        openssl.start("openssl", { "dgst", "-sha256", path });
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0)
            return -1;
        return timer.elapsed();
    }

    qint64 timePlainRead(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return -1;
        QByteArray buffer(Bench::kMiB, Qt::Uninitialized);
        QElapsedTimer timer;
        timer.start();
        while (file.read(buffer.data(), buffer.size()) > 0)
        {
        }
        return timer.elapsed();
    }

    // The same number of bytes hashed from a buffer of the read-ahead's size that stays in memory.
    qint64 timeResidentHash(qint64 size)
    {
        const QByteArray buffer(2 * Bench::kMiB, 'x');
        QElapsedTimer timer;
        timer.start();
        TavroParser::Sha256 hash;
        for (qint64 done = 0; done < size; done += buffer.size())
            hash.addData(buffer.constData(), std::min<qint64>(buffer.size(), size - done));
        hash.result();
        return timer.elapsed();
    }

    // Single-stream SHA-256 of OpenSSL in MB/s (10^6 bytes) on 16 KiB blocks, its largest default.
    double openSslSpeed()
    {
        QProcess openssl;
        openssl.start("openssl", { "speed", "-seconds", "3", "-evp", "sha256" });
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0)
            return -1;
        const QString table = QString::fromLocal8Bit(openssl.readAllStandardOutput());
        const QRegularExpressionMatch row =
            QRegularExpression(R"(^sha256\s.*\s([0-9.]+)k\s*$)",
                               QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption)
                .match(table);
        return row.hasMatch() ? row.captured(1).toDouble() / 1000.0 : -1;
    }

    // The first three fields of /proc/loadavg: the machine is shared, so every figure says how
    // busy it was.
    QByteArray loadAverage()
    {
        QFile load("/proc/loadavg");
        if (!load.open(QIODevice::ReadOnly))
            return "?";
        return load.readAll().split(' ').mid(0, 3).join(' ');
    }

    double mbPerSecond(qint64 bytes, qint64 ms) { return ms > 0 ? bytes / 1e6 / (ms / 1000.0) : 0; }

    struct Times
    {
        std::vector<qint64> ms;

        bool add(qint64 value)
        {
            ms.push_back(value);
            return value >= 0;
        }
        qint64 best() const { return *std::min_element(ms.begin(), ms.end()); }
        qint64 median() const
        {
            std::vector<qint64> sorted = ms;
            std::sort(sorted.begin(), sorted.end());
            return sorted[sorted.size() / 2];
        }
        QString text() const
        {
            QStringList all;
            for (const qint64 value : ms)
                all << QString::number(value);
            return all.join(' ');
        }
    };

    // The peak resident memory of a fresh process of this benchmark that verifies the file once.
    long verifyingProcessPeakKiB(const QString& path)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { "--verify", path });
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return -1;
        return child.readAllStandardOutput().trimmed().toLong();
    }

    bool benchmarkFile(const QString& path, int rounds, double sha256Speed)
    {
        const qint64 size = QFile(path).size();
        std::printf("file: %s, %lld bytes\n", qPrintable(path), size);

        Times verifier, openssl, parse, residentHash, warmRead;
        timeOpenSsl(path); // into the page cache
        for (int round = 0; round < rounds; ++round)
        {
            if (!verifier.add(timeVerifier(path)) || !openssl.add(timeOpenSsl(path))
                || !warmRead.add(timePlainRead(path)))
                return false;
            parse.add(lastParseMs);
            residentHash.add(timeResidentHash(size));
        }
        std::printf("warm  verifier ms: %s   openssl dgst ms: %s   of which parsing before the hashing ms: %s   "
                    "(load average %s)\n",
                    qPrintable(verifier.text()), qPrintable(openssl.text()), qPrintable(parse.text()),
                    loadAverage().constData());
        std::printf("warm  best: verifier %lld ms (%.0f MB/s), openssl dgst %lld ms (%.0f MB/s); verifier / openssl "
                    "dgst = %.3f "
                    "(goal <= 1.05)\n",
                    verifier.best(), mbPerSecond(size, verifier.best()), openssl.best(),
                    mbPerSecond(size, openssl.best()), double(verifier.best()) / double(openssl.best()));
        std::printf("warm  median: verifier %lld ms, openssl dgst %lld ms; ratio %.3f\n", verifier.median(),
                    openssl.median(), double(verifier.median()) / double(openssl.median()));
        std::printf("warm  verifier speed / openssl speed -evp sha256 (%.0f MB/s) = %.3f (goal >= 0.95)\n", sha256Speed,
                    mbPerSecond(size, verifier.best()) / sha256Speed);
        // What bounds the verifier: hashing bytes that are already in this process's memory, and
        // moving the file's bytes out of the page cache.
        std::printf("warm  bounds: hashing as many bytes of a resident buffer ms: %s (best %.0f MB/s), plain read ms: "
                    "%s; median verifier / resident hashing = %.3f\n",
                    qPrintable(residentHash.text()), mbPerSecond(size, residentHash.best()),
                    qPrintable(warmRead.text()), double(verifier.median()) / double(residentHash.median()));

        Times coldVerifier, coldOpenssl, coldRead;
        for (int round = 0; round < rounds; ++round)
        {
            if (!Bench::dropFromPageCache(path) || !coldVerifier.add(timeVerifier(path))
                || !Bench::dropFromPageCache(path) || !coldOpenssl.add(timeOpenSsl(path))
                || !Bench::dropFromPageCache(path) || !coldRead.add(timePlainRead(path)))
                return false;
        }
        const qint64 hashOnly = sha256Speed > 0 ? qint64(size / 1e6 / sha256Speed * 1000) : -1;
        std::printf("cold  verifier ms: %s   openssl dgst ms: %s   plain read ms: %s   (load average %s)\n",
                    qPrintable(coldVerifier.text()), qPrintable(coldOpenssl.text()), qPrintable(coldRead.text()),
                    loadAverage().constData());
        std::printf(
            "cold  median: verifier %lld ms, openssl dgst %lld ms (ratio %.3f), plain read %lld ms, hashing alone "
            "%lld ms: read + hash %lld ms, max(read, hash) %lld ms\n",
            coldVerifier.median(), coldOpenssl.median(), double(coldVerifier.median()) / double(coldOpenssl.median()),
            coldRead.median(), hashOnly, coldRead.median() + hashOnly, std::max(coldRead.median(), hashOnly));

        std::printf("peak resident memory of a process verifying it: %ld KiB\n", verifyingProcessPeakKiB(path));
        return true;
    }

    bool benchmarkSize(const QString& folder, qint64 mib, int rounds, double sha256Speed)
    {
        std::printf("\n== signed export of %lld MiB ==\n", mib);
        std::fflush(stdout);
        const QString path = Bench::makeLargeSignedExport(folder, mib);
        const bool measured = !path.isEmpty() && benchmarkFile(path, rounds, sha256Speed);
        QFile::remove(path);
        return measured;
    }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    QCommandLineParser options;
    options.addPositionalArgument("MiB", "sizes of the exports (default 256 2048)");
    options.addOption({ "folder", "where the exports are written", "DIR" });
    options.addOption({ "file", "a signed export to measure instead of writing them", "FILE" });
    options.addOption({ "rounds", "rounds per measurement (default 5)", "N", "5" });
    options.addOption({ "verify", "only verify FILE and print the peak resident memory in KiB", "FILE" });
    options.process(application);

    if (options.isSet("verify"))
    {
        if (timeVerifier(options.value("verify")) < 0)
            return 1;
        std::printf("%ld\n", peakResidentKiB());
        return 0;
    }

    QStringList sizes = options.positionalArguments();
    if (sizes.isEmpty())
        sizes = { "256", "2048" };
    const QTemporaryDir dir(options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
    if (!dir.isValid())
        return 1;
    const double sha256Speed = openSslSpeed();
    std::printf("openssl speed -evp sha256 (16 KiB blocks): %.0f MB/s\n", sha256Speed);
    std::printf("load average at start: %s\n", loadAverage().constData());
    if (options.isSet("file"))
        return benchmarkFile(options.value("file"), options.value("rounds").toInt(), sha256Speed) ? 0 : 1;
    for (const QString& size : sizes)
        if (!benchmarkSize(dir.path(), size.toLongLong(), options.value("rounds").toInt(), sha256Speed))
        {
            std::fprintf(stderr, "the benchmark of %s MiB failed\n", qPrintable(size));
            return 1;
        }
    return 0;
}
