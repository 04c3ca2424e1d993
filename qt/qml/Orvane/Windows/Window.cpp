/*
 * Runs a frameless Qt Quick window and keeps its system buttons, state flags and QML properties in
 * step. A property write goes through a setter to a change signal, and connectButtonsProxy()
 * passes the relevant ones on to the button layout. Notifications travel the other way: the
 * source's signals set the full-screen and resize flags, redraw the buttons and record the
 * visibility just left. Construction order matters, since the button proxy is built on the chrome
 * and the notification handlers use the proxy unchecked. Input takes two routes: the
 * application-wide filter for mouse presses, the window's own key handlers for keys.
 */
#include "Window.h"

#include "LibraryAccessibility.h"

#include "WindowButtonsProxy.h"
#include "platform/FramelessWindowChrome.h"
#include "platform/PointerButtons.h"
#include "platform/TitleBarDoubleClick.h"
#include "platform/WindowNotificationSource.h"
#include <properties/PropertyWrites.h>

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace Orvane
{
    namespace
    {

        // Read only by updateCursor().
        constexpr int updateCursorDelayMs = 200;

        // The visibility of a single window state; a combination has none.
        std::optional<QWindow::Visibility> visibilityOf(Qt::WindowStates state)
        {
            if (state == Qt::WindowNoState)
                return QWindow::Windowed;
            if (state == Qt::WindowMinimized)
                return QWindow::Minimized;
            if (state == Qt::WindowMaximized)
                return QWindow::Maximized;
            if (state == Qt::WindowFullScreen)
                return QWindow::FullScreen;
            // WindowMinimized | WindowMaximized, for example, ends here, and recordLeftState()
            // then keeps the visibility it already had.
            return std::nullopt;
        }

        void sendMouseMove(QWindow& window, const QPointF& point)
        {
            // No button is pressed or held, so the scene takes this as hovering and not as a drag.
            QMouseEvent move(QEvent::MouseMove, point, point, Qt::NoButton, Qt::NoButton, Qt::NoModifier,
                             QPointingDevice::primaryPointingDevice());
            // sendEvent() delivers before it returns, which is why the event can live on the
            // stack.
            QCoreApplication::sendEvent(&window, &move);
        }

    }

    Window::Window(QWindow* parent) : QQuickWindow(parent), m_keyEvents(new WindowKeyEvents(this))
    {
        // The user interface draws the title bar; the platform layer draws the rest of the frame.
        setFlags(flags() | Qt::FramelessWindowHint);
        // Qt Quick clears the window to this colour, so it shows wherever the scene paints
        // nothing.
        setColor(Qt::black);
        installLibraryAccessibility();
        // Must exist before the proxy, which is given a reference to it, and before
        // connectNotifications(), which connects to one of its signals.
        m_chrome = std::make_unique<Platform::FramelessWindowChrome>(*this);

        // Connected before the proxy exists: every handler skips while there is none.
        connect(qGuiApp, &QGuiApplication::screenAdded, this, &Window::redrawButtons);
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Window::redrawButtons);
        m_buttonsProxy = std::make_unique<WindowButtonsProxy>(*m_chrome);

        // The first change stores the visibility the window has just taken, so that
        // showRestoredWindow() has something better than Hidden to return to. A window first shown
        // normal starts with Windowed. After that single shot, recordLeftState() and the
        // property's setter are what change the value.
        connect(
            this, &QWindow::visibilityChanged, this, [this] { m_previousVisibility = visibility(); },
            Qt::SingleShotConnection);
        // These connections forward later changes only, so the starting margin and height are
        // pushed by hand just below.
        connectButtonsProxy();
        m_buttonsProxy->setMargin(QPointF(m_trafficLightsMargin.width(), m_trafficLightsMargin.height()));
        m_buttonsProxy->setHeight(m_titleBarHeight);

        // Comes after the proxy is built: the full-screen handlers dereference it without a check.
        connectNotifications();
        // Installed on the application object, so eventFilter() sees the events of other windows
        // and items too.
        qGuiApp->installEventFilter(this);
    }

    Window::~Window()
    {
        qGuiApp->removeEventFilter(this);
        // The proxy refers to the chrome and therefore goes before it. reset() clears the pointer
        // before deleting the object, so redrawButtons() and the property handlers skip from this
        // point on.
        m_buttonsProxy.reset();
        // No notification reaches the window from here on.
        m_notifications.reset();
        // Done in the destructor's body, while this object is still a complete Window, instead of
        // being left to member destruction.
        m_chrome.reset();
    }

    void Window::connectButtonsProxy()
    {
        // The margin is a QSizeF whose width is read as x and height as y: a size of 12 by 8
        // places the buttons at (12, 8). The handlers stay connected for the window's whole life,
        // hence the check for a proxy in each.
        connect(this, &Window::trafficLightsMarginChanged, this, [this] {
            if (m_buttonsProxy)
                m_buttonsProxy->setMargin(QPointF(m_trafficLightsMargin.width(), m_trafficLightsMargin.height()));
        });
        connect(this, &Window::titleBarHeightChanged, this, [this] {
            if (m_buttonsProxy)
                m_buttonsProxy->setHeight(m_titleBarHeight);
        });
        connect(this, &QWindow::windowTitleChanged, this, &Window::redrawButtons);
        connect(this, &Window::isCloseButtonHiddenChanged, this, [this] {
            if (m_buttonsProxy)
                m_buttonsProxy->setCloseButtonVisibility(m_isCloseButtonHidden);
        });
        connect(this, &Window::isMinimizeButtonHiddenChanged, this, [this] {
            if (m_buttonsProxy)
                m_buttonsProxy->setMinimizeButtonVisibility(m_isMinimizeButtonHidden);
        });
        connect(this, &Window::isMaximizeButtonHiddenChanged, this, [this] {
            if (m_buttonsProxy)
                m_buttonsProxy->setMaximizeButtonVisibility(m_isMaximizeButtonHidden);
        });
    }

    void Window::redrawButtons()
    {
        if (m_buttonsProxy)
            m_buttonsProxy->redraw();
    }

    void Window::connectNotifications()
    {
        using Platform::WindowNotificationSource;
        m_notifications = std::make_unique<WindowNotificationSource>(*this);
        WindowNotificationSource* source = m_notifications.get();
        // Links the chrome straight to the source. The handlers below hear of a resize only
        // through the source's own start and end signals.
        connect(m_chrome.get(), &Platform::FramelessWindowChrome::systemResizeStarted, source,
                &WindowNotificationSource::beginLiveResize);

        // The flag is true from the "will" signal to the matching "did" signal, so QML can tell
        // the transition from the finished state.
        connect(source, &WindowNotificationSource::willEnterFullScreen, this, [this] {
            setEnteringFullScreen(true);
            m_buttonsProxy->redraw();
        });
        connect(source, &WindowNotificationSource::didEnterFullScreen, this, [this] {
            setEnteringFullScreen(false);
            m_buttonsProxy->redraw();
        });
        // The buttons are hidden for the whole way out of full screen; didExitFullScreen shows
        // them again and then lays them out afresh.
        connect(source, &WindowNotificationSource::willExitFullScreen, this, [this] {
            setExitingFullScreen(true);
            m_buttonsProxy->setVisible(false);
        });
        connect(source, &WindowNotificationSource::didExitFullScreen, this, [this] {
            setExitingFullScreen(false);
            m_buttonsProxy->setVisible(true);
            m_buttonsProxy->redraw();
        });
        connect(source, &WindowNotificationSource::didResize, this, &Window::redrawButtons);
        // Passes on the state that was left, not the one that was entered.
        connect(source, &WindowNotificationSource::didSettleState, this, &Window::recordLeftState);
        connect(source, &WindowNotificationSource::willStartLiveResize, this, [this] { setResizing(true); });
        connect(source, &WindowNotificationSource::didEndLiveResize, this, [this] { setResizing(false); });
        connect(source, &WindowNotificationSource::didDeminiaturize, this, [this] {
            // A window restored while a file dialog is open does not come to the front by itself.
            if (!m_isDialogOpened)
                return;
            qDebug() << "Raise hack";
            requestActivate();
            raise();
        });
    }

    qreal Window::titleBarHeight() const { return m_titleBarHeight; }

    void Window::setTitleBarHeight(qreal height)
    {
        // The member is a float while the property is a qreal: 32 is kept exactly, but 32.1 reads
        // back as about 32.0999985.
        Vestiq::assignChanged(this, m_titleBarHeight, height, &Window::titleBarHeightChanged);
    }

    QScreen* Window::windowScreen() const { return m_screen; }

    void Window::setWindowScreen(QScreen* screen)
    {
        // A null screen moves nothing, yet it is still stored below. A screen that is already the
        // remembered one centres the window again.
        if (screen)
        {
            const QRect area = screen->availableGeometry();
            // QRect's right() and bottom() are one less than left plus width and top plus height.
            // An area of 1920 by 1040 at the origin has its centre at (959, 519), which puts a
            // 1000 by 700 window at (459, 169). A window 2000 wide would start at -41, and the
            // clamp below makes that 0.
            const QPoint centre((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
            // A window larger than the screen (a high scale on a small screen) keeps its top-left
            // corner on it: centred, its title bar would lie above the screen, out of reach.
            setFramePosition(QPoint(std::max(area.left(), centre.x() - width() / 2),
                                    std::max(area.top(), centre.y() - height() / 2)));
        }
        // Not owned: onUpdateScreens() drops the pointer once the screen is no longer listed.
        Vestiq::assignChanged(this, m_screen, screen, &Window::screenChanged);
    }

    QWindow::Visibility Window::previousVisibility() const { return m_previousVisibility; }

    void Window::setPreviousVisibility(QWindow::Visibility visibility)
    {
        Vestiq::assignChanged(this, m_previousVisibility, visibility, &Window::previousVisibilityChanged);
    }

    bool Window::isMinimizeButtonHidden() const { return m_isMinimizeButtonHidden; }

    void Window::setMinimizeButtonHidden(bool hidden)
    {
        Vestiq::assignChanged(this, m_isMinimizeButtonHidden, hidden, &Window::isMinimizeButtonHiddenChanged);
    }

    bool Window::isMaximizeButtonHidden() const { return m_isMaximizeButtonHidden; }

    void Window::setMaximizeButtonHidden(bool hidden)
    {
        Vestiq::assignChanged(this, m_isMaximizeButtonHidden, hidden, &Window::isMaximizeButtonHiddenChanged);
    }

    bool Window::isCloseButtonHidden() const { return m_isCloseButtonHidden; }

    void Window::setCloseButtonHidden(bool hidden)
    {
        Vestiq::assignChanged(this, m_isCloseButtonHidden, hidden, &Window::isCloseButtonHiddenChanged);
    }

    WindowKeyEvents* Window::keyEvents() const { return m_keyEvents; }

    bool Window::isEnteringFullScreen() const { return m_isEnteringFullScreen; }

    void Window::setEnteringFullScreen(bool entering)
    {
        Vestiq::assignChanged(this, m_isEnteringFullScreen, entering, &Window::enteringFullScreenChanged);
    }

    bool Window::isExitingFullScreen() const { return m_isExitingFullScreen; }

    void Window::setExitingFullScreen(bool exiting)
    {
        Vestiq::assignChanged(this, m_isExitingFullScreen, exiting, &Window::exitingFullScreenChanged);
    }

    QSizeF Window::trafficLightsMargin() const { return m_trafficLightsMargin; }

    void Window::setTrafficLightsMargin(const QSizeF& margin)
    {
        Vestiq::assignChanged(this, m_trafficLightsMargin, margin, &Window::trafficLightsMarginChanged);
    }

    bool Window::isResizing() const { return m_isResizing; }

    void Window::setResizing(bool resizing)
    {
        Vestiq::assignChanged(this, m_isResizing, resizing, &Window::resizingChanged);
    }

    bool Window::isDialogOpened() const { return m_isDialogOpened; }

    void Window::setDialogOpened(bool opened)
    {
        Vestiq::assignChanged(this, m_isDialogOpened, opened, &Window::isDialogOpenedChanged);
    }

    bool Window::hasFocus() const { return m_hasFocus; }

    void Window::setHasFocus(bool hasFocus)
    {
        Vestiq::assignChanged(this, m_hasFocus, hasFocus, &Window::hasFocusChanged);
    }

    // Ownership stays with the window, so callers must not delete the proxy or keep it beyond the
    // window's life.
    WindowButtonsProxy* Window::getButtonsProxy() const { return m_buttonsProxy.get(); }

    void Window::showNormalWindow()
    {
        // Positioned before it is shown, so that the window does not appear elsewhere first. This
        // also replaces the remembered screen with the one the window is on now.
        setWindowScreen(QWindow::screen());
        showNormal();
        raise();
    }

    void Window::showMaximizedWindow()
    {
        // Unlike showNormalWindow(), this neither centres the window nor touches the remembered
        // screen.
        showMaximized();
        raise();
    }

    void Window::showMinimizedWindow() { showMinimized(); }

    void Window::showRestoredWindow()
    {
        // Does nothing unless the window is minimized. When a maximized window is minimized,
        // recordLeftState() stores Maximized, and that is what this call brings back.
        if (visibility() == QWindow::Minimized)
            setVisibility(m_previousVisibility);
    }

    bool Window::startSystemMove() { return Platform::isLeftButtonDown() && QWindow::startSystemMove(); }

    void Window::updateCursor()
    {
        // With this window as its context, the timer's call is dropped if the window is destroyed
        // during the delay.
        QTimer::singleShot(updateCursorDelayMs, this, [this] {
            // Read when the timer fires, so a pointer that moved during the delay is taken at its
            // new place.
            const QPointF point = mapFromGlobal(QPointF(QCursor::pos()));
            // The detour of 5 gives the scene a real change of position, and the second move ends
            // where the pointer is: for (100, 40), first (105, 40), then (100, 40).
            sendMouseMove(*this, point + QPointF(5, 0));
            sendMouseMove(*this, point);
        });
    }

    void Window::setTitleButton(QQuickItem*, SystemButton) {}

    bool Window::shouldMaximizeOnDoubleClick()
    {
        // An exact comparison: any answer other than the two names makes both this and
        // shouldMinimizeOnDoubleClick() false, so a caller has to handle "neither". The platform
        // is asked again at each call.
        return Platform::titleBarDoubleClickAction() == QLatin1String("Maximize");
    }

    bool Window::shouldMinimizeOnDoubleClick()
    {
        return Platform::titleBarDoubleClickAction() == QLatin1String("Minimize");
    }

    void Window::onUpdateScreens(QList<QScreen*> availableScreens)
    {
        // The remembered pointer is only compared, never followed, so it does not matter here
        // whether its screen still exists.
        if (availableScreens.contains(m_screen))
            setPosition(position());
        else
            m_screen = nullptr;
    }

    // Called for each object an event is sent to, so a press that Qt passes from a window on to
    // its items can emit mousePressed more than once. Emitting does not consume the press: the
    // base class's result decides whether it goes on.
    bool Window::eventFilter(QObject* watched, QEvent* event)
    {
        // State changes are not looked at here: those of other windows are none of this window's
        // business, and its own come settled from the notification source (what the event says was
        // left is not reliable on X11).
        if (m_hasFocus && event->type() == QEvent::MouseButtonPress)
            emit mousePressed();
        return QQuickWindow::eventFilter(watched, event);
    }

    void Window::recordLeftState(Qt::WindowStates oldState)
    {
        // Going from normal to full screen leaves WindowNoState, which is stored as Windowed. A
        // combined state has no single visibility, so the earlier value stays and nothing is
        // announced.
        const std::optional<QWindow::Visibility> left = visibilityOf(oldState);
        if (!left)
            return;
        // Announced even when it stays the same.
        m_previousVisibility = *left;
        emit previousVisibilityChanged();
    }

    void Window::keyPressEvent(QKeyEvent* event)
    {
        // The flag silences only the key signals. The event still goes to the base class, without
        // which nothing in the scene, an open dialog included, would receive typing.
        if (!m_isDialogOpened)
            m_keyEvents->keyPressHandle(event);
        QQuickWindow::keyPressEvent(event);
    }

    void Window::keyReleaseEvent(QKeyEvent* event)
    {
        // Same order as for a press: the key signals first, then the scene, which gets the release
        // in either case.
        if (!m_isDialogOpened)
            m_keyEvents->keyReleaseHandle(event);
        QQuickWindow::keyReleaseEvent(event);
    }

}
