#include <AnotherOwnersFile.h>
#include <ScratchFiles.h>
#include <SharedMapping.h>

#include <platform/ReadLeases.h>
#include <videoparser/OpenVideoFile.h>
#include <videoparser/VerdictBasis.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <array>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using TavroParser::OpenVideoFile;
using TavroParser::VerdictBasis;
using Lease = Vestiq::Platform::ReadLeases::Lease;

namespace
{
    // Far less than the 45 s for which the system holds a writer while a lease holder keeps its lease.
    constexpr qint64 kPromptlyMs = 5000;

    // How another program holds or changes the file.
    enum class Writer
    {
        None,
        HeldOpenForReading,
        HeldOpenForWriting,
        MappedWritable,
    };

    enum class Change
    {
        None,
        WrittenInPlace,
        RenamedOver,
    };

    // SIGIOs that reach the handler that was in place before the first lease, as one that quits
    // the player on a sent SIGIO would be.
    volatile sig_atomic_t earlierHandlerCalls = 0;
    void earlierHandler(int) { earlierHandlerCalls = earlierHandlerCalls + 1; }

    // Whether a lease break was announced within a second; takes the notices.
    bool breakAnnounced()
    {
        pollfd notices { Vestiq::Platform::ReadLeases::breakNotices(), POLLIN, 0 };
        const bool announced = ::poll(&notices, 1, 1000) == 1;
        std::array<char, 64> drained;
        while (::read(notices.fd, drained.data(), drained.size()) > 0)
            continue;
        return announced;
    }
}

Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Lease::Outcome)

// Read leases on real files: what the system grants, refuses and breaks, how the player gives a
// broken one up, and what the basis of a run's verdict makes of them and of the file's state.
class ReadLeasesTest : public QObject
{
    Q_OBJECT

private:
    ScratchFiles m_files;

private slots:
    // The handler the player finds in place stays the course of a SIGIO that no lease sends.
    void initTestCase() { ::signal(SIGIO, earlierHandler); }

    void aLeaseIsHeldUnlessSomebodyCanWrite_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Lease::Outcome>("outcome");

        QTest::newRow("nobody else has the file: held") << Writer::None << Lease::Held;
        QTest::newRow("another reader: held") << Writer::HeldOpenForReading << Lease::Held;
        QTest::newRow("a writer holds it open: refused") << Writer::HeldOpenForWriting << Lease::WriterOpen;
        QTest::newRow("mapped writable, its descriptor closed: refused") << Writer::MappedWritable << Lease::WriterOpen;
    }

    void aLeaseIsHeldUnlessSomebodyCanWrite()
    {
        QFETCH(Writer, writer);
        QFETCH(Lease::Outcome, outcome);

        const QString path = m_files.next();
        std::optional<HeldOpen> other;
        std::optional<SharedMapping> mapping;
        if (writer == Writer::HeldOpenForReading || writer == Writer::HeldOpenForWriting)
            other.emplace(path, writer == Writer::HeldOpenForReading ? O_RDONLY : O_RDWR);
        if (writer == Writer::MappedWritable)
            mapping.emplace(path);

        const HeldOpen reader(path, O_RDONLY);
        const Lease lease = Vestiq::Platform::ReadLeases::take(reader.descriptor());
        QCOMPARE(lease.outcome, outcome);
        QCOMPARE(Vestiq::Platform::ReadLeases::unbroken(reader.descriptor(), lease), outcome == Lease::Held);

        // Once the writer has let go, the lease can be had.
        other.reset();
        mapping.reset();
        QCOMPARE(Vestiq::Platform::ReadLeases::take(reader.descriptor()).outcome, Lease::Held);
    }

    void aWriterBreaksTheLeaseAndGoesOnAtOnce_data()
    {
        QTest::addColumn<QString>("command");

        QTest::newRow("opened for writing by this process") << QString();
        QTest::newRow("opened for writing by another process, unwritten") << R"(exec 3<>"$0")";
        QTest::newRow("cut short by another process") << R"(dd if=/dev/null of="$0" bs=1 seek=100 status=none)";
        // The system refuses an open that will not wait (O_NONBLOCK, as truncate opens) while the
        // lease is being given up: once the handler has let go, a new try goes through.
        QTest::newRow("cut short by another process that will not wait, trying again")
            << R"(for try in $(seq 100); do truncate -s -1 "$0" 2>/dev/null && exit 0; sleep 0.02; done; exit 1)";
    }

    // The lease breaks, the writer goes on at once, the break is announced and counted; the
    // lease can be taken again once the writer is gone.
    void aWriterBreaksTheLeaseAndGoesOnAtOnce()
    {
        QFETCH(QString, command);

        const QString path = m_files.next();
        const HeldOpen reader(path, O_RDONLY);
        const Lease lease = Vestiq::Platform::ReadLeases::take(reader.descriptor());
        QCOMPARE(lease.outcome, Lease::Held);
        breakAnnounced();

        const sig_atomic_t earlierCalls = earlierHandlerCalls;
        QElapsedTimer writer;
        writer.start();
        if (command.isEmpty())
            QVERIFY(HeldOpen(path, O_RDWR).descriptor() >= 0);
        else
            QCOMPARE(QProcess::execute("bash", { "-c", command, path }), 0);
        QVERIFY2(writer.elapsed() < kPromptlyMs, qPrintable(QString::number(writer.elapsed())));
        QVERIFY(!Vestiq::Platform::ReadLeases::unbroken(reader.descriptor(), lease));
        QVERIFY(breakAnnounced());
        // The handler in place before, which may end the process, never takes a break.
        QCOMPARE(earlierHandlerCalls, earlierCalls);

        const Lease again = Vestiq::Platform::ReadLeases::take(reader.descriptor());
        QCOMPARE(again.outcome, Lease::Held);
        QVERIFY(again.breaks != lease.breaks);
        QVERIFY(Vestiq::Platform::ReadLeases::unbroken(reader.descriptor(), again));
    }

    // Another holder of the same open file (a descriptor duplicated from it, as a child
    // inherits one) gives the lease up: no break comes and the handler never runs, yet the lease
    // is gone, and a writer may now come unseen.
    void aLeaseLostWithoutABreakCountsAsBroken()
    {
        const QString path = m_files.next();
        const HeldOpen reader(path, O_RDONLY);
        const Lease lease = Vestiq::Platform::ReadLeases::take(reader.descriptor());
        QCOMPARE(lease.outcome, Lease::Held);
        breakAnnounced();

        const int otherHolder = ::fcntl(reader.descriptor(), F_DUPFD_CLOEXEC, 0);
        QVERIFY(otherHolder >= 0);
        QCOMPARE(::fcntl(otherHolder, F_SETLEASE, F_UNLCK), 0);
        ::close(otherHolder);
        QCOMPARE(::fcntl(reader.descriptor(), F_GETLEASE), F_UNLCK);

        QVERIFY(!breakAnnounced());
        QVERIFY(!Vestiq::Platform::ReadLeases::unbroken(reader.descriptor(), lease));
    }

    // A lease taken on a thread that has ended since, as a run's pool thread may: its break still
    // reaches the process, and the writer goes on at once.
    void breakOfALeaseTakenOnAnEndedThread()
    {
        const QString path = m_files.next();
        const HeldOpen reader(path, O_RDONLY);
        Lease lease;
        std::thread([&] { lease = Vestiq::Platform::ReadLeases::take(reader.descriptor()); }).join();
        QCOMPARE(lease.outcome, Lease::Held);

        QElapsedTimer writer;
        writer.start();
        QVERIFY(HeldOpen(path, O_RDWR).descriptor() >= 0);
        QVERIFY2(writer.elapsed() < kPromptlyMs, qPrintable(QString::number(writer.elapsed())));
        QVERIFY(!Vestiq::Platform::ReadLeases::unbroken(reader.descriptor(), lease));
    }

    // Every file read at once holds a lease, however many there are (the command line checks as
    // many together as it is asked to), and a writer breaks only the lease of the file it opens.
    void aLeaseForEveryFileReadAtOnce()
    {
        constexpr int kFiles = 150;
        std::vector<std::unique_ptr<HeldOpen>> readers;
        std::vector<Lease> leases;
        QStringList paths;
        for (int i = 0; i < kFiles; ++i)
        {
            paths << m_files.next();
            readers.push_back(std::make_unique<HeldOpen>(paths.back(), O_RDONLY));
            leases.push_back(Vestiq::Platform::ReadLeases::take(readers.back()->descriptor()));
            QVERIFY2(leases.back().outcome == Lease::Held,
                     qPrintable(QStringLiteral("file %1: %2").arg(i).arg(qt_error_string(leases.back().error))));
        }

        constexpr int kWritten = kFiles - 7;
        QVERIFY(HeldOpen(paths[kWritten], O_RDWR).descriptor() >= 0);
        for (int i = 0; i < kFiles; ++i)
            QVERIFY2(
                Vestiq::Platform::ReadLeases::unbroken(readers[std::size_t(i)]->descriptor(), leases[std::size_t(i)])
                    == (i != kWritten),
                qPrintable(QString::number(i)));
        for (const auto& reader : readers)
            Vestiq::Platform::ReadLeases::forget(reader->descriptor());
    }

    // A SIGIO that a process sends breaks no lease, and reaches the handler in place before.
    void sentSigioLeavesLeasesAlone()
    {
        const QString path = m_files.next();
        const HeldOpen reader(path, O_RDONLY);
        const Lease lease = Vestiq::Platform::ReadLeases::take(reader.descriptor());
        QCOMPARE(lease.outcome, Lease::Held);
        const sig_atomic_t before = earlierHandlerCalls;

        QCOMPARE(::kill(::getpid(), SIGIO), 0);
        QTRY_COMPARE(earlierHandlerCalls, before + 1);
        QVERIFY(Vestiq::Platform::ReadLeases::unbroken(reader.descriptor(), lease));
    }

    // Without the capability, root gets no lease on a file of another owner; the log says so
    // once for the open file, however often it is read.
    void noLeaseOnAnotherOwnersFile()
    {
        const QString path = m_files.next();
        const OpenVideoFile opened = OpenVideoFile::open(path);
        const AnotherOwnersFile givenAway(path);
        if (!givenAway.made)
            QSKIP("Only root can give a file away and drop its own capability.");

        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("A read lease on \"%1\" cannot be had: Permission denied - a "
                                                       "program holding it open for writing cannot be seen")
                                            .arg(path)));
        const Lease lease = opened.takeReadLease();
        QCOMPARE(lease.outcome, Lease::Unavailable);
        QCOMPARE(lease.error, EACCES);
        QCOMPARE(opened.takeReadLease().outcome, Lease::Unavailable);
    }

    void theBasisHoldsWhileNothingCanHaveChanged_data()
    {
        QTest::addColumn<bool>("leasable");
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("unchanged");
        QTest::addColumn<bool>("holds");

        QTest::newRow("leased, nothing changed: holds") << true << Writer::None << Change::None << true << true;
        QTest::newRow("leased, written in place: no longer")
            << true << Writer::None << Change::WrittenInPlace << false << false;
        // The change time moves when the path is unlinked; with the lease, no writer can have been.
        QTest::newRow("leased, another file renamed over the path: holds, the open file is as it was")
            << true << Writer::None << Change::RenamedOver << true << true;
        QTest::newRow("held open for writing when read, unchanged: no verdict holds")
            << true << Writer::HeldOpenForWriting << Change::None << true << false;
        QTest::newRow("mapped writable when read, unchanged: no verdict holds")
            << true << Writer::MappedWritable << Change::None << true << false;
        QTest::newRow("no lease to be had, nothing changed: holds")
            << false << Writer::None << Change::None << true << true;
        QTest::newRow("no lease to be had, written in place: no longer")
            << false << Writer::None << Change::WrittenInPlace << false << false;
        QTest::newRow("no lease to be had, another file renamed over the path: no longer, its change time moved")
            << false << Writer::None << Change::RenamedOver << false << false;
    }

    // The basis of what a run reads: taken before the first read, it holds while the bytes can
    // have changed in no way the system tells of.
    void theBasisHoldsWhileNothingCanHaveChanged()
    {
        QFETCH(bool, leasable);
        QFETCH(Writer, writer);
        QFETCH(Change, change);
        QFETCH(bool, unchanged);
        QFETCH(bool, holds);

        const QString path = m_files.next();
        const OpenVideoFile opened = OpenVideoFile::open(path);
        std::optional<AnotherOwnersFile> givenAway;
        if (!leasable)
        {
            givenAway.emplace(path);
            if (!givenAway->made)
                QSKIP("Only root can give a file away and drop its own capability.");
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be had: Permission denied"));
        }
        std::optional<HeldOpen> heldOpen;
        std::optional<SharedMapping> mapping;
        if (writer == Writer::HeldOpenForWriting)
            heldOpen.emplace(path, O_RDWR);
        if (writer == Writer::MappedWritable)
            mapping.emplace(path);

        const VerdictBasis basis = VerdictBasis::take(opened);
        QCOMPARE(basis.lease.outcome,
                 leasable && writer == Writer::None ? Lease::Held
                     : leasable                     ? Lease::WriterOpen
                                                    : Lease::Unavailable);
        QVERIFY(basis.state.has_value());
        QTest::qSleep(20);
        if (change == Change::WrittenInPlace)
        {
            const HeldOpen writing(path, O_WRONLY);
            QCOMPARE(::pwrite(writing.descriptor(), "y", 1, 100), 1);
        }
        if (change == Change::RenamedOver)
        {
            const QString other = m_files.path("other.mp4");
            QVERIFY(QFile::copy(path, other));
            QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
        }
        QCOMPARE(basis.unchanged(opened), unchanged);
        QCOMPARE(basis.holds(opened), holds);
    }
};

QTEST_GUILESS_MAIN(ReadLeasesTest)
#include "tst_readleases.moc"
