#pragma once

#include <videoparser/VideoParser.h>

#include <QObject>
#include <QUrl>

#include <chrono>

namespace Vestiq
{
    // The file given on the command line is parsed and hashed from the moment the program starts,
    // while the interface loads. Until the media player has loaded the file its hashing takes, as
    // a run of the player's own does, only the cores that nothing else wants (HashingPace):
    // hashing at full pace from the start shared the cores with the interface and the media back
    // end and made the first frame come later, and waiting for the media player made the verdict
    // come as much later as the back end took to load the file. A run started here waits, pending,
    // for the first file that a check session is given (CheckSession::open): when that file is
    // the run's, the session takes the run over, so that one run gives the file its one verdict,
    // and releases its hashing; when it is anything else, the run is let go.
    //
    // Threads: GUI thread only. Ownership: whoever starts it; a session only takes its run.
    class StartupVerification : public QObject
    {
        Q_OBJECT

    public:
        // Starts the run when `file` is a local file's URL, on the bytes it names (FileNames.h), and
        // makes it the pending one (the run of an earlier start-up run still pending is let go); it
        // hashes the file at the pace of the idle cores until released, for at most `hashingHold`
        // from its first step.
        explicit StartupVerification(const QUrl& file, QObject* parent = nullptr);
        StartupVerification(const QUrl& file, std::chrono::milliseconds hashingHold, QObject* parent = nullptr);
        // A run still pending is let go and pending no more.
        ~StartupVerification() override;

        // The pending run, if any, is pending no more: `parser` continues it when it was started
        // for `path`, the same bytes (true); otherwise it is cancelled (false).
        static bool handOverPending(TavroParser::VideoParser& parser, const QByteArray& path);

    private:
        QByteArray m_path;
        TavroParser::VideoParser m_starter;
    };
}
