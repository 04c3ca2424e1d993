// Verification speed on a large signed export. Writes a signed export of ZELVAR_BENCH_MIB MiB
// (default 1024, or the first argument) into a temporary folder (or the second argument), runs
// the video parser on it (parse, extraction, hashing, signature check) and `openssl dgst -sha256`
// on the same file, both with the file in the page cache, and prints the times and their ratio.
// Goal: the verifier within 10% of openssl dgst.

#include <ExportBoxes.h>
#include <MovieBytes.h>
#include <SignedExportBuilder.h>

#include <videoparser/VideoParser.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
    constexpr qint64 kMiB = 1 << 20;
    constexpr int kRounds = 3;

    // ftyp, moov, two reference points and an mdat of pseudo-random bytes, then the meta box
    // with the signature block: the single-read layout, where the whole file before the meta
    // box is hashed.
    bool writeSignedExport(const QString& path, qint64 mdatBytes)
    {
        using namespace MovieBytes;
        SignedExport::Options options;
        options.device.text = "DEV-0001 Bench";
        options.metaPaddingBytes = 16;
        SignedExport::ExportSigner signer(options);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const auto write = [&](const char* data, qint64 size) {
            signer.addHead(reinterpret_cast<const uint8_t*>(data), static_cast<std::size_t>(size));
            return file.write(data, size) == size;
        };

        constexpr int64_t start = 1700000000000;
        const Bytes head =
            Cat({ Ftyp(), Moov(), SignedExport::prftBox(SignedExport::ReferencePoint { start, 0 }, 90000),
                  SignedExport::prftBox(SignedExport::ReferencePoint { start + 1000, 1000 }, 90000),
                  U32(static_cast<uint32_t>(mdatBytes + 8)), Text("mdat") });
        if (!write(reinterpret_cast<const char*>(head.data()), static_cast<qint64>(head.size())))
            return false;

        QByteArray block(kMiB, Qt::Uninitialized);
        uint64_t state = 0x9E3779B97F4A7C15ull;
        for (qint64 written = 0; written < mdatBytes; written += block.size())
        {
            for (qsizetype i = 0; i + 8 <= block.size(); i += 8)
            {
                state ^= state << 13;
                state ^= state >> 7;
                state ^= state << 17;
                std::memcpy(block.data() + i, &state, 8);
            }
            if (!write(block.constData(), std::min<qint64>(block.size(), mdatBytes - written)))
                return false;
        }

        const Bytes meta = signer.finish().bytes;
        return file.write(reinterpret_cast<const char*>(meta.data()), static_cast<qint64>(meta.size()))
            == static_cast<qint64>(meta.size());
    }

    // Milliseconds for one whole run; -1 unless it ends verified.
    qint64 timeVerifier(const QString& path)
    {
        TavroParser::VideoParser parser;
        TavroParser::VerificationStatus last = TavroParser::kParsing;
        QObject::connect(&parser, &TavroParser::VideoParser::verificationStateChanged,
                         [&last](TavroParser::VerificationStatus status) { last = status; });
        QElapsedTimer timer;
        timer.start();
        parser.parse(path);
        while (!TavroParser::isFinal(last))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 elapsed = timer.elapsed();
        parser.cancel();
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

    double mibPerSecond(qint64 bytes, qint64 ms) { return ms > 0 ? bytes / double(kMiB) / (ms / 1000.0) : 0; }
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : qEnvironmentVariableIntValue("ZELVAR_BENCH_MIB") > 0
        ? qEnvironmentVariableIntValue("ZELVAR_BENCH_MIB")
        : 1024;
    const QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + "/bench-XXXXXX" : QString());
    const QString path = dir.filePath("large-signed-export.mp4");
    std::printf("writing a signed export of %lld MiB to %s\n", mib, qPrintable(path));
    if (!dir.isValid() || !writeSignedExport(path, mib * kMiB))
    {
        std::fprintf(stderr, "cannot write the export\n");
        return 1;
    }
    const qint64 size = QFile(path).size();

    timeOpenSsl(path); // brings the file into the page cache
    qint64 bestVerifier = -1;
    qint64 bestOpenSsl = -1;
    for (int round = 0; round < kRounds; ++round)
    {
        const qint64 verifier = timeVerifier(path);
        const qint64 openssl = timeOpenSsl(path);
        if (verifier < 0 || openssl < 0)
        {
            std::fprintf(stderr, "verification or openssl dgst failed\n");
            return 1;
        }
        std::printf("round %d: verifier %lld ms, openssl dgst %lld ms\n", round + 1, verifier, openssl);
        bestVerifier = bestVerifier < 0 ? verifier : std::min(bestVerifier, verifier);
        bestOpenSsl = bestOpenSsl < 0 ? openssl : std::min(bestOpenSsl, openssl);
    }

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("file: %lld bytes\n", size);
    std::printf("verifier (best of %d):     %lld ms, %.0f MiB/s\n", kRounds, bestVerifier, mibPerSecond(size, bestVerifier));
    std::printf("openssl dgst (best of %d): %lld ms, %.0f MiB/s\n", kRounds, bestOpenSsl, mibPerSecond(size, bestOpenSsl));
    std::printf("verifier / openssl dgst: %.3f (goal: at most 1.10)\n", double(bestVerifier) / double(bestOpenSsl));
    std::printf("peak resident memory of the benchmark: %ld MiB\n", usage.ru_maxrss / 1024);
    return 0;
}
