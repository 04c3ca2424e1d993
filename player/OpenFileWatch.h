#pragma once

#include <videoparser/OpenVideoFile.h>

#include <QObject>
#include <QTimer>

#include <chrono>

class QSocketNotifier;

namespace Vestiq
{
    // Tells when the open file itself is written to or cut short, and when it has then not
    // changed for a while. It watches the open file, not its path: another file renamed over the
    // path, or the path deleted, is no change of what is shown.
    //
    // Threads: lives and signals on its own thread (the GUI thread); it reads no file.
    class OpenFileWatch : public QObject
    {
        Q_OBJECT

    public:
        explicit OpenFileWatch(std::chrono::milliseconds quietTime, QObject* parent = nullptr);
        ~OpenFileWatch() override;

        // Watches this file from now on, or nothing when it is not open; a file watched before is
        // forgotten, with any change of it not yet settled.
        void watch(const TavroParser::OpenVideoFile& file);

    signals:
        // The first change after the file was quiet.
        void changing();
        // No change for the quiet time since the last one.
        void settled();

    private:
        void takeEvents();

        int m_inotify = -1;
        int m_watch = -1;
        QSocketNotifier* m_events = nullptr;
        QTimer m_quiet;
    };
}
