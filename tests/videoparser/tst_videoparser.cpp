#include "support/ExportFiles.h"
#include "support/HashingPaces.h"
#include "support/MessageLog.h"
#include "support/RunReceiver.h"

#include <ResidentMemory.h>

#include <isobmff/Parser.h>
#include <videoparser/VideoParser.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace MovieBytes;
using TavroParser::VideoParser;

Q_DECLARE_METATYPE(BoxBytes::Bytes)

namespace
{
    const QStringList kPublished { "parsing", "accepted", "timeline", "in progress", "description" };

    // How far a run has come when another parser takes it over.
    enum class Progress
    {
        Running,
        EndedNewsQueued,
        NewsDelivered,
    };

    // When the owner lets a run that holds its hashing go on.
    enum class Release
    {
        Never,
        AtOnce,
        OnceDescribed,
    };

    // How a run's pace ends before its limit.
    enum class PaceEnd
    {
        Released,
        Canceled,
        NextFile,
        ParserGone,
    };

    // Far beyond any test's patience: a run that waits this long was never let go.
    constexpr std::chrono::minutes kLongHold { 10 };

    // Millions of empty boxes behind a file type, and a torn header at the end: a parse that read
    // it all would refuse the file, and reading it takes seconds on any machine. Movie boxes, which
    // the tree keeps: padding the reader passes at no cost.
    Bytes manyEmptyBoxes()
    {
        constexpr std::size_t kBoxes = std::size_t { 4 } << 20;
        const Bytes empty = Box("moov");
        Bytes boxes(kBoxes * empty.size());
        std::copy(empty.begin(), empty.end(), boxes.begin());
        for (std::size_t done = empty.size(); done < boxes.size(); done *= 2)
            std::copy_n(boxes.begin(), std::min(done, boxes.size() - done), boxes.begin() + std::ptrdiff_t(done));
        return Cat({ Ftyp(), boxes, Zeros(3) });
    }

    // How far this process has read the file: the furthest offset of the descriptors open on it
    // (the run's own stays where it was opened, its readers move); -1 while none is.
    qint64 readPosition(const QString& path)
    {
        const QString target = QFileInfo(path).canonicalFilePath();
        qint64 furthest = -1;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd"))
                                       .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        {
            if (fd.symLinkTarget() != target)
                continue;
            QFile info(QStringLiteral("/proc/self/fdinfo/") + fd.fileName());
            if (info.open(QIODevice::ReadOnly))
                furthest = std::max(furthest, info.readLine().split('\t').value(1).trimmed().toLongLong());
        }
        return furthest;
    }

    // That many empty 8-byte padding boxes.
    Bytes padding(std::size_t boxes)
    {
        const Bytes empty = Box("free");
        Bytes bytes;
        bytes.reserve(boxes * empty.size());
        for (std::size_t box = 0; box < boxes; ++box)
            bytes.insert(bytes.end(), empty.begin(), empty.end());
        return bytes;
    }

    // The standard head with padding at its top level, after the file type, and inside its movie.
    Bytes paddedHead(std::size_t topLevel, std::size_t inMovie)
    {
        constexpr int64_t start = 1700000000000; // Unix ms
        return Cat({ Ftyp(), padding(topLevel), Box("moov", Cat({ Trak(), padding(inMovie) })),
                     SignedExport::prftBox(SignedExport::ReferencePoint { start, 0 }, 90000),
                     SignedExport::prftBox(SignedExport::ReferencePoint { start + 1000, 1000 }, 90000),
                     SignedExport::timeZoneBox({ { start, 3600000 } }), Mdat(64) });
    }

    // The signed file with one byte changed.
    Bytes flipped(Bytes bytes, std::size_t at)
    {
        bytes[at] ^= 0x01;
        return bytes;
    }

    // The standard signed export with a byte of its video changed.
    Bytes tamperedVideo() { return flipped(signedExport().bytes, standardHead().size() - 10); }

    // Writes over a file that a run holds a read lease on, as another program would: from a
    // thread of its own while this one waits in its event loop. The writer's open waits until the
    // lease's SIGIO handler gives the lease up, and ThreadSanitizer runs a handler only once the
    // thread it interrupted leaves its call: a writer on this thread waited the system's 45 s
    // lease-break time there.
    bool writeOverLeasedFile(const QString& path, const Bytes& bytes)
    {
        std::future<QString> written = std::async(std::launch::async, [&] { return writeFile(path, bytes); });
        return QTest::qWaitFor([&] { return written.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                               10000)
            && written.get() == path;
    }
}

Q_DECLARE_METATYPE(Progress)
Q_DECLARE_METATYPE(Release)
Q_DECLARE_METATYPE(PaceEnd)

class VideoParserTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString file(const QString& name, const Bytes& bytes) { return writeFile(m_dir.filePath(name), bytes); }

private slots:
    // Pool threads that hashed keep OpenSSL's per-thread state until they exit: let them exit
    // before the process does, so that the leak checker sees it freed.
    void cleanupTestCase() { VideoParser::runPool().waitForDone(); }

    // Runs let go by an earlier test end before the next one starts: they log into its messages.
    void init() { VideoParser::runPool().waitForDone(); }

    void eachFileEndsWithItsStatuses_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QStringList>("events");

        const Bytes head = standardHead();
        const SignedExport::SignedFile signedFile = signedExport();
        const Bytes& signedBytes = signedFile.bytes;
        const std::size_t mdatPayload = head.size() - 10;
        SignedExport::Options leadingBlank = standardOptions(" DEV-0001");
        leadingBlank.commonName = "DEV-0001";

        QTest::newRow("plain text file") << Text("just some text, not a video")
                                         << QStringList { "parsing", "not signed" };
        QTest::newRow("malformed box") << Cat({ Ftyp(), Box("prft", Zeros(20)) })
                                       << QStringList { "parsing", "not signed" };
        QTest::newRow("unsigned video") << head << kPublished + QStringList { "not signed" };
        QTest::newRow("signature block without signature") << Cat(
            { head,
              FullBox(
                  "meta", 0, 0,
                  FullBox("ipro", 0, 0,
                          Cat({ U16(1), Box("sinf", Box("schi", Cat({ Box("sibo"), Box("cert", Text("C")) }))) }))) })
                                                           << kPublished + QStringList { "not signed" };
        QTest::newRow("signature block without certificate") << Cat(
            { head,
              FullBox(
                  "meta", 0, 0,
                  FullBox("ipro", 0, 0,
                          Cat({ U16(1), Box("sinf", Box("schi", Cat({ Box("sibo", Text("S")), Box("cert") }))) }))) })
                                                             << kPublished + QStringList { "not signed" };
        QTest::newRow("signed: the device ID is the first word")
            << signedBytes << kPublished + QStringList { "verified" };
        QTest::newRow("a video byte changed")
            << flipped(signedBytes, mdatPayload) << kPublished + QStringList { "tampered" };
        QTest::newRow("the device text changed")
            << flipped(signedBytes, signedFile.layout.suepOffset + 12) << kPublished + QStringList { "tampered" };
        QTest::newRow("device text beginning with a blank")
            << signedExport(leadingBlank).bytes << kPublished + QStringList { "tampered" };
        // The reader passes the top level's padding; the signed bytes around it are where they were.
        QTest::newRow("signed, with a million padding boxes at the top level")
            << signedExport(standardOptions(), paddedHead(1'000'000, 0)).bytes
            << kPublished + QStringList { "verified" };
        QTest::newRow("signed, with padding that fills its movie")
            << signedExport(standardOptions(), paddedHead(0, 9'000)).bytes << kPublished + QStringList { "verified" };
        // The media back end would take minutes over a movie of millions of boxes.
        QTest::newRow("signed, with more boxes in its movie than one box may hold")
            << signedExport(standardOptions(), paddedHead(0, ISOBMFF::Parser::MaxBoxesInBox)).bytes
            << QStringList { "parsing", "not signed" };
        QTest::newRow("torn time-zone table still ends with a status")
            << Cat({ Ftyp(), Moov(), SignedExport::uuidBox(SignedExport::kTimeZoneUuid, Zeros(20)) })
            << kPublished + QStringList { "not signed" };
    }

    void eachFileEndsWithItsStatuses()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QStringList, events);

        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(file("run.mp4", bytes));
        // A million padding boxes take seconds in a sanitizer build, ten times that on a busy one.
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 120000);
        parser.cancel();
        QCOMPARE(receiver.events, events);
        QVERIFY(receiver.allOnOwnerThread);
    }

    void refusedAtTheOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a missing file") << "missing.mp4"
                                        << "No such file or directory";
        // Put in the file's place after the owner looked at it: the parse opens the open file
        // anew, where a pipe without a writer would keep its thread for ever.
        QTest::newRow("a named pipe that nobody writes") << "pipe.mp4"
                                                         << "not a regular file: a named pipe";
        QTest::newRow("a folder") << "folder.mp4"
                                  << "not a regular file: a folder";
    }

    // What is not a readable regular file is refused as the run opens it, and the line says why.
    void refusedAtTheOpen()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = m_dir.filePath(name);
        if (name.startsWith("pipe"))
            QVERIFY(QFile::exists(path) || ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        if (name.startsWith("folder"))
            QVERIFY(QDir(m_dir.path()).mkpath(name));
        // A run that waits on the pipe after all is given a writer, so that a failure ends.
        const auto unblock = qScopeGuard([&path] {
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0)
                ::close(writer);
        });

        VideoParser parser;
        Receiver receiver(parser);
        const MessageLog log;
        parser.parse(path);
        QTRY_VERIFY(receiver.ended());
        parser.cancel();
        // What cannot be opened was not read: no verdict, and no refusal either.
        QCOMPARE(receiver.events, (QStringList { "parsing", "read failed" }));
        QCOMPARE(
            log.lines(),
            QStringList { QStringLiteral("warning: Failed to parse file \"%1\" reason: \"%2\"").arg(path, reason) });
    }

    // A file of empty boxes beyond the parser's bound (about 14.9 million boxes) is refused for
    // their number, which the line says, and leaves the process no larger than before.
    void refusedMillionsOfBoxesGiveTheirMemoryBack()
    {
        constexpr qint64 kBoxes = 15'000'000;
        constexpr long kToleranceKiB = 50 * 1024;
        const QString path = m_dir.filePath("boxes.mp4");
        {
            QFile boxes(path);
            QVERIFY(boxes.open(QIODevice::WriteOnly));
            const Bytes head = Cat({ Box("ftyp", Cat({ Text("isom"), U32(0) })) });
            boxes.write(reinterpret_cast<const char*>(head.data()), qint64(head.size()));
            // Movie boxes, which the tree keeps: padding the reader passes at no cost.
            const QByteArray empty("\0\0\0\x08"
                                   "moov",
                                   8);
            const QByteArray block = empty.repeated(1 << 16);
            for (qint64 written = 0; written < kBoxes; written += 1 << 16)
                QCOMPARE(boxes.write(block), block.size());
        }
        VideoParser parser;
        Receiver receiver(parser);
        const MessageLog log;
        const long before = residentKiB();
        parser.parse(path);
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), 120000);
        parser.cancel();
        QCOMPARE(receiver.events, (QStringList { "parsing", "not signed" }));
        const QString line = log.lines().value(0);
        QVERIFY2(QRegularExpression(
                     R"(^warning: Failed to parse file ".+" reason: "Too many boxes to hold in memory: \d+ boxes"$)")
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));
        QTRY_VERIFY2(residentKiB() - before < kToleranceKiB,
                     qPrintable(QStringLiteral("%1 KiB held").arg(residentKiB() - before)));
    }

    void aSignedExportPublishesItsFileTimelineAndDevice()
    {
        VideoParser parser;
        Receiver receiver(parser);
        const MessageLog log;
        const QString path = file("signed.mp4", signedExport().bytes);
        parser.parse(path);
        QTRY_VERIFY(receiver.ended());
        parser.cancel();

        QCOMPARE(receiver.acceptedFile.path(), path);
        constexpr quint64 start = 1700000000000;
        QCOMPARE(receiver.timeline.fragments,
                 (QList<TavroParser::TimelineFragment> { { start, 0, 1000, start + 1000 } }));
        QCOMPARE(receiver.timeline.tzMap, (QMap<quint64, int> { { start, 3600 } }));
        QCOMPARE(receiver.onvifData.deviceId, QString("DEV-0001 Front door"));
        QCOMPARE(receiver.onvifData.cameras.value(0).name,
                 QString::fromStdString(standardOptions().device.cameras.at(0).name));
        QCOMPARE(receiver.videoData, (TavroParser::VideoData { { 1920, 1080 }, "H.264", {} }));
        QCOMPARE(log.lines(), QStringList { "debug: Validation result  kVerified" });
    }

    void emptyPathLeavesTheRunAlone()
    {
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(file("signed.mp4", signedExport().bytes));
        {
            const MessageLog log;
            parser.parse({});
            QCOMPARE(log.lines(), QStringList { "warning: Failed to parse, path is empty" });
        }
        QTRY_VERIFY(receiver.ended());
        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
    }

    void cancelWithoutARunReportsNothing()
    {
        VideoParser parser;
        Receiver receiver(parser);
        parser.cancel();
        QCoreApplication::sendPostedEvents();
        QVERIFY(receiver.events.isEmpty());
    }

    // A run that a newer file replaced delivers nothing more, even what it had produced before.
    void replacedRunDeliversNothing()
    {
        const QString first = file("first.mp4", signedExport().bytes);
        const QString second = file(
            "second.mp4", signedExport(standardOptions("DEV-0002 Back yard"), Cat({ Ftyp(), Moov(), Mdat(16) })).bytes);

        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(first);
        VideoParser::runPool().waitForDone(); // the first run ends, its signals wait in the queue
        parser.parse(second);
        QTRY_VERIFY(receiver.ended());
        parser.cancel();

        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
        QVERIFY(receiver.timeline.fragments.isEmpty());
        QCOMPARE(receiver.onvifData.deviceId, QString("DEV-0002 Back yard"));
    }

    // The owner may open the next file while it handles a status of the current run.
    void theNextFileMayBeOpenedFromAStatusHandler()
    {
        const QString first = file("first.mp4", signedExport().bytes);
        const QString second = file("second.mp4", Text("not a video"));
        VideoParser parser;
        Receiver receiver(parser);
        connect(&parser, &VideoParser::verificationStateChanged, this, [&](TavroParser::VerificationStatus state) {
            if (state == TavroParser::kInProgress)
                parser.parse(second);
        });
        parser.parse(first);
        QTRY_VERIFY(receiver.ended());
        parser.cancel();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(receiver.events,
                 (QStringList { "parsing", "accepted", "timeline", "in progress", "parsing", "not signed" }));
    }

    void theTakerReceivesTheWholeRunOnceAndInOrder_data()
    {
        QTest::addColumn<Progress>("progress");
        QTest::addColumn<QStringList>("starterEvents");

        QTest::newRow("while it runs: the starter hears nothing") << Progress::Running << QStringList {};
        QTest::newRow("once it ended, its news still on the way: the starter hears nothing")
            << Progress::EndedNewsQueued << QStringList {};
        QTest::newRow("once its news reached the starter: nothing twice")
            << Progress::NewsDelivered << kPublished + QStringList { "verified" };
    }

    // The taker receives the whole run, once and in order, whatever the starter has received;
    // its own run goes.
    void theTakerReceivesTheWholeRunOnceAndInOrder()
    {
        QFETCH(Progress, progress);
        QFETCH(QStringList, starterEvents);
        const QString path = file("signed.mp4", signedExport().bytes);

        VideoParser starter;
        Receiver heardByStarter(starter);
        starter.parse(path);
        if (progress != Progress::Running)
            VideoParser::runPool().waitForDone();
        if (progress == Progress::NewsDelivered)
            QCoreApplication::sendPostedEvents();
        VideoParser taker;
        Receiver heardByTaker(taker);
        taker.parse(file("other.mp4", Text("not a video")));
        QVERIFY(taker.takeOver(starter));
        QTRY_VERIFY(heardByTaker.ended());
        QCoreApplication::sendPostedEvents();

        QCOMPARE(heardByTaker.events, kPublished + QStringList { "verified" });
        QCOMPARE(heardByTaker.acceptedFile.path(), path);
        QCOMPARE(heardByTaker.onvifData.deviceId, QString("DEV-0001 Front door"));
        QCOMPARE(heardByStarter.events, starterEvents);
        VideoParser third;
        QVERIFY(!third.takeOver(starter));
    }

    // Without a run to take, the taker's own run goes on.
    void takeOverFromAnIdleParser()
    {
        VideoParser idle;
        VideoParser taker;
        Receiver heardByTaker(taker);
        taker.parse(file("signed.mp4", signedExport().bytes));
        QVERIFY(!taker.takeOver(idle));
        QTRY_VERIFY(heardByTaker.ended());
        QCOMPARE(heardByTaker.events, kPublished + QStringList { "verified" });
    }

    // The taker may open the next file while it hears what the run delivered before.
    void parseWhileTakingOver()
    {
        VideoParser starter;
        starter.parse(file("signed.mp4", signedExport().bytes));
        VideoParser::runPool().waitForDone();
        QCoreApplication::sendPostedEvents();
        VideoParser taker;
        Receiver heardByTaker(taker);
        connect(&taker, &VideoParser::verificationStateChanged, this, [&](TavroParser::VerificationStatus state) {
            if (state == TavroParser::kInProgress)
                taker.parse(file("second.mp4", Text("not a video")));
        });
        QVERIFY(taker.takeOver(starter));
        QTRY_VERIFY(heardByTaker.ended());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(heardByTaker.events,
                 (QStringList { "parsing", "accepted", "timeline", "in progress", "parsing", "not signed" }));
    }

    void onlyTheVerdictWaitsForThePace_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<Release>("release");
        QTest::addColumn<QString>("verdict");

        const int longHold = int(std::chrono::milliseconds(kLongHold).count());
        const Bytes signedBytes = signedExport().bytes;
        QTest::newRow("released before the run comes to hash, it hashes")
            << signedBytes << longHold << Release::AtOnce << "verified";
        QTest::newRow("released once the description is out, it hashes")
            << signedBytes << longHold << Release::OnceDescribed << "verified";
        QTest::newRow("never released, it hashes once the limit has passed")
            << signedBytes << 200 << Release::Never << "verified";
        QTest::newRow("an unsigned file has nothing to hash and ends at once")
            << standardHead() << longHold << Release::Never << "not signed";
    }

    // A run whose pacer gives no token hashes once its owner releases it, or at its limit; the
    // statuses and data keep their order, and only the verdict waits.
    void onlyTheVerdictWaitsForThePace()
    {
        QFETCH(Bytes, bytes);
        QFETCH(int, limitMs);
        QFETCH(Release, release);
        QFETCH(QString, verdict);

        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(file("held.mp4", bytes), pacerlessPace(std::chrono::milliseconds(limitMs)));
        if (release == Release::AtOnce)
            parser.releaseHashing();
        if (release == Release::OnceDescribed)
        {
            QTRY_VERIFY(receiver.events.contains("description"));
            parser.releaseHashing();
        }
        QTRY_VERIFY(receiver.ended());
        QCOMPARE(receiver.events, kPublished + QStringList { verdict });
    }

    void fileChangedBeforeHashing_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("verdict");

        QTest::newRow("another file renamed over the path: the open file is hashed") << false << "verified";
        QTest::newRow("the open file itself written to: hashed as it is now") << true << "tampered";
    }

    // Between the parse and the hash the path leads to a tampered copy, or the file itself is
    // changed: the run reads the file it opened, whatever its path leads to.
    void fileChangedBeforeHashing()
    {
        QFETCH(bool, inPlace);
        QFETCH(QString, verdict);

        const Bytes genuine = signedExport().bytes;
        const QString path = file("held.mp4", genuine);
        const QString other = file("other.mp4", tamperedVideo());
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(path, pacerlessPace(kLongHold));
        QTRY_VERIFY(receiver.events.contains("description"));
        if (inPlace)
            QVERIFY(writeOverLeasedFile(path, tamperedVideo()));
        else
            QVERIFY(QFile::remove(path) && QFile::rename(other, path));
        parser.releaseHashing();
        QTRY_VERIFY(receiver.ended());
        QCOMPARE(receiver.events, kPublished + QStringList { verdict });
        QCOMPARE(receiver.acceptedFile.path(), path);
    }

    // The open file read anew as it is now, after another export was written over it: all the
    // run publishes is of the new bytes, and it reads the same open file, in a new state.
    void verifyingAgainPublishesOnlyTheNewBytes()
    {
        const QString path = file("again.mp4", signedExport().bytes);
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(path);
        QTRY_VERIFY(receiver.ended());
        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
        const TavroParser::OpenVideoFile opened = receiver.acceptedFile;
        const TavroParser::VerdictBasis first = receiver.basis;
        QVERIFY(first.holds(opened));
        QVERIFY(!receiver.timeline.fragments.isEmpty());

        QVERIFY(writeOverLeasedFile(
            path, signedExport(standardOptions("DEV-0002 Back yard"), Cat({ Ftyp(), Moov(), Mdat(16) })).bytes));
        QVERIFY(!first.holds(opened));
        receiver.events.clear();
        parser.verifyAgain(opened);
        QTRY_VERIFY(receiver.ended());
        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
        QVERIFY(receiver.openedFile == opened && receiver.acceptedFile == opened);
        QVERIFY(receiver.basis.holds(opened));
        QVERIFY(receiver.basis.state != first.state);
        QCOMPARE(receiver.onvifData.deviceId, QStringLiteral("DEV-0002 Back yard"));
        QVERIFY(receiver.timeline.fragments.isEmpty());
    }

    // Another file renamed over the path of a shown file changes nothing of its second check:
    // the parse, like the hash, reads the open file, not whatever its path now leads to.
    void verifyAgainReadsTheOpenFile()
    {
        const QString path = file("again.mp4", signedExport().bytes);
        const QString other = file("other.mp4", Text("not a video"));
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(path);
        QTRY_VERIFY(receiver.ended());
        QVERIFY(QFile::remove(path) && QFile::rename(other, path));

        receiver.events.clear();
        const TavroParser::OpenVideoFile opened = receiver.acceptedFile;
        parser.verifyAgain(opened);
        QTRY_VERIFY(receiver.ended());
        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
        QVERIFY(receiver.acceptedFile == opened);
    }

    // A run let go between its last test of the cancel and its next post still posts: the watcher
    // it had, deleted meanwhile, is cut off from it, and nothing reaches the owner.
    void aRunLetGoPostsToNobody()
    {
        // Many words in the device text keep the run for milliseconds where it takes the first of
        // them as the device ID, after its last test and before it posts the description.
        std::string deviceText = "DEV-0001";
        for (int word = 0; word < 300'000; ++word)
            deviceText += " x";
        const QString path = file("wordy.mp4", signedExport(standardOptions(deviceText)).bytes);
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(path);
        const QDeadlineTimer deadline(30'000);
        while (!receiver.events.contains("in progress") && !deadline.hasExpired())
            QCoreApplication::processEvents();
        QVERIFY(receiver.events.contains("in progress"));
        // By then the run takes the device ID out of the text: it reached that within 0.05 ms
        // of its status here and stayed there for 25 ms (ten times that with AddressSanitizer).
        QThread::msleep(10);
        parser.cancel();
        // The watcher goes now, while the run still reads the device text.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VideoParser::runPool().waitForDone();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(receiver.events, (QStringList { "parsing", "accepted", "timeline", "in progress" }));
    }

    // Every thread of the runs' pool has a signal stack of its own, on which the fatal path can
    // still speak when the thread's stack overflows: a signal sent to each finds itself there.
    void runThreadsHaveASignalStack()
    {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
        QSKIP("ThreadSanitizer runs a signal's handler later, on the thread's own stack");
#endif
#endif
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(file("held.mp4", signedExport().bytes), pacerlessPace(kLongHold));
        QTRY_VERIFY(receiver.events.contains("description"));

        static std::atomic<int> onSignalStack;
        static std::atomic<int> probed;
        struct sigaction probe = {};
        probe.sa_handler = [](int) {
            stack_t current = {};
            if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_ONSTACK))
                ++onSignalStack;
            ++probed;
        };
        probe.sa_flags = SA_ONSTACK | SA_RESTART;
        sigemptyset(&probe.sa_mask);
        struct sigaction previous = {};
        QVERIFY(::sigaction(SIGUSR2, &probe, &previous) == 0);
        const auto restore = qScopeGuard([&previous] { ::sigaction(SIGUSR2, &previous, nullptr); });

        // A thread is seen by its name from its birth, before its first line has run (the hash's
        // read-ahead inherits the name), and until its end, after its stack has gone: each look
        // signals the threads there are now, and a thread that has none for good fails them all.
        QString found;
        const auto everyThreadFindsItsStack = [&found] {
            onSignalStack = probed = 0;
            int signalled = 0;
            for (const QFileInfo& task :
                 QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            {
                QFile name(task.filePath() + "/comm");
                if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "verification"
                    && ::syscall(SYS_tgkill, ::getpid(), task.fileName().toInt(), SIGUSR2) == 0)
                    ++signalled;
            }
            const QDeadlineTimer handled(1'000);
            while (probed.load() < signalled && !handled.hasExpired())
                QThread::msleep(1);
            found = QStringLiteral("%1 of %2 threads signalled, %3 on a stack of their own")
                        .arg(probed.load())
                        .arg(signalled)
                        .arg(onSignalStack.load());
            // An answer late from the look before would count here: every count must match.
            return signalled > 0 && probed.load() == signalled && onSignalStack.load() == signalled;
        };
        QTRY_VERIFY2(everyThreadFindsItsStack(), qPrintable(found));
        parser.cancel();
    }

    // A run whose hashing waits for tokens that never come neither ends by itself nor keeps
    // cancel waiting for its limit.
    void cancelWhileHashingIsHeld()
    {
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(file("held.mp4", signedExport().bytes), pacerlessPace(kLongHold));
        QTRY_VERIFY(receiver.events.contains("description"));
        // Hashing the small file takes far less; a run that did not wait would have ended.
        QTest::qWait(100);
        QCOMPARE(receiver.events, kPublished);
        parser.cancel();
        QVERIFY(VideoParser::runPool().waitForDone(int(std::chrono::milliseconds(kLongHold).count() / 2)));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(receiver.events, kPublished);
    }

    void thePacerEndsWithTheRun_data()
    {
        QTest::addColumn<PaceEnd>("end");

        QTest::newRow("released, as once the media player has loaded the file") << PaceEnd::Released;
        QTest::newRow("canceled, as when the window closes") << PaceEnd::Canceled;
        QTest::newRow("replaced by the next file's run") << PaceEnd::NextFile;
        QTest::newRow("its parser gone") << PaceEnd::ParserGone;
    }

    // A run paced for a media player that has not loaded its file yet hashes it all the same, with
    // the tokens of its pacer on the cores that have nothing else to do; the pacer ends once the
    // run is released, canceled or replaced, or its parser goes, long before its limit.
    void thePacerEndsWithTheRun()
    {
        QFETCH(PaceEnd, end);

        // The pacer runs at idle priority: on a machine with no idle core its tokens, and its
        // end, take seconds; a pacer that outlived its run would stay for minutes, to its limit.
        constexpr int kBusyMachineMs = 60000;
        QTRY_VERIFY_WITH_TIMEOUT(pacerThreads().isEmpty(), kBusyMachineMs);
        auto parser = std::make_unique<VideoParser>();
        Receiver receiver(*parser);
        parser->parse(file("paced.mp4", signedExport().bytes), std::make_shared<TavroParser::HashingPace>(kLongHold));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.ended(), kBusyMachineMs);
        QCOMPARE(receiver.events, kPublished + QStringList { "verified" });
        QCOMPARE(pacerThreads().size(), 1);

        switch (end)
        {
        case PaceEnd::Released:
            parser->releaseHashing();
            break;
        case PaceEnd::Canceled:
            parser->cancel();
            break;
        case PaceEnd::NextFile:
            parser->parse(file("next.mp4", Text("not a video")));
            break;
        case PaceEnd::ParserGone:
            parser.reset();
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(pacerThreads().isEmpty(), kBusyMachineMs);
    }

    // Closing the window or opening a newer file while a huge file's boxes are read stops the
    // parse at the next box: the run ends canceled, not with the verdict on the whole file.
    void stopDuringTheParse_data()
    {
        QTest::addColumn<bool>("newerFile");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("cancel, as when the window closes") << false << QStringList { "parsing" };
        QTest::newRow("a newer file") << true << QStringList { "parsing", "parsing", "not signed" };
    }

    void stopDuringTheParse()
    {
        QFETCH(bool, newerFile);
        QFETCH(QStringList, events);

        const Bytes huge = manyEmptyBoxes();
        const QString path = file("huge.mp4", huge);
        const QString newer = file("newer.mp4", Text("not a video"));
        VideoParser parser;
        Receiver receiver(parser);
        const MessageLog log;
        parser.parse(path);
        QTRY_VERIFY(receiver.events.contains("parsing") && readPosition(path) > 0);
        QVERIFY2(readPosition(path) < qint64(huge.size()), "the parse is still reading when it is asked to stop");

        if (newerFile)
            parser.parse(newer);
        else
            parser.cancel();
        // The runs overlap now: the newer file's lines may come first.
        QTRY_VERIFY(log.lines().contains(QStringLiteral("debug: process file canceled \"%1\"").arg(path)));
        if (newerFile)
            QTRY_VERIFY(receiver.ended());
        parser.cancel();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(receiver.events, events);
    }

    // A time-zone table of millions of entries takes a moment to parse and seconds to read: a
    // cancel as soon as the file is accepted ends the run within the table.
    void stopDuringTheExtraction()
    {
        constexpr std::size_t kEntries = std::size_t { 2 } << 20;
        Bytes table(kEntries * 16);
        const auto put = [&table](std::size_t at, uint64_t value) {
            for (std::size_t byte = 0; byte < 8; ++byte)
                table[at + byte] = uint8_t(value >> (56 - 8 * byte));
        };
        for (std::size_t entry = 0; entry < kEntries; ++entry)
        {
            put(16 * entry, 1700000000000 + entry);
            put(16 * entry + 8, 3600000);
        }
        const QString path =
            file("zones.mp4", Cat({ Ftyp(), SignedExport::uuidBox(SignedExport::kTimeZoneUuid, table) }));
        VideoParser parser;
        Receiver receiver(parser);
        const MessageLog log;
        connect(&parser, &VideoParser::boxTreeAccepted, this, [&] { parser.cancel(); });
        parser.parse(path);
        QTRY_VERIFY_WITH_TIMEOUT(receiver.events.contains("accepted"), 60000);
        // The run let go ends on its own.
        QVERIFY(VideoParser::runPool().waitForDone(60000));
        QCOMPARE(log.lines().value(log.lines().size() - 1),
                 QStringLiteral("debug: process file canceled \"%1\"").arg(path));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(receiver.events, (QStringList { "parsing", "accepted" }));
    }

    void cancelDropsWhatTheRunProduced()
    {
        VideoParser parser;
        Receiver receiver(parser);
        parser.parse(file("signed.mp4", signedExport().bytes));
        VideoParser::runPool().waitForDone();
        parser.cancel();
        QCoreApplication::sendPostedEvents();
        QVERIFY(receiver.events.isEmpty());
    }
};

QTEST_GUILESS_MAIN(VideoParserTest)
#include "tst_videoparser.moc"
