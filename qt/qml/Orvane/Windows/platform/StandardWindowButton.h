#pragma once

#include "WindowButtonsHost.h"

#include <QQuickPaintedItem>

namespace Orvane::Platform
{

    // One of the three standard window buttons that a frameless window lacks on Linux, drawn as the
    // coloured circles of the system the product was designed for: red close, yellow minimize, green
    // zoom, grey while the window is inactive, with their glyph while the pointer is over the group.
    class StandardWindowButton : public QQuickPaintedItem
    {
        Q_OBJECT

    public:
        using Kind = WindowButtonsHost::StandardButton;

        StandardWindowButton(Kind kind, QQuickItem* parent);

        Kind kind() const;
        void setShowsGlyph(bool showsGlyph);
        void setWindowActive(bool active);
        void paint(QPainter* painter) override;

    signals:
        void clicked();
        void hoveredChanged(bool hovered);

    protected:
        void mousePressEvent(QMouseEvent* event) override;
        void mouseReleaseEvent(QMouseEvent* event) override;
        void mouseUngrabEvent() override;
        void hoverEnterEvent(QHoverEvent* event) override;
        void hoverLeaveEvent(QHoverEvent* event) override;

    private:
        void setPressed(bool pressed);
        void paintGlyph(QPainter& painter, const QRectF& circle) const;

        Kind m_kind;
        bool m_showsGlyph = false;
        bool m_windowActive = false;
        bool m_pressed = false;
    };

}
