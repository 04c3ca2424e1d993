#pragma once

#include "ChromeView.h"

class QQuickItem;

namespace Orvane
{
    class WindowButtonsHost;
}

namespace Orvane::Platform
{

    // A chrome view drawn by a Qt Quick item. The item keeps its distance from the top of its parent
    // when the parent's height changes, as a title bar pinned to the top of a window does; the frame
    // converts between the item's top-down position and the upward y of the view.
    //
    // The conversion goes by the height of the superview's frame, and for a view of the window
    // itself by the window's own geometry, never by the item's parent: a window's items take its
    // new size only after the resize has been announced, and the buttons are laid out on that
    // announcement.
    class QuickChromeView : public ChromeView
    {
    public:
        // A view of the window itself. The item's parent must stand at the window's top-left
        // corner; `window` must outlive the view.
        QuickChromeView(QQuickItem& item, const WindowButtonsHost& window);
        // A view inside `superview`, whose item is the item's parent; `superview` must outlive the view.
        QuickChromeView(QQuickItem& item, ChromeView& superview);

        ChromeView* superview() const override;
        QRectF frame() const override;
        void setFrame(const QRectF& frame) override;
        void setHidden(bool hidden) override;

    private:
        qreal superviewHeight() const;

        QQuickItem& m_item;
        ChromeView* m_superview = nullptr;
        const WindowButtonsHost* m_window = nullptr;
    };

}
