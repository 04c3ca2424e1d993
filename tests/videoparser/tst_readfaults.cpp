#include "support/ExportFiles.h"
#include "support/HashingPaces.h"
#include "support/MessageLog.h"
#include "support/RunReceiver.h"

#include <videoparser/VideoParser.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include <dlfcn.h>

using namespace MovieBytes;
using TavroParser::VideoParser;

// Runs over files that the preloaded read-fault shim makes fail, come up short or stall at an
// offset that their name gives (see read_fault.c).
namespace
{
    const QStringList kPublished { "parsing", "accepted", "timeline", "in progress", "description" };
    constexpr qint64 kLargeMdat = qint64 { 1 } << 20;
    constexpr qint64 kHashBlock = qint64 { 1 } << 18;

    // A signed export whose large mdat payload the parse skips and the hash reads.
    Bytes exportWithLargeMdat()
    {
        return signedExport(standardOptions(), Cat({ standardHead(), Mdat(kLargeMdat) })).bytes;
    }

    // An offset inside that payload, which only the hash reads.
    qint64 insideTheLargeMdat() { return qint64(standardHead().size()) + 8 + kLargeMdat / 2; }

    // How many reads sleep in a stall of the preloaded shim now.
    int stalledReads()
    {
        static const auto count = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "read_fault_stalled_reads"));
        return count ? count() : -1;
    }

    // Far beyond any test's patience: a run that waits this long was never released.
    constexpr std::chrono::minutes kLongHold { 10 };
}

Q_DECLARE_METATYPE(BoxBytes::Bytes)

class ReadFaultsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString faultyName(const QString& fault)
    {
        return m_dir.filePath(QStringLiteral("export.fault-%1.mp4").arg(fault));
    }

    QString faultyFile(const QString& fault) { return writeFile(faultyName(fault), exportWithLargeMdat()); }

private slots:
    // A read that fails or comes up short ends the run with its own status, never a verdict on
    // bytes that were not read and never the cancel of a newer file; the log says where and why.
    void readFailureEndsTheRunUnread_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("onceParsed");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("message");

        // One byte that only the hash reads.
        const QString atHash = QString::number(insideTheLargeMdat());
        const QString onlyHashed = atHash + "-" + QString::number(insideTheLargeMdat() + 1);
        const QString endedEarly = R"(^warning: Failed to read data "{path}" at offset %1, %2 bytes asked for: )"
                                   "the file ended before the bytes it was parsed with$";
        QTest::newRow("an I/O error in the boxes")
            << exportWithLargeMdat() << "eio@0" << false << QStringList { "parsing", "read failed" }
            << R"(^warning: Failed to parse file "{path}" reason: Failed to read data at offset \d+: Input/output error$)";
        // The hash reads in blocks of 256 KiB from the file's start: the failed read is the block
        // that holds the byte.
        const QString failedBlock = QString::number(insideTheLargeMdat() / kHashBlock * kHashBlock);
        QTest::newRow("an I/O error while hashing")
            << exportWithLargeMdat() << "eio@" + onlyHashed << false << kPublished + QStringList { "read failed" }
            << R"(^warning: Failed to read data "{path}" at offset )" + failedBlock + ", " + QString::number(kHashBlock)
                + " bytes asked for: Input/output error$";
        QTest::newRow("a short read while hashing")
            << exportWithLargeMdat() << "short@" + onlyHashed << false << kPublished + QStringList { "read failed" }
            << endedEarly.arg(atHash, R"(\d+)");

        // Once the parse has read the whole file, its reads come up short from an offset on, as
        // they do when it shrinks while it is hashed; its size still says otherwise.
        const SignedExport::SignedFile singleRead = signedExport();
        const SignedExport::Layout& single = singleRead.layout;
        QTest::newRow("a file that shrinks while its meta box is read at once")
            << singleRead.bytes << "short@" + QString::number(single.metaOffset + 16) << true
            << kPublished + QStringList { "read failed" }
            << endedEarly.arg(QString::number(single.metaOffset),
                              QString::number(single.signedEnd - single.metaOffset));
        SignedExport::Options chunked = standardOptions();
        chunked.metaPaddingBytes = 0;
        const SignedExport::SignedFile inChunks = signedExport(chunked);
        const QString beforeTheEnd = QString::number(inChunks.bytes.size() - 8);
        QTest::newRow("a file that shrinks while the rest from its meta box on is read")
            << inChunks.bytes << "short@" + beforeTheEnd << true << kPublished + QStringList { "read failed" }
            << endedEarly.arg(beforeTheEnd, "8");
    }

    void readFailureEndsTheRunUnread()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QString, fault);
        QFETCH(bool, onceParsed);
        QFETCH(QStringList, events);
        QFETCH(QString, message);

        const QString path = writeFile(onceParsed ? m_dir.filePath("export.mp4") : faultyName(fault), bytes);
        VideoParser parser;
        Receiver receiver(parser);
        const MessageLog log;
        // Its hashing waits, with no token from a pacer, until it is released.
        parser.parse(path, onceParsed ? pacerlessPace(kLongHold) : std::shared_ptr<TavroParser::HashingPace>());
        if (onceParsed)
        {
            // The run hashes the file it opened, whatever its name says now.
            QTRY_VERIFY(receiver.events.contains("description"));
            QVERIFY(QFile::rename(path, faultyName(fault)));
            parser.releaseHashing();
        }
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 20000);
        QCOMPARE(receiver.events, events);
        const QRegularExpression expected(message.replace("{path}", QRegularExpression::escape(path)));
        const QStringList warnings = log.lines().filter(QRegularExpression("^warning: "));
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(expected.match(warnings.first()).hasMatch(), qPrintable(warnings.first()));
    }

    // A run stuck in a read of a stalled disk is let go: a newer file is verified meanwhile,
    // while the stalled run still holds its pool thread, and none of it reaches the owner.
    void aStalledRunIsLetGo()
    {
        const QString stalled = faultyFile("stall60000@0");
        const QString newer = writeFile(m_dir.filePath("newer.mp4"), exportWithLargeMdat());
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(stalled);
        QTRY_VERIFY(receiver.events.contains("parsing"));
        parser.parse(newer);
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 20000);
        QCOMPARE(receiver.events, QStringList { "parsing" } + kPublished + QStringList { "verified" });
        // The newer run's thread gives itself back just after its verdict is sent.
        QTRY_COMPARE(VideoParser::runPool().activeThreadCount(), 1);
    }

    // Runs let go in reads that never return hold every thread the pool had: a newer file is not
    // queued behind them, and is verified as it would be alone.
    void runsLetGoInStalledReadsHoldUpNoNewerFile()
    {
        const QString newer = writeFile(m_dir.filePath("newer.mp4"), exportWithLargeMdat());
        const int stalledBefore = stalledReads();
        VideoParser parser;
        Receiver receiver(parser);
        // More than the pool's threads: 20 of its 16.
        const int stalledRuns = VideoParser::runPool().maxThreadCount() + 4;
        for (int i = 1; i <= stalledRuns; ++i)
        {
            parser.parse(writeFile(m_dir.filePath(QStringLiteral("stalled-%1.fault-stall600000@0.mp4").arg(i)),
                                   exportWithLargeMdat()));
            // Let go only once it waits in its read: a run canceled before it reads ends at once.
            QTRY_COMPARE(stalledReads(), stalledBefore + i);
        }
        receiver.events.clear();
        parser.parse(newer);
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 20000);
        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
    }
};

QTEST_GUILESS_MAIN(ReadFaultsTest)
#include "tst_readfaults.moc"
