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
    // an error that its demuxer posts while still starting up, or its read of the file does not
    // return). It gives up on a step only once that step has stopped moving on, never after a
    // fixed time: a busy machine slows every step, and the back end, which goes through the boxes
    // once more, took several times as long as their reading there. The boxes are read for as
    // long as the reading moves on, and the back end loads them for as long as it works; the
    // parser's bounds on the boxes keep both finite.
    //
    // Threads: GUI thread only.
    class LoadingLimit : public QObject
    {
        Q_OBJECT

    public:
        // How far a step has come: a count that grows while it moves on.
        using Progress = std::function<quint64()>;

        explicit LoadingLimit(QObject* parent = nullptr);

        // A file was given now; its boxes are read while `reading` grows. A limit running for
        // another file ends.
        void start(Progress reading);
        // The boxes were read; the back end loads them now, while `backEnd` grows.
        void boxesRead(Progress backEnd);
        // The file was loaded, refused or given up: nothing more is announced for it.
        void stop();

    signals:
        // Nothing has been read for `stalledFor`.
        void readingStalled(std::chrono::milliseconds stalledFor);
        // The back end has not moved on for `stalledFor`.
        void loadingStalled(std::chrono::milliseconds stalledFor);

    private:
        void checkProgress();

        Progress m_progress;
        bool m_loading = false;
        quint64 m_lastProgress = 0;
        QElapsedTimer m_sinceProgress;
        QTimer m_progressCheck;
    };
}
