#include "WindowNotificationSource.h"

#include <QMouseEvent>
#include <QWindow>

#include <utility>

namespace Orvane::Platform
{

    WindowNotificationSource::WindowNotificationSource(QWindow& window, Intervals intervals)
        : m_window(window), m_intervals(intervals), m_lastState(window.windowStates()), m_settledState(m_lastState)
    {
        m_settleTimer.setSingleShot(true);
        m_settleTimer.setInterval(intervals.stateSettle);
        connect(&m_settleTimer, &QTimer::timeout, this, &WindowNotificationSource::settle);
        m_liveResizeTimer.setSingleShot(true);
        connect(&m_liveResizeTimer, &QTimer::timeout, this, &WindowNotificationSource::endLiveResize);
        // A state the application asks for is the window's at once; the window system confirms later.
        connect(&m_window, &QWindow::windowStateChanged, &m_settleTimer, qOverload<>(&QTimer::start));
        m_window.installEventFilter(this);
    }

    void WindowNotificationSource::beginLiveResize()
    {
        if (!m_liveResizeTimer.isActive())
            emit willStartLiveResize();
        m_liveResizeTimer.start(m_intervals.liveResizeQuiet);
    }

    bool WindowNotificationSource::eventFilter(QObject* watched, QEvent* event)
    {
        if (watched != &m_window)
            return false;
        switch (event->type())
        {
        case QEvent::WindowStateChange:
            windowStateChanged();
            m_settleTimer.start();
            break;
        case QEvent::Resize:
            emit didResize();
            if (m_settleTimer.isActive())
                m_settleTimer.start();
            if (m_liveResizeTimer.isActive())
                m_liveResizeTimer.start();
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Moves with the button held may still reach the window before the window manager takes
            // the drag over. Once the button is up the drag of the edge is over, as soon as the last
            // size, which may arrive after the pointer, is in.
            if (m_liveResizeTimer.isActive() && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                m_liveResizeTimer.start(m_intervals.stateSettle);
            break;
        default:
            break;
        }
        return false;
    }

    void WindowNotificationSource::windowStateChanged()
    {
        const Qt::WindowStates oldState = std::exchange(m_lastState, m_window.windowStates());
        const bool wasFullScreen = oldState.testFlag(Qt::WindowFullScreen);
        const bool isFullScreen = m_lastState.testFlag(Qt::WindowFullScreen);
        if (!wasFullScreen && isFullScreen)
            startTransition(Transition::Entering);
        else if (wasFullScreen && !isFullScreen)
            startTransition(Transition::Exiting);

        if (oldState.testFlag(Qt::WindowMinimized) && !m_lastState.testFlag(Qt::WindowMinimized))
            emit didDeminiaturize();
    }

    void WindowNotificationSource::startTransition(Transition transition)
    {
        // A change back before the last one settled: that one is over first.
        if (m_transition != Transition::None)
            finishTransition();
        m_transition = transition;
        if (transition == Transition::Entering)
            emit willEnterFullScreen();
        else
            emit willExitFullScreen();
    }

    void WindowNotificationSource::finishTransition()
    {
        const Transition finished = std::exchange(m_transition, Transition::None);
        if (finished == Transition::Entering)
            emit didEnterFullScreen();
        else if (finished == Transition::Exiting)
            emit didExitFullScreen();
    }

    void WindowNotificationSource::settle()
    {
        finishTransition();
        const Qt::WindowStates state = m_window.windowStates();
        if (state != m_settledState)
            emit didSettleState(std::exchange(m_settledState, state));
    }

    void WindowNotificationSource::endLiveResize()
    {
        m_liveResizeTimer.stop();
        emit didEndLiveResize();
    }

}
