#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QWindow;

namespace Orvane::Platform
{

    struct WindowNotificationIntervals
    {
        // How long the window's state and size must stay still to count as settled.
        std::chrono::milliseconds stateSettle { 150 };
        // How long a resize by the window's edge lasts without a new size when no pointer event ends
        // it. The window manager may hold sizes back while the pointer rests.
        std::chrono::milliseconds liveResizeQuiet { 2000 };
    };

    // The window notifications that macOS posts (will and did enter or exit full screen, did resize,
    // will start and did end live resize, did deminiaturize), derived from the Qt events of one window,
    // and the state that each settled change of the window state left.
    //
    // The old state that a QWindowStateChangeEvent carries is of no use on X11, where a change that
    // the application asked for arrives with the new state as the old one, and the window manager
    // passes through intermediate states (minimizing a maximized window unmaximizes it first). So the
    // source keeps the states itself: each state change compares with the last state seen; once state
    // and size have not changed for `stateSettle`, the window has settled.
    //
    // Full screen: the state change that enters or leaves it is the "will", the settling the "did".
    // Live resize: a resize that the user started (beginLiveResize, called when the window manager
    // takes over a drag of the window's edge) lasts until the window sees the pointer again with the
    // button up and the size has settled, or until no resize has arrived for `liveResizeQuiet`.
    class WindowNotificationSource : public QObject
    {
        Q_OBJECT

    public:
        using Intervals = WindowNotificationIntervals;

        // Watches the window's events; the source must not outlive the window.
        explicit WindowNotificationSource(QWindow& window, Intervals intervals = {});

    public slots:
        void beginLiveResize();

    signals:
        void willEnterFullScreen();
        void didEnterFullScreen();
        void willExitFullScreen();
        void didExitFullScreen();
        void didResize();
        void willStartLiveResize();
        void didEndLiveResize();
        void didDeminiaturize();
        // The window has settled in another state than it had when it last settled.
        void didSettleState(Qt::WindowStates leftState);

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        enum class Transition
        {
            None,
            Entering,
            Exiting
        };

        void windowStateChanged();
        void startTransition(Transition transition);
        void finishTransition();
        void settle();
        void endLiveResize();

        QWindow& m_window;
        const Intervals m_intervals;
        Qt::WindowStates m_lastState;
        Qt::WindowStates m_settledState;
        Transition m_transition = Transition::None;
        QTimer m_settleTimer;
        QTimer m_liveResizeTimer;
    };

}
