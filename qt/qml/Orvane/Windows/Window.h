#pragma once

#include "WindowKeyEvents.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace Orvane
{

    class WindowButtonsProxy;

    namespace Platform
    {
        class FramelessWindowChrome;
        class WindowNotificationSource;
    }

    // The top-level window of every window document of the component library. The user interface
    // draws the 32-pixel title bar itself; the window is frameless, and its Linux platform layer
    // supplies the rest of a frame: the standard window buttons inside the drawn title bar (laid out
    // by a WindowButtonsProxy), edge grips for resizing, and the window notifications from which the
    // full-screen and live-resize phases are published to QML. Six keys are turned into signals by
    // their place on the keyboard (keyEvents); they stay silent while a file dialog, which Linux
    // draws inside this window, is open.
    //
    // The window is also an event filter of the whole application: it announces mouse presses
    // anywhere while hasFocus is set. It remembers the visibility that each change of its own window
    // state leaves (previousVisibility) for showRestoredWindow(), once the window manager has settled
    // the change; other windows' changes leave it alone.
    class Window : public QQuickWindow
    {
        Q_OBJECT
        QML_NAMED_ELEMENT(Window)
        Q_PROPERTY(qreal titleBarHeight READ titleBarHeight WRITE setTitleBarHeight NOTIFY titleBarHeightChanged FINAL)
        Q_PROPERTY(QScreen* screen READ windowScreen WRITE setWindowScreen NOTIFY screenChanged FINAL)
        Q_PROPERTY(QWindow::Visibility previousVisibility READ previousVisibility WRITE setPreviousVisibility NOTIFY
                       previousVisibilityChanged FINAL)
        Q_PROPERTY(bool isMinimizeButtonHidden READ isMinimizeButtonHidden WRITE setMinimizeButtonHidden NOTIFY
                       isMinimizeButtonHiddenChanged FINAL)
        Q_PROPERTY(bool isMaximizeButtonHidden READ isMaximizeButtonHidden WRITE setMaximizeButtonHidden NOTIFY
                       isMaximizeButtonHiddenChanged FINAL)
        Q_PROPERTY(bool isCloseButtonHidden READ isCloseButtonHidden WRITE setCloseButtonHidden NOTIFY
                       isCloseButtonHiddenChanged FINAL)
        Q_PROPERTY(Orvane::WindowKeyEvents* keyEvents READ keyEvents CONSTANT FINAL)
        Q_PROPERTY(bool isEnteringFullScreen READ isEnteringFullScreen WRITE setEnteringFullScreen NOTIFY
                       enteringFullScreenChanged FINAL)
        Q_PROPERTY(bool isExitingFullScreen READ isExitingFullScreen WRITE setExitingFullScreen NOTIFY
                       exitingFullScreenChanged FINAL)
        Q_PROPERTY(QSizeF trafficLightsMargin READ trafficLightsMargin WRITE setTrafficLightsMargin NOTIFY
                       trafficLightsMarginChanged FINAL)
        Q_PROPERTY(bool isResizing READ isResizing WRITE setResizing NOTIFY resizingChanged FINAL)
        Q_PROPERTY(bool isDialogOpened READ isDialogOpened WRITE setDialogOpened NOTIFY isDialogOpenedChanged FINAL)
        Q_PROPERTY(bool hasFocus READ hasFocus WRITE setHasFocus NOTIFY hasFocusChanged FINAL)

    public:
        // The caption buttons that a title bar may draw itself (where the system draws none).
        enum SystemButton
        {
            MinimizeButton,
            MaximizeButton,
            CloseButton,
            UnknownButton
        };
        Q_ENUM(SystemButton)

        explicit Window(QWindow* parent = nullptr);
        ~Window() override;

        qreal titleBarHeight() const;
        void setTitleBarHeight(qreal height);
        // The screen the window was last centred on.
        QScreen* windowScreen() const;
        // Centres the window in the screen's available area, then remembers the screen.
        void setWindowScreen(QScreen* screen);
        QWindow::Visibility previousVisibility() const;
        void setPreviousVisibility(QWindow::Visibility visibility);
        bool isMinimizeButtonHidden() const;
        void setMinimizeButtonHidden(bool hidden);
        bool isMaximizeButtonHidden() const;
        void setMaximizeButtonHidden(bool hidden);
        bool isCloseButtonHidden() const;
        void setCloseButtonHidden(bool hidden);
        WindowKeyEvents* keyEvents() const;
        bool isEnteringFullScreen() const;
        void setEnteringFullScreen(bool entering);
        bool isExitingFullScreen() const;
        void setExitingFullScreen(bool exiting);
        // Where the standard buttons stand: width is the horizontal and height the vertical
        // position; (-1, -1) keeps the system's position.
        QSizeF trafficLightsMargin() const;
        void setTrafficLightsMargin(const QSizeF& margin);
        bool isResizing() const;
        void setResizing(bool resizing);
        bool isDialogOpened() const;
        void setDialogOpened(bool opened);
        bool hasFocus() const;
        void setHasFocus(bool hasFocus);

        WindowButtonsProxy* getButtonsProxy() const;

        // Centred on its screen, shown normal and raised.
        Q_INVOKABLE void showNormalWindow();
        Q_INVOKABLE void showMaximizedWindow();
        Q_INVOKABLE void showMinimizedWindow();
        // A minimized window gets back the visibility it had before.
        Q_INVOKABLE void showRestoredWindow();
        // Hands the move to the window manager, as QWindow's does, unless the button of the drag
        // is up by now: a move begun then would glue the window to the pointer until the next click.
        Q_INVOKABLE bool startSystemMove();
        // In 200 ms, makes the window re-evaluate hover and the cursor under a pointer that has not
        // moved, by two synthetic mouse moves.
        Q_INVOKABLE void updateCursor();
        // Accepts the caption buttons of a title bar that draws its own; only Windows' hit testing
        // would need them, so they are not kept.
        Q_INVOKABLE void setTitleButton(QQuickItem* button, Orvane::Window::SystemButton role);
        // The user's choice for a double click on a title bar.
        Q_INVOKABLE static bool shouldMaximizeOnDoubleClick();
        Q_INVOKABLE static bool shouldMinimizeOnDoubleClick();

    public slots:
        // Keeps the remembered screen while it is among the screens, else forgets it.
        void onUpdateScreens(QList<QScreen*> availableScreens);

    signals:
        void enteringFullScreenChanged();
        void exitingFullScreenChanged();
        void trafficLightsMarginChanged();
        void titleBarHeightChanged();
        void resizingChanged();
        void screenChanged();
        void isDialogOpenedChanged();
        void hasFocusChanged();
        void mousePressed();
        void isMaximizeButtonHiddenChanged();
        void isMinimizeButtonHiddenChanged();
        void isCloseButtonHiddenChanged();
        void previousVisibilityChanged();

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override;
        void keyPressEvent(QKeyEvent* event) override;
        void keyReleaseEvent(QKeyEvent* event) override;

    private:
        void connectButtonsProxy();
        void redrawButtons();
        void connectNotifications();
        void recordLeftState(Qt::WindowStates oldState);

        WindowKeyEvents* m_keyEvents;
        bool m_isMaximizeButtonHidden = false;
        bool m_isMinimizeButtonHidden = false;
        bool m_isCloseButtonHidden = false;
        bool m_isEnteringFullScreen = false;
        bool m_isExitingFullScreen = false;
        bool m_isResizing = false;
        bool m_isDialogOpened = false;
        bool m_hasFocus = false;
        QSizeF m_trafficLightsMargin { -1, -1 };
        float m_titleBarHeight = 32;
        QScreen* m_screen = nullptr;
        // Hidden until the window's first visibility change.
        QWindow::Visibility m_previousVisibility = QWindow::Hidden;
        std::unique_ptr<Platform::FramelessWindowChrome> m_chrome;
        std::unique_ptr<WindowButtonsProxy> m_buttonsProxy;
        std::unique_ptr<Platform::WindowNotificationSource> m_notifications;
    };

}
