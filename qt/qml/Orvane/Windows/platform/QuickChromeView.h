#pragma once

#include "ChromeView.h"

class QQuickItem;

namespace Orvane::Platform
{

    // A chrome view drawn by a Qt Quick item. The item keeps its distance from the top of its parent
    // when the parent's height changes, as a title bar pinned to the top of a window does; the frame
    // converts between the item's top-down position and the upward y of the view.
    class QuickChromeView : public ChromeView
    {
    public:
        // The item must have a parent item; `superview` is the view of that parent, or null when the
        // parent is the window's own content.
        QuickChromeView(QQuickItem& item, ChromeView* superview);

        ChromeView* superview() const override;
        QRectF frame() const override;
        void setFrame(const QRectF& frame) override;
        void setHidden(bool hidden) override;

    private:
        QQuickItem& m_item;
        ChromeView* m_superview;
    };

}
