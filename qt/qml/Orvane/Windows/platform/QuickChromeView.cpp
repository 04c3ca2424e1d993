#include "QuickChromeView.h"

#include <QQuickItem>

namespace Orvane::Platform
{

    QuickChromeView::QuickChromeView(QQuickItem& item, ChromeView* superview) : m_item(item), m_superview(superview) {}

    ChromeView* QuickChromeView::superview() const { return m_superview; }

    QRectF QuickChromeView::frame() const
    {
        const qreal parentHeight = m_item.parentItem()->height();
        return QRectF(m_item.x(), parentHeight - m_item.y() - m_item.height(), m_item.width(), m_item.height());
    }

    void QuickChromeView::setFrame(const QRectF& frame)
    {
        const qreal parentHeight = m_item.parentItem()->height();
        m_item.setPosition(QPointF(frame.x(), parentHeight - frame.y() - frame.height()));
        m_item.setSize(frame.size());
    }

    void QuickChromeView::setHidden(bool hidden) { m_item.setVisible(!hidden); }

}
