#pragma once

#include <videoparser/VideoParser.h>

#include <QObject>
#include <QUrl>

namespace Vestiq
{
    // The file given on the command line is parsed and verified from the moment the program
    // starts, while the interface loads. The player facade that opens that file first takes the
    // run over, so that one run gives the file its one verdict; a facade that opens anything else
    // first lets the run go.
    //
    // Threads: GUI thread only; at most one per process at a time.
    class StartupVerification : public QObject
    {
        Q_OBJECT

    public:
        // Starts the run when `file` is an existing local file.
        explicit StartupVerification(const QUrl& file, QObject* parent = nullptr);
        // A run that nobody took over is let go.
        ~StartupVerification() override;

        // For the first file opened after start-up: `parser` continues the run when it was
        // started for `path` (true); otherwise the run is cancelled (false). Later calls find no run.
        static bool handOver(TavroParser::VideoParser& parser, const QString& path);

    private:
        QString m_path;
        TavroParser::VideoParser m_starter;
        static inline StartupVerification* m_current = nullptr;
    };
}
