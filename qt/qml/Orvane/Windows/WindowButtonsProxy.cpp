/*
 * Lays out the row of three window buttons by reading their live frames from the host and writing
 * new ones back; between calls it keeps just the margins, the drawn height and the hidden flags.
 * The constructor measures the native margin first. The margin, height and flag setters then store
 * their value and call redraw(), which resizes the title-bar container and afterwards moves the
 * buttons inside it. Buttons are addressed by where they stand from left to right, so the same
 * steps serve both title-bar directions.
 */
#include "WindowButtonsProxy.h"

#include "ChromeView.h"
#include "WindowButtonsHost.h"

namespace Orvane
{
    namespace
    {

        using StandardButton = WindowButtonsHost::StandardButton;

        // A missing button measures as an empty frame.
        QRectF frameOf(const ChromeView* view) { return view ? view->frame() : QRectF(); }

        void hide(ChromeView* view, bool hidden)
        {
            if (view)
                view->setHidden(hidden);
        }

    }

    WindowButtonsProxy::WindowButtonsProxy(WindowButtonsHost& window) : m_window(&window)
    {
        // m_height is still 0, so this is the window system's own layout.
        m_defaultMargin = getCurrentMargin();
        m_margin = m_defaultMargin;
    }

    // Hides the container rather than the buttons, so a later redraw(), which applies the buttons'
    // own flags, does not bring a hidden group back.
    void WindowButtonsProxy::setVisible(bool visible) { hide(titleBarContainer(), !visible); }

    // An empty margin keeps the stored one, whose vertical part is then the native value; unless
    // that is 0, the last branch restores the native margin. With a native margin of (7, 6),
    // passing (20, 0) gives (20, 6), and passing nothing after that gives (7, 6) again.
    void WindowButtonsProxy::setMargin(const std::optional<QPointF>& margin)
    {
        if (margin)
            m_margin = *margin;
        if (m_margin.x() == 0)
            m_margin.setX(m_defaultMargin.x());
        // Only the horizontal position may differ from the window system's.
        if (m_margin.y() == 0)
            m_margin.setY(m_defaultMargin.y());
        else
            m_margin = m_defaultMargin;
        redraw();
    }

    void WindowButtonsProxy::setHeight(float height)
    {
        m_height = height;
        redraw();
    }

    void WindowButtonsProxy::setMaximizeButtonVisibility(bool hidden)
    {
        m_isMaximizeButtonHidden = hidden;
        redraw();
    }

    void WindowButtonsProxy::setMinimizeButtonVisibility(bool hidden)
    {
        m_isMinimizeButtonHidden = hidden;
        redraw();
    }

    void WindowButtonsProxy::setCloseButtonVisibility(bool hidden)
    {
        m_isCloseButtonHidden = hidden;
        redraw();
    }

    // The comparison is strict. With a native vertical margin of 6 and buttons 16 high the native
    // bar is 2 * 6 + 16 = 28 high, so a height of 28 gives false and 40 gives true.
    bool WindowButtonsProxy::useCustomHeight() const { return m_height > 2 * m_defaultMargin.y() + leftButtonHeight(); }

    void WindowButtonsProxy::redraw()
    {
        // The container is found through the left button, so without that button the call ends
        // here and the hidden flags are not applied either.
        ChromeView* container = titleBarContainer();
        if (!container)
            return;

        ChromeView* left = leftButton();
        ChromeView* middle = middleButton();
        ChromeView* right = rightButton();
        const QRectF leftFrame = frameOf(left);
        const auto width = float(leftFrame.width());
        const auto buttonHeight = float(leftFrame.height());
        // The spacing is read off the buttons as they stand, and the loop below puts them back
        // with the same step, so repeated calls keep it. Buttons 14 wide at 7 and 27 give 27 - (7
        // + 14) = 6.
        const auto gap = left && middle ? float(middle->frame().x() - (leftFrame.x() + leftFrame.width())) : 0.0f;

        // In a window 800 wide, mirrored buttons start at 800 - 3 * 14 - 2 * 6 - 7 = 739, which
        // leaves the margin of 7 at the right edge.
        const auto firstX = isRightToLeft()
            ? float(m_window->frameSize().width()) - 3 * width - 2 * gap - float(m_margin.x())
            : float(m_margin.x());

        const qreal containerHeight = useCustomHeight() ? qreal(m_height) : 2 * m_margin.y() + buttonHeight;
        const QRectF containerFrame = container->frame();
        // This must come before the buttons move, because getCurrentMargin() centres them by this
        // height while m_height is 0. Subtracting the height keeps the container's top at the
        // window's top.
        container->setFrame(QRectF(containerFrame.x(), m_window->frameSize().height() - containerHeight,
                                   containerFrame.width(), containerHeight));

        const float step = width + gap;
        ChromeView* const row[] = { left, middle, right };
        for (int i = 0; i < 3; ++i)
        {
            if (row[i])
                row[i]->setFrameOrigin(QPointF(firstX + float(i) * step, getCurrentMargin().y()));
        }

        hide(m_window->standardWindowButton(StandardButton::Close), m_isCloseButtonHidden);
        hide(m_window->standardWindowButton(StandardButton::Minimize), m_isMinimizeButtonHidden);
        hide(m_window->standardWindowButton(StandardButton::Zoom), m_isMaximizeButtonHidden);
    }

    QRectF WindowButtonsProxy::getButtonsBounds() const
    {
        const QRectF leftFrame = frameOf(leftButton());
        const QRectF rightFrame = frameOf(rightButton());
        // With y growing upwards, topLeft() is the lower left corner of the group.
        return QRectF(leftFrame.topLeft(),
                      QSizeF(rightFrame.x() + rightFrame.width() - leftFrame.x(), leftFrame.height()));
    }

    QPointF WindowButtonsProxy::getCurrentMargin() const
    {
        const float buttonHeight = leftButtonHeight();
        qreal y = 0;
        if (m_height != 0)
        {
            y = (m_height - buttonHeight) * 0.5;
        }
        else if (const ChromeView* container = titleBarContainer())
        {
            y = (container->frame().height() - buttonHeight) * 0.5;
        }
        // Without a container there is no bar to centre in: the margin is then 0.

        if (isRightToLeft())
        {
            const QRectF rightFrame = frameOf(rightButton());
            return QPointF(m_window->frameSize().width() - (rightFrame.x() + rightFrame.width()), y);
        }
        return QPointF(frameOf(leftButton()).x(), y);
    }

    ChromeView* WindowButtonsProxy::titleBarContainer() const
    {
        // Two steps up from the button: the title bar, then its container.
        const ChromeView* left = leftButton();
        const ChromeView* titleBar = left ? left->superview() : nullptr;
        return titleBar ? titleBar->superview() : nullptr;
    }

    ChromeView* WindowButtonsProxy::leftButton() const
    {
        // Mirroring swaps the outer two buttons: zoom stands leftmost in a right-to-left bar and
        // close rightmost, with minimize in the middle either way.
        return m_window->standardWindowButton(isRightToLeft() ? StandardButton::Zoom : StandardButton::Close);
    }

    ChromeView* WindowButtonsProxy::middleButton() const
    {
        return m_window->standardWindowButton(StandardButton::Minimize);
    }

    ChromeView* WindowButtonsProxy::rightButton() const
    {
        return m_window->standardWindowButton(isRightToLeft() ? StandardButton::Close : StandardButton::Zoom);
    }

    bool WindowButtonsProxy::isRightToLeft() const { return m_window->isTitleBarRightToLeft(); }

    float WindowButtonsProxy::leftButtonHeight() const { return float(frameOf(leftButton()).height()); }

}
