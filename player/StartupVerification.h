#pragma once

#include <videoparser/VideoParser.h>

#include <QObject>
#include <QUrl>

namespace Vestiq
{
    // The file given on the command line is parsed and verified from the moment the program
    // starts, while the interface loads. The start-up code hands the run to the player facade
    // (PlayerController::adoptStartupRun); when the facade opens that file first it takes the run
    // over, so that one run gives the file its one verdict; when it opens anything else first it
    // lets the run go.
    //
    // Threads: GUI thread only. Ownership: whoever starts it; the facade only points to it.
    class StartupVerification : public QObject
    {
        Q_OBJECT

    public:
        // Starts the run when `file` is an existing local file.
        explicit StartupVerification(const QUrl& file, QObject* parent = nullptr);

        // `parser` continues the run when it was started for `path` (true); otherwise the run is
        // cancelled (false). Once only: later calls find no run.
        bool handOver(TavroParser::VideoParser& parser, const QString& path);

    private:
        QString m_path;
        bool m_handedOver = false;
        TavroParser::VideoParser m_starter;
    };
}
