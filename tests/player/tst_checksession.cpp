// The check of the open file on its own, without a media player: real signed exports from the
// fixture builder, read and verified by the session's real parser.
#include "MediaFixture.h"
#include <AnotherOwnersFile.h>
#include <BytesNamedFiles.h>
#include <SharedMapping.h>

#include <player/CheckSession.h>
#include <player/StartupVerification.h>
#include <videoparser/FileNames.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Vestiq::CheckSession;
using Vestiq::VerificationStatusClass;
using VerificationStatuses = QList<VerificationStatusClass::VerificationStatus>;

namespace
{
    constexpr int kRunTimeout = 20000;

    // Everything the session says, in order.
    struct SessionLog
    {
        explicit SessionLog(CheckSession& session)
        {
            QObject::connect(&session, &CheckSession::verificationStatusChanged, &context,
                             [this](VerificationStatusClass::VerificationStatus status) { statuses << status; });
            QObject::connect(&session, &CheckSession::fileAccepted, &context, [this] { ++accepted; });
            QObject::connect(&session, &CheckSession::withoutVerdict, &context,
                             [this](bool playable) { withoutVerdict << playable; });
            QObject::connect(&session, &CheckSession::reading, &context, [this] { ++readings; });
            QObject::connect(&session, &CheckSession::verdictWithdrawn, &context, [this] { ++withdrawn; });
            QObject::connect(&session, &CheckSession::readingAgain, &context, [this] { ++readingsAgain; });
        }

        QObject context;
        VerificationStatuses statuses;
        QList<bool> withoutVerdict;
        int accepted = 0;
        int readings = 0;
        int withdrawn = 0;
        int readingsAgain = 0;
    };

    // Hashing waits for no media player here.
    constexpr std::chrono::milliseconds kNoHold { 0 };

    bool copyFixture(const QString& fixture, const QString& path)
    {
        QFile::remove(path);
        return QFile::copy(fixturePath(fixture), path);
    }

    // What the system says of the file at `path` now.
    std::optional<TavroParser::FileState> stateOf(const QString& path)
    {
        struct stat status = {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0)
            return std::nullopt;
        constexpr qint64 kNsPerSecond = 1000000000;
        return TavroParser::FileState { status.st_dev, status.st_ino, status.st_size,
                                        status.st_mtim.tv_sec * kNsPerSecond + status.st_mtim.tv_nsec,
                                        status.st_ctim.tv_sec * kNsPerSecond + status.st_ctim.tv_nsec };
    }

    // The file's pages leave the page cache, so that its next read shows what lies beneath: how a
    // write into a loop mount's image reaches the file above. Nothing elsewhere.
    void dropCachedPages(const QString& path)
    {
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return;
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
        ::close(descriptor);
    }
}

class CheckSessionTest : public QObject
{
    Q_OBJECT

private slots:
    void checksFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<VerificationStatuses>("statuses");
        // Whether its boxes go to the media player; what withoutVerdict says, if it comes.
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<bool>>("withoutVerdict");

        using V = VerificationStatusClass;
        QTest::newRow("a signed export is verified, its boxes accepted")
            << fixturePath("signed_h264") << VerificationStatuses { V::Parsing, V::InProgress, V::Verified } << true
            << QList<bool> {};
        QTest::newRow("a changed byte is tampered, its boxes accepted")
            << fixturePath("tampered_signed_byte") << VerificationStatuses { V::Parsing, V::InProgress, V::Tampered }
            << true << QList<bool> {};
        QTest::newRow("a plain clip is not signed, and may play")
            << fixturePath("h264") << VerificationStatuses { V::Parsing, V::InProgress, V::NotSigned } << true
            << QList<bool> { true };
        QTest::newRow("a clip whose boxes are refused is not signed, and none of it plays")
            << fixturePath("hostile_udta_clip") << VerificationStatuses { V::Parsing, V::NotSigned } << false
            << QList<bool> { false };
    }

    // The statuses in order, the file accepted for playing or not, and a record for each verdict
    // that is complete once all the bytes are hashed.
    void checksFiles()
    {
        QFETCH(QString, file);
        QFETCH(VerificationStatuses, statuses);
        QFETCH(bool, accepted);
        QFETCH(QList<bool>, withoutVerdict);

        CheckSession session(kNoHold);
        SessionLog log(session);
        QSignalSpy accepts(&session, &CheckSession::fileAccepted);
        session.open(QFile::encodeName(file));
        QCOMPARE(log.readings, 1);
        // Every run that ends records its outcome, the digest of all the bytes last.
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(log.statuses, statuses);
        QCOMPARE(log.accepted, accepted ? 1 : 0);
        QCOMPARE(log.withoutVerdict, withoutVerdict);
        QCOMPARE(session.stage(), accepted ? CheckSession::Stage::Accepted : CheckSession::Stage::Opening);
        if (accepted)
            QCOMPARE(accepts.first().first().value<TavroParser::OpenVideoFile>().path(), file);
        QVERIFY(session.record());
        QCOMPARE(session.record()->verdict == TavroParser::kVerified,
                 statuses.last() == VerificationStatusClass::Verified);
        QCOMPARE(session.record()->verdict == TavroParser::kTampered,
                 statuses.last() == VerificationStatusClass::Tampered);
    }

    // A source that is no local file, which gives no path, is refused at once: nothing is read,
    // nothing may play.
    void refusesWhatIsNoLocalFile()
    {
        CheckSession session(kNoHold);
        session.open(QFile::encodeName(fixturePath("signed_h264")));
        QTRY_COMPARE_WITH_TIMEOUT(session.verificationStatus(), VerificationStatusClass::Verified, kRunTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        SessionLog log(session);
        QSignalSpy records(&session, &CheckSession::recordChanged);

        QTest::ignoreMessage(QtWarningMsg, "Failed to parse, path is empty");
        session.open({});

        QCOMPARE(log.statuses,
                 VerificationStatuses({ VerificationStatusClass::Idle, VerificationStatusClass::NotSigned }));
        QCOMPARE(log.withoutVerdict, QList<bool> { false });
        QCOMPARE(log.readings, 0);
        // The verified file's record went with its verdict.
        QCOMPARE(records.count(), 1);
        QVERIFY(!session.record());
        QTest::qWait(300);
        QCOMPARE(log.statuses.size(), 2);
    }

    void saysWhyAPathCannotBeRead_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<TavroParser::VerificationReason>("reason");
        QTest::addColumn<QString>("detail");

        using Reason = TavroParser::VerificationReason;
        QTest::newRow("a path that names nothing cannot be opened")
            << QByteArray("gone.mp4") << Reason::CannotOpen << qt_error_string(ENOENT);
        QTest::newRow("nor one that is not UTF-8, whose bytes the record keeps")
            << QByteArray("gone\xff.mp4") << Reason::CannotOpen << qt_error_string(ENOENT);
        QTest::newRow("a path through a file, as if it were a folder, cannot be opened")
            << QByteArray("plain.mp4/inside.mp4") << Reason::CannotOpen << qt_error_string(ENOTDIR);
        QTest::newRow("a folder is no regular file")
            << QByteArray("folder.mp4") << Reason::NotRegularFile << QStringLiteral("a folder");
    }

    // A local path that cannot be read as a file is read by a run all the same, as --verify reads
    // it: the record names it by its bytes and says why, and nothing of it may play.
    void saysWhyAPathCannotBeRead()
    {
        QFETCH(QByteArray, name);
        QFETCH(TavroParser::VerificationReason, reason);
        QFETCH(QString, detail);

        const QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.mp4"));
        QVERIFY(copyFixture("h264", dir.filePath("plain.mp4")));
        const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
        CheckSession session(kNoHold);
        SessionLog log(session);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to parse file .* reason: "));
        session.open(path);

        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        using V = VerificationStatusClass;
        QCOMPARE(log.statuses, VerificationStatuses({ V::Parsing, V::ReadFailed }));
        QCOMPARE(log.withoutVerdict, QList<bool> { false });
        QCOMPARE(log.accepted, 0);
        const TavroParser::VerificationRecord& record = *session.record();
        QCOMPARE(record.verdict, TavroParser::kReadFailed);
        QCOMPARE(record.reason, reason);
        QCOMPARE(record.detail, detail);
        QCOMPARE(record.file.bytes(), path);
        QCOMPARE(record.file.name, TavroParser::nameFromBytes(path));
    }

    // A signed export whose name is not UTF-8 is opened by its bytes and verified; its record names
    // it as --verify does, by the bytes, also once it has changed and been read anew.
    void aNameThatIsNotUtf8NamesItsFile()
    {
        const QTemporaryDir dir;
        const CopyNamedByBytes file(fixturePath("signed_h264"), QFile::encodeName(dir.path()) + "/bad\xff.mp4");
        QVERIFY(file.made());
        CheckSession session(kNoHold);
        QSignalSpy accepts(&session, &CheckSession::fileAccepted);
        session.open(file.path());
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(session.verificationStatus(), VerificationStatusClass::Verified);
        QCOMPARE(accepts.count(), 1);
        QCOMPARE(accepts.first().first().value<TavroParser::OpenVideoFile>().pathBytes(), file.path());
        QCOMPARE(session.record()->file.nameBytes, file.path());
        QCOMPARE(session.record()->file.name, TavroParser::nameFromBytes(file.path()));

        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^The open file .* was written to"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Verifying the open file .* again"));
        QVERIFY(copyToBytes(fixturePath("tampered_signed_byte"), file.path()));
        QTRY_COMPARE_WITH_TIMEOUT(session.verificationStatus(), VerificationStatusClass::Tampered, kRunTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(session.record()->file.nameBytes, file.path());
        QCOMPARE(session.record()->file.name, TavroParser::nameFromBytes(file.path()));
    }

    // The file itself written to after its verdict: the verdict and its record go at once, the
    // same open file is read anew once it has stopped changing, on the screen it is on (no
    // "parsing"), and its new bytes are accepted and verified.
    void aFileChangedWhileShownIsWithdrawnAndReadAgain()
    {
        using V = VerificationStatusClass;
        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(copyFixture("signed_h264", path));
        CheckSession session(kNoHold);
        SessionLog log(session);
        session.open(QFile::encodeName(path));
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(log.statuses.last(), V::Verified);
        log.statuses.clear();
        log.accepted = 0;

        QTest::ignoreMessage(QtInfoMsg,
                             qPrintable(QStringLiteral("The open file \"%1\" was written to, cut short or opened "
                                                       "for writing: it is verified again once it stops changing")
                                            .arg(path)));
        QTest::ignoreMessage(
            QtInfoMsg,
            qPrintable(QStringLiteral("Verifying the open file \"%1\" again: it has stopped changing").arg(path)));
        QFile tampered(fixturePath("tampered_signed_byte"));
        QFile file(path);
        QVERIFY(tampered.open(QIODevice::ReadOnly) && file.open(QIODevice::ReadWrite));
        QVERIFY(file.write(tampered.readAll()) == tampered.size());
        file.close();

        QTRY_COMPARE(log.withdrawn, 1);
        QCOMPARE(log.statuses, VerificationStatuses { V::InProgress });
        QCOMPARE(session.stage(), CheckSession::Stage::ReadingAgain);
        QVERIFY(!session.record());
        QCOMPARE(log.readingsAgain, 0);
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(log.readingsAgain, 1);
        QCOMPARE(log.statuses, VerificationStatuses({ V::InProgress, V::Tampered }));
        QCOMPARE(log.accepted, 1);
        QCOMPARE(session.stage(), CheckSession::Stage::AcceptedAgain);
        QCOMPARE(session.record()->verdict, TavroParser::kTampered);
        // A new file starts from nothing.
        session.open(QFile::encodeName(fixturePath("signed_h264")));
        QCOMPARE(session.stage(), CheckSession::Stage::Opening);
    }

    void takesThePendingStartupRun_data()
    {
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<VerificationStatusClass::VerificationStatus>("verdict");

        // The start-up run opened the genuine export before another file was put in its path:
        // its verdict holds for the open file, where a run of the session's own would read the
        // other file.
        QTest::newRow("the file the run was started for: its run's verdict")
            << true << VerificationStatusClass::Verified;
        QTest::newRow("another file first: the run is let go, the file read by the session")
            << false << VerificationStatusClass::Tampered;
    }

    // The run that start-up began waits for the first file given to a session, without anyone
    // handing it over; once asked for, it is pending no more.
    void takesThePendingStartupRun()
    {
        QFETCH(bool, sameFile);
        QFETCH(VerificationStatusClass::VerificationStatus, verdict);

        const QTemporaryDir dir;
        const QString path = dir.filePath("startup.mp4");
        QVERIFY(copyFixture("signed_h264", path));
        const Vestiq::StartupVerification startup(QUrl::fromLocalFile(path), kNoHold);
        TavroParser::VideoParser::runPool().waitForDone();
        QVERIFY(copyFixture("tampered_signed_byte", path));

        CheckSession session(kNoHold);
        SessionLog log(session);
        session.open(QFile::encodeName(sameFile ? path : fixturePath("tampered_signed_byte")));
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(log.statuses.last(), verdict);
        QCOMPARE(log.accepted, 1);
        TavroParser::VideoParser other;
        QVERIFY(!Vestiq::StartupVerification::handOverPending(other, QFile::encodeName(path)));
    }

    void whatTheWatchSeesIsInTheRecord_data()
    {
        QTest::addColumn<bool>("anotherOwners");
        QTest::newRow("its owner's file on this machine's disk: watched, nothing compared") << false;
        // No lease: a program of the owner's that holds it open for writing cannot be seen.
        QTest::newRow("another owner's file: not watched, its bytes compared before a verdict is written down") << true;
    }

    // The record says what watches the file, and whoever writes its verdict down waits for the
    // bytes to be compared only where the watch does not see every change.
    void whatTheWatchSeesIsInTheRecord()
    {
        QFETCH(bool, anotherOwners);
        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(copyFixture("signed_h264", path));
        const Vestiq::Platform::FileStorage storage = Vestiq::Platform::storageOf(QFile::encodeName(path));
        if (!storage.datesMappedWrites() || storage.device != Vestiq::Platform::FileStorage::Device::BackedByNoFile)
            QSKIP("The temporary folder is not on a disk whose file system dates every mapped write.");
        if (anotherOwners)
        {
            // The runs take their leases on threads of their own, which all hold root's CAP_LEASE.
            if (mayLeaseAnyFile())
                QSKIP("This process may take a lease on any file: tst_checksession_without_cap_lease runs this.");
            if (::chown(QFile::encodeName(path).constData(), 65534, 65534) != 0)
                QSKIP("Only root can give a file away.");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be had: Permission denied"));
        }
        CheckSession session(kNoHold);
        session.open(QFile::encodeName(path));
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);

        const std::optional<TavroParser::VerificationRecord::Watch>& watch = session.record()->watch;
        QVERIFY(watch);
        QVERIFY(watch->afterCheck);
        QCOMPARE(watch->leaseHeld, !anotherOwners);
        QCOMPARE(watch->leaseError, anotherOwners ? qt_error_string(EACCES) : QString());
        QCOMPARE(watch->storage, storage);
        using Gap = TavroParser::VerificationRecord::Watch::Gap;
        QCOMPARE(watch->gaps(), anotherOwners ? QList<Gap> { Gap::NoLease } : QList<Gap> {});
        QCOMPARE(watch->bytesComparedAgain(), anotherOwners);
        std::optional<bool> stands;
        session.confirmVerdict(std::chrono::seconds(10), [&stands](bool holds) { stands = holds; });
        QCOMPARE(session.confirming(), anotherOwners);
        QTRY_VERIFY_WITH_TIMEOUT(stands.has_value(), kRunTimeout);
        QCOMPARE(*stands, true);
    }

    // The bytes of a file that only they can vouch for cannot be read again (its disk fails them,
    // here by its new name, which the read-fault shim fails): that vouches for nothing, so the
    // verdict goes as for bytes that differ, and the file read anew gets none.
    void aComparisonThatCannotReadWithdrawsTheVerdict()
    {
        if (!::dlsym(RTLD_DEFAULT, "read_fault_stalled_reads"))
            QSKIP("Needs the read-fault shim preloaded.");
        // tmpfs dates no mapped write after the first: its files are compared whoever owns them,
        // and a rename moves no date that counts while a lease is held.
        QTemporaryDir dir(QStringLiteral("/dev/shm/zelvar-XXXXXX"));
        if (!dir.isValid())
            QSKIP("No /dev/shm here.");
        const QString path = dir.filePath("export.mp4");
        QVERIFY(copyFixture("signed_h264", path));
        CheckSession session(kNoHold);
        SessionLog log(session);
        session.open(QFile::encodeName(path));
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(session.verificationStatus(), VerificationStatusClass::Verified);
        if (!session.record()->watch->bytesComparedAgain())
            QSKIP("/dev/shm is watched here.");

        QVERIFY(QFile::rename(path, dir.filePath("export.fault-eio@0.mp4")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("could not be read again to compare its bytes$"));
        std::optional<bool> stands;
        session.confirmVerdict(std::chrono::seconds(10), [&stands](bool holds) { stands = holds; });
        QTRY_VERIFY_WITH_TIMEOUT(stands.has_value(), kRunTimeout);
        QCOMPARE(*stands, false);
        QCOMPARE(log.withdrawn, 1);
        QVERIFY(!session.record());
        QTRY_COMPARE_WITH_TIMEOUT(session.verificationStatus(), VerificationStatusClass::ReadFailed, kRunTimeout);
        QCOMPARE(log.withoutVerdict, QList<bool> { false });
    }

    // A program holds the file mapped for writing while it is read: its verdict is held back, and
    // so is that verdict's record, which Details and the report would show; once the program lets
    // go, the file read anew gets both.
    void aVerdictHeldBackKeepsItsRecordBack()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath("export.mp4");
        QVERIFY(copyFixture("signed_h264", path));
        std::optional<SharedMapping> writer(path);
        QVERIFY(writer->isMapped());
        writer->write(100, writer->at(100));
        CheckSession session(kNoHold);
        SessionLog log(session);
        QSignalSpy records(&session, &CheckSession::recordChanged);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("was held open for writing while it was read"));
        session.open(QFile::encodeName(path));
        QTRY_COMPARE_WITH_TIMEOUT(log.withdrawn, 1, kRunTimeout);
        // Long enough for the run's record to have come, had it not been let go with its verdict.
        QTest::qWait(2000);
        QVERIFY(!log.statuses.contains(VerificationStatusClass::Verified));
        QCOMPARE(records.count(), 0);
        QVERIFY(!session.record());

        writer.reset();
        QTRY_VERIFY_WITH_TIMEOUT(session.recordComplete(), kRunTimeout);
        QCOMPARE(session.verificationStatus(), VerificationStatusClass::Verified);
        QCOMPARE(session.record()->verdict, TavroParser::kVerified);
    }

    // An export whose changes the watch cannot all see (on_unwatched_file_system.sh): another
    // owner's on tmpfs or ramfs, one in the upper layer of an overlayfs written past the overlay,
    // one on an image mounted through a loop device and written beneath it. A write through a
    // shared mapping shows no sign; only its bytes, read again before a verdict is written down and
    // while it is shown, withdraw the verdict, and the file read anew is tampered.
    void bytesOfAnUnwatchedFileAreComparedAgain_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("before a screenshot or a report is written") << true;
        QTest::newRow("while the verdict is shown") << false;
    }

    void bytesOfAnUnwatchedFileAreComparedAgain()
    {
        QFETCH(bool, asked);
        const QString shown = qEnvironmentVariable("ZELVAR_UNWATCHED_EXPORT");
        if (shown.isEmpty())
            QSKIP("Needs a file system of its own: on_unwatched_file_system.sh runs it");
        const QString kind = qEnvironmentVariable("ZELVAR_UNWATCHED_KIND");
        const QString written = qEnvironmentVariable("ZELVAR_UNWATCHED_WRITTEN");
        const qint64 writtenAt = qEnvironmentVariable("ZELVAR_UNWATCHED_WRITTEN_AT").toLongLong();
        // Another owner's files, where no lease can be had.
        const bool shared = kind == QLatin1String("tmpfs") || kind == QLatin1String("ramfs");
        using V = VerificationStatusClass;
        using Gap = TavroParser::VerificationRecord::Watch::Gap;
        const QMap<QString, std::pair<QString, QList<Gap>>> expected {
            { "tmpfs", { "tmpfs", { Gap::NoLease, Gap::FileSystem } } },
            { "ramfs", { "ramfs", { Gap::NoLease, Gap::FileSystem } } },
            { "overlay", { "overlay", { Gap::FileSystem } } },
            { "loop", { "ext4", { Gap::FileBackedDevice } } },
        };

        // The writer maps its file, and writes a page, before the export is read: its page is
        // writable from then on, and the next write to it makes no fault, and so no date. Its
        // first write may date the file (the system dates the fault that makes a page writable,
        // where it does), which only moves the state that the check then starts from.
        const qint64 offset = writtenAt + QFileInfo(shown).size() / 2;
        SharedMapping writer(written);
        QVERIFY(writer.isMapped());
        const char original = writer.at(offset);
        writer.write(offset, original);
        dropCachedPages(shown);

        std::optional<CheckSession> session;
        session.emplace(kNoHold);
        // Once a minute is too long to wait for here.
        session->setComparisonInterval(asked ? std::chrono::hours(1) : std::chrono::milliseconds(500));
        SessionLog log(*session);
        session->open(QFile::encodeName(shown));
        QTRY_VERIFY_WITH_TIMEOUT(session->recordComplete(), kRunTimeout);
        QCOMPARE(session->verificationStatus(), V::Verified);
        const TavroParser::VerificationRecord record = *session->record();
        QVERIFY(record.watch);
        QVERIFY(record.watch->afterCheck);
        QCOMPARE(record.watch->leaseHeld, !shared);
        QCOMPARE(record.watch->leaseError, shared ? qt_error_string(EACCES) : QString());
        QCOMPARE(record.watch->storage.fileSystem, expected.value(kind).first);
        QCOMPARE(record.watch->gaps(), expected.value(kind).second);
        if (kind == QLatin1String("loop"))
            QCOMPARE(record.watch->storage.backingFile, written);
        QVERIFY(record.watch->bytesComparedAgain());

        // Unchanged bytes vouch for the verdict, once they have been read again.
        std::optional<bool> stands;
        if (asked)
        {
            session->confirmVerdict(std::chrono::seconds(10), [&stands](bool holds) { stands = holds; });
            QVERIFY(session->confirming());
            QTRY_VERIFY_WITH_TIMEOUT(stands.has_value(), kRunTimeout);
            QCOMPARE(*stands, true);
            QVERIFY(!session->confirming());
        }

        log.statuses.clear();

        // A byte of the picture, which the signature covers. ramfs dates such a write now and then
        // all the same (its pages are made writable anew): the file's state shows it then.
        const std::optional<TavroParser::FileState> before = stateOf(shown);
        writer.write(offset, char(original ^ 0x5a));
        dropCachedPages(shown);
        const bool dated = !TavroParser::sameBytes(before, stateOf(shown), false);
        QVERIFY2(!dated || kind == QLatin1String("ramfs"), "the write was dated");
        if (asked && !dated)
        {
            // The file's state, compared every second, and the lease show nothing.
            QTest::qWait(2500);
            QCOMPARE(log.withdrawn, 0);
            QCOMPARE(session->verificationStatus(), V::Verified);
            stands.reset();
            session->confirmVerdict(std::chrono::seconds(10), [&stands](bool holds) { stands = holds; });
            QTRY_VERIFY_WITH_TIMEOUT(stands.has_value(), kRunTimeout);
            QCOMPARE(*stands, false);
        }
        QTRY_COMPARE_WITH_TIMEOUT(log.withdrawn, 1, kRunTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session->verificationStatus(), V::Tampered, kRunTimeout);
        QCOMPARE(log.statuses.first(), V::InProgress);
        QVERIFY(!log.statuses.contains(V::Verified));

        // The next row starts from the signed bytes.
        session.reset();
        writer.write(offset, original);
        dropCachedPages(shown);
    }

    // A start-up run that goes before any session asked for it leaves nothing pending.
    void aStartupRunThatGoesIsNoLongerPending()
    {
        const QString path = fixturePath("signed_h264");
        std::optional<Vestiq::StartupVerification> startup;
        startup.emplace(QUrl::fromLocalFile(path), kNoHold);
        startup.reset();
        TavroParser::VideoParser parser;
        QVERIFY(!Vestiq::StartupVerification::handOverPending(parser, QFile::encodeName(path)));
    }
};

QTEST_GUILESS_MAIN(CheckSessionTest)
#include "tst_checksession.moc"
