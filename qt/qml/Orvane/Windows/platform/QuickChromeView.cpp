/*
 * Translates between an item's position, measured down from the top, and a frame measured up from
 * the bottom, using the height of whatever encloses the view. Reading and writing apply the same
 * formula, so a frame that is set reads back unchanged while that height stays the same.
 */
#include "QuickChromeView.h"

#include "WindowButtonsHost.h"

#include <QQuickItem>

namespace Orvane::Platform
{

    QuickChromeView::QuickChromeView(QQuickItem& item, const WindowButtonsHost& window)
        : m_item(item), m_window(&window)
    {
    }

    QuickChromeView::QuickChromeView(QQuickItem& item, ChromeView& superview) : m_item(item), m_superview(&superview) {}

    ChromeView* QuickChromeView::superview() const { return m_superview; }

    QRectF QuickChromeView::frame() const
    {
        // In a window 600 high, an item 28 high at the top has its frame at 600 - 0 - 28 = 572.
        return QRectF(m_item.x(), superviewHeight() - m_item.y() - m_item.height(), m_item.width(), m_item.height());
    }

    void QuickChromeView::setFrame(const QRectF& frame)
    {
        m_item.setPosition(QPointF(frame.x(), superviewHeight() - frame.y() - frame.height()));
        m_item.setSize(frame.size());
    }

    void QuickChromeView::setHidden(bool hidden) { m_item.setVisible(!hidden); }

    qreal QuickChromeView::superviewHeight() const
    {
        // Each constructor sets one of the two pointers, so without a superview m_window is not
        // null.
        return m_superview ? m_superview->frame().height() : m_window->frameSize().height();
    }

}
