#pragma once

#include <videoparser/VideoParser.h>

#include <QObject>
#include <QUrl>

#include <chrono>

namespace Vestiq
{
    // The file given on the command line is parsed from the moment the program starts, while the
    // interface loads. Its hashing waits, as a run of the facade's own does, until the media
    // player has loaded the file: hashing from the start shared the cores with the interface and
    // the media back end and made the first frame come later. The start-up code hands the run to
    // the player facade (PlayerController::adoptStartupRun); when the facade opens that file
    // first it takes the run over, so that one run gives the file its one verdict, and releases
    // its hashing; when it opens anything else first it lets the run go.
    //
    // Threads: GUI thread only. Ownership: whoever starts it; the facade only points to it.
    class StartupVerification : public QObject
    {
        Q_OBJECT

    public:
        // Starts the run when `file` is an existing local file; it hashes the file once released
        // or after `hashingHold`.
        explicit StartupVerification(const QUrl& file, QObject* parent = nullptr);
        StartupVerification(const QUrl& file, std::chrono::milliseconds hashingHold, QObject* parent = nullptr);

        // `parser` continues the run when it was started for `path` (true); otherwise the run is
        // cancelled (false). Once only: later calls find no run.
        bool handOver(TavroParser::VideoParser& parser, const QString& path);

    private:
        QString m_path;
        bool m_handedOver = false;
        TavroParser::VideoParser m_starter;
    };
}
