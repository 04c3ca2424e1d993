#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

namespace Orvane
{

    class ChromeView;
    class WindowButtonsHost;

    // Places the standard window buttons (close, minimize, zoom) of a native window inside the title
    // bar that the user interface draws: the group starts at a horizontal margin chosen by the
    // window, the buttons are centred in the drawn bar's height, the title-bar container is stretched
    // to that height, the layout is mirrored for a right-to-left title bar, and each button or the
    // whole group can be hidden. The vertical margin always stays the window system's own.
    //
    // Coordinates are the host's: y grows upwards from the bottom edge. The proxy does not own the
    // host; it must not outlive it.
    class WindowButtonsProxy
    {
    public:
        // Measures the window system's own margin (the native margin) once.
        explicit WindowButtonsProxy(WindowButtonsHost& window);

        // Hides or shows the whole group; the per-button flags stay as they are.
        void setVisible(bool visible);
        // Sets the margin and lays out again. A vertical component other than 0 restores the native
        // margin; a horizontal component of 0 takes the native one.
        void setMargin(const std::optional<QPointF>& margin);
        // The height of the drawn title bar; 0 means not known.
        void setHeight(float height);
        // Each takes the hidden flag: true hides the button.
        void setMaximizeButtonVisibility(bool hidden);
        void setMinimizeButtonVisibility(bool hidden);
        void setCloseButtonVisibility(bool hidden);

        // Whether the drawn title bar is taller than the window system's own.
        bool useCustomHeight() const;
        void redraw();
        QRectF getButtonsBounds() const;
        // Where the group stands now: x from the leading window edge, y from the container's bottom.
        QPointF getCurrentMargin() const;

        ChromeView* titleBarContainer() const;
        ChromeView* leftButton() const;
        ChromeView* middleButton() const;
        ChromeView* rightButton() const;

    private:
        bool isRightToLeft() const;
        float leftButtonHeight() const;

        WindowButtonsHost* m_window;
        QPointF m_margin;
        QPointF m_defaultMargin;
        float m_height = 0;
        bool m_isMaximizeButtonHidden = false;
        bool m_isMinimizeButtonHidden = false;
        bool m_isCloseButtonHidden = false;
    };

}
