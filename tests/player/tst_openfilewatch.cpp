#include <AnotherOwnersFile.h>
#include <ScratchFiles.h>
#include <SharedMapping.h>

#include <player/OpenFileWatch.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using TavroParser::OpenVideoFile;
using TavroParser::VerdictBasis;
using Vestiq::OpenFileWatch;

namespace
{
    constexpr std::chrono::milliseconds kQuietTime { 300 };
    // The state is compared once a second; the rest answers at once.
    constexpr int kSeenWithin = 3000;

    // Run by the test without inotify watches (without_inotify_watches.sh): every watch says once
    // that it has none.
    bool withoutInotify() { return qEnvironmentVariableIsSet("ZELVAR_WITHOUT_INOTIFY"); }

    // A file read as a run reads it, and watched against that reading from then on; given to
    // another owner before it is read, where the test can, so that it holds no lease.
    struct Watched
    {
        explicit Watched(const QString& path, bool givenAway = false) : file(OpenVideoFile::open(path))
        {
            if (givenAway)
            {
                anotherOwner.emplace(path);
                if (!anotherOwner->made)
                    return;
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be had: Permission denied"));
            }
            if (withoutInotify())
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be watched with inotify"));
            watch.watch(file, VerdictBasis::take(file));
        }

        OpenVideoFile file;
        std::optional<AnotherOwnersFile> anotherOwner;
        OpenFileWatch watch { kQuietTime };
        QSignalSpy changing { &watch, &OpenFileWatch::changing };
        QSignalSpy settled { &watch, &OpenFileWatch::settled };
        QSignalSpy writerHolds { &watch, &OpenFileWatch::writerHolds };
    };

    enum class Writer
    {
        WritesAtOnce,
        OpensUnwritten,
        MapsAndWrites,
        CutsShort,
        // Through a mapping, then the modification time set back to what it was: only the change
        // time, which nobody can set, still moves.
        MapsWritesAndSetsTheTimeBack,
    };
}

Q_DECLARE_METATYPE(Writer)

// The watch on the open file, with real files and real writers: each sign of a change, a writer
// that holds the file, and an earlier file's events.
class OpenFileWatchTest : public QObject
{
    Q_OBJECT

private:
    ScratchFiles m_files;

private slots:
    void writersAreSeen_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<bool>("anotherOwners");

        QTest::newRow("a byte written") << Writer::WritesAtOnce << false;
        QTest::newRow("opened for writing, left unwritten") << Writer::OpensUnwritten << false;
        QTest::newRow("mapped and written through the mapping") << Writer::MapsAndWrites << false;
        QTest::newRow("cut short") << Writer::CutsShort << false;
        // No lease: the state, compared once a second, is the one sign of a write through a
        // shared mapping, and without an inotify watch of every change.
        QTest::newRow("another owner's file, a byte written") << Writer::WritesAtOnce << true;
        QTest::newRow("another owner's file, mapped and written through the mapping") << Writer::MapsAndWrites << true;
        QTest::newRow("another owner's file, cut short") << Writer::CutsShort << true;
        QTest::newRow("another owner's file, mapped, written and its modification time set back")
            << Writer::MapsWritesAndSetsTheTimeBack << true;
    }

    // Each writer is seen as a change, once, however many signs it gives; the file settles once
    // it has been quiet for the quiet time and the writer has let go.
    void writersAreSeen()
    {
        QFETCH(Writer, writer);
        QFETCH(bool, anotherOwners);

        const QString path = m_files.next();
        Watched watched(path, anotherOwners);
        if (watched.anotherOwner && !watched.anotherOwner->made)
            QSKIP("Only root can give a file away and drop its own capability.");
        QVERIFY(watched.watch.vouches(true));
        {
            const HeldOpen writing(path, O_RDWR);
            std::optional<SharedMapping> mapping;
            if (writer == Writer::WritesAtOnce)
                QCOMPARE(::pwrite(writing.descriptor(), "y", 1, 100), 1);
            if (writer == Writer::MapsAndWrites)
            {
                mapping.emplace(path);
                mapping->write(100, 'y');
            }
            if (writer == Writer::CutsShort)
                QCOMPARE(::ftruncate(writing.descriptor(), 100), 0);
            if (writer == Writer::MapsWritesAndSetsTheTimeBack)
            {
                struct stat before = {};
                QCOMPARE(::fstat(writing.descriptor(), &before), 0);
                mapping.emplace(path);
                mapping->write(100, 'y');
                // Both times, as a copy keeps them: the system says that as an attribute, which
                // the inotify watch leaves aside, where the modification time alone is a change.
                const std::array<timespec, 2> times { before.st_atim, before.st_mtim };
                QCOMPARE(::futimens(writing.descriptor(), times.data()), 0);
            }
            QTRY_COMPARE_WITH_TIMEOUT(watched.changing.count(), 1, kSeenWithin);
            QVERIFY(!watched.watch.vouches(true));
        }
        QCOMPARE(watched.changing.first().first().value<OpenFileWatch::Change>(), OpenFileWatch::Change::Written);
        QTRY_COMPARE_WITH_TIMEOUT(watched.settled.count(), 1, kSeenWithin);
        QCOMPARE(watched.changing.count(), 1);
    }

    // Somebody holds the file mapped writable when it is read, and has written a page: no lease
    // can be had and no verdict vouched for. A later write to the same page dates nothing and
    // raises no event; the file settles only once the mapping is gone.
    void writerHoldingTheFile()
    {
        const QString path = m_files.next();
        std::optional<SharedMapping> mapping(path);
        QVERIFY(mapping->isMapped());
        mapping->write(100, 'y');
        Watched watched(path);
        // Nothing has changed: what claims nothing of the bytes' origin stands, a verdict not.
        QVERIFY(watched.watch.vouches(false));
        QCOMPARE(watched.changing.count(), 0);
        QCOMPARE(watched.watch.vouches(true), false);
        QCOMPARE(watched.changing.count(), 1);
        QCOMPARE(watched.changing.first().first().value<OpenFileWatch::Change>(),
                 OpenFileWatch::Change::HeldOpenForWriting);
        QTRY_VERIFY(watched.writerHolds.count() > 0);
        mapping->write(101, 'z');
        QTest::qWait(2500);
        QCOMPARE(watched.settled.count(), 0);

        mapping.reset();
        QTRY_COMPARE_WITH_TIMEOUT(watched.settled.count(), 1, kSeenWithin);
    }

    // The watch moves to another file before the events of the first one are read: they belong
    // to a watch that is gone, and change nothing of the new file.
    void eventsOfAnEarlierFileAreDropped()
    {
        const QString first = m_files.next();
        const QString second = m_files.next();
        Watched watched(first);
        {
            // Its lease breaks and it is written before the watch moves on: the break and the
            // write's event are both read after that.
            const HeldOpen writing(first, O_RDWR);
            const OpenVideoFile secondFile = OpenVideoFile::open(second);
            if (withoutInotify())
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be watched with inotify"));
            QCOMPARE(::pwrite(writing.descriptor(), "y", 1, 100), 1);
            watched.watch.watch(secondFile, VerdictBasis::take(secondFile));
            watched.file = secondFile;
        }
        QTest::qWait(1500);
        QCOMPARE(watched.changing.count(), 0);
        QVERIFY(watched.watch.vouches(true));

        const HeldOpen writing(second, O_RDWR);
        QCOMPARE(::pwrite(writing.descriptor(), "y", 1, 100), 1);
        QTRY_COMPARE_WITH_TIMEOUT(watched.changing.count(), 1, kSeenWithin);
    }
};

QTEST_GUILESS_MAIN(OpenFileWatchTest)
#include "tst_openfilewatch.moc"
