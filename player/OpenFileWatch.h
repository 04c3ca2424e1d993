#pragma once

#include <videoparser/OpenVideoFile.h>
#include <videoparser/VerdictBasis.h>
#include <videoparser/VerificationRecord.h>

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

class QSocketNotifier;

namespace Vestiq
{
    // Tells whether the open file is still as a run read it, when it changes, and when it has
    // then stopped changing. It watches the open file, not its path: another file renamed over
    // the path, or the path deleted, is no change of what is shown.
    //
    // Three signs, each for what the others miss. inotify answers at once for a write or a cut
    // made on this machine. The file's read lease breaks the moment anyone opens it for writing
    // or cuts it, and is refused while anyone can write to it: the only sign of writes through a
    // shared mapping, which raise no inotify event and date the file only when they dirty a clean
    // page. The file's state, compared every second, shows what is left when there is no watch
    // (the user's watches used up) or no lease (a file of another owner, a network file system).
    // Where no lease is held, the file system does not date every write through a mapping, or a
    // file backs the device beneath, some change shows none of these signs (coverage() says
    // which): only the file's bytes, read again by whoever shows its verdict, can show it.
    //
    // Threads: lives and signals on its own thread (the GUI thread); it reads no file.
    class OpenFileWatch : public QObject
    {
        Q_OBJECT

    public:
        enum class Change
        {
            // Written to, cut short or opened for writing: whichever sign came first.
            Written,
            // Held open for writing while it was read: no lease could be had.
            HeldOpenForWriting,
        };
        Q_ENUM(Change)

        explicit OpenFileWatch(std::chrono::milliseconds quietTime, QObject* parent = nullptr);
        ~OpenFileWatch() override;

        // Watches this file from now on, against the basis of what a run reads of it, or nothing
        // when it is not open. Another file watched before is forgotten, with any change of it not
        // yet settled; the same file keeps its watch and takes the new basis.
        void watch(const TavroParser::OpenVideoFile& file, const TavroParser::VerdictBasis& basis);
        // Whether what the run read holds for the file still: no change is under way and the
        // bytes are unchanged; for a verdict on them, also nobody held the file open for writing
        // when it was read. What fails counts as a change seen now. True without a file.
        bool vouches(bool forAVerdict);
        // How the file is watched now: which of the signs can show a change, and which cannot.
        TavroParser::VerificationRecord::Watch coverage() const;
        // Not every change of the file shows (VerificationRecord::Watch): only reading its bytes
        // again can show what the others miss. Where this holds, whoever shows a verdict on the
        // file reports a difference it finds through seenElsewhere().
        bool needsComparison() const { return m_file.isOpen() && coverage().bytesComparedAgain(); }
        // A change that none of the signs showed: the file's bytes, read again, differ.
        void seenElsewhere() { seen(Change::Written); }

    signals:
        // The first change after the file was quiet.
        void changing(Vestiq::OpenFileWatch::Change change);
        // No change for the quiet time since the last one, and nobody holds the file open for
        // writing any more.
        void settled();
        // The quiet time has passed, but somebody holds the file open for writing: it waits for
        // them to let go. Once per wait.
        void writerHolds();

    private:
        enum class Mode
        {
            Quiet,
            Changing,
            WaitingForWriter,
        };

        void takeEvents();
        void takeLeaseBreaks();
        void compare();
        void seen(Change change);
        void quietened();

        TavroParser::OpenVideoFile m_file;
        TavroParser::VerdictBasis m_basis;
        // The lease the file is known to hold: the basis's, or the one taken once the file was
        // quiet. Its break is a change.
        Platform::ReadLeases::Lease m_lease;
        // The state at the last look.
        std::optional<TavroParser::FileState> m_seen;
        Mode m_mode = Mode::Quiet;
        // Where the watched file is stored: what its file system and the device beneath let be seen.
        Platform::FileStorage m_storage;
        int m_inotify = -1;
        int m_watch = -1;
        QSocketNotifier* m_events = nullptr;
        QTimer m_quiet;
        QTimer m_compare;
    };
}
