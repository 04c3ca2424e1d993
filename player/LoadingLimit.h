#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace Vestiq
{
    // Ends the loading of a file that would never end on its own: its boxes are read on a disk
    // that stopped answering, or the media back end never answers (GStreamer's decoder bin drops
    // an error that its demuxer posts while still starting up). It counts from the moment the
    // file was given, and from what the file's own reading measured rather than from a fixed time
    // alone, so that a busy machine, which slows every step alike, never makes a sound file
    // unsupported: the boxes are read for as long as the reading moves on, and the back end, which
    // goes through the same boxes once more, then has a multiple of the time the reading took.
    //
    // Threads: GUI thread only.
    class LoadingLimit : public QObject
    {
        Q_OBJECT

    public:
        // How far the reading has come: a count that grows while it moves on.
        using Progress = std::function<quint64()>;

        explicit LoadingLimit(QObject* parent = nullptr);

        // A file was given now; its boxes are read while `progress` grows. A limit running for
        // another file ends.
        void start(Progress progress);
        // The boxes were read, `readingTime` after their reading began; the back end loads them now.
        void boxesRead(std::chrono::milliseconds readingTime);
        // The file was loaded, refused or given up: nothing more is announced for it.
        void stop();

    signals:
        // Nothing has been read for `stalledFor`.
        void readingStalled(std::chrono::milliseconds stalledFor);
        // The back end has not loaded the file within `limit` of its being given.
        void loadingExpired(std::chrono::milliseconds limit);

    private:
        void checkReading();

        Progress m_progress;
        quint64 m_lastProgress = 0;
        QElapsedTimer m_given;
        QElapsedTimer m_sinceProgress;
        QTimer m_readingCheck;
        QTimer m_loadingDeadline;
        std::chrono::milliseconds m_limit { 0 };
    };
}
