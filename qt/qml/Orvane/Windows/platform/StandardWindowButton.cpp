/*
 * Paints one round window button and reports clicks and hovering as signals. Pointer events and
 * the owner's setters change a few flags, and a change schedules a repaint through update();
 * paint() derives the whole look from those flags. The button does not act on the window itself,
 * and it does not show its glyph on its own hovering: the owner decides that through
 * setShowsGlyph(), so that a group can change together.
 */
#include "StandardWindowButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace Orvane::Platform
{
    namespace
    {

        constexpr qreal circleDiameter = 12;

        struct ButtonColours
        {
            QColor fill;
            QColor rim;
            QColor glyph;
        };

        ButtonColours coloursOf(StandardWindowButton::Kind kind)
        {
            switch (kind)
            {
            case StandardWindowButton::Kind::Close:
                return { QColor(0xff, 0x5f, 0x57), QColor(0xe0, 0x44, 0x3e), QColor(0x4d, 0x00, 0x00) };
            case StandardWindowButton::Kind::Minimize:
                return { QColor(0xfe, 0xbc, 0x2e), QColor(0xde, 0xa1, 0x23), QColor(0x99, 0x57, 0x00) };
            case StandardWindowButton::Kind::Zoom:
                // Zoom takes the return after the switch, so the function has a result on every
                // path.
                break;
            }
            return { QColor(0x28, 0xc8, 0x40), QColor(0x1a, 0xab, 0x29), QColor(0x00, 0x65, 0x00) };
        }

    }

    StandardWindowButton::StandardWindowButton(Kind kind, QQuickItem* parent) : QQuickPaintedItem(parent), m_kind(kind)
    {
        setAntialiasing(true);
        // An item receives neither mouse buttons nor hover events until it asks for them.
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptHoverEvents(true);
    }

    StandardWindowButton::Kind StandardWindowButton::kind() const { return m_kind; }

    void StandardWindowButton::setShowsGlyph(bool showsGlyph)
    {
        // The owner calls this for the whole group on each hover change; returning early saves
        // repaints that would show nothing new.
        if (m_showsGlyph == showsGlyph)
            return;
        m_showsGlyph = showsGlyph;
        update();
    }

    void StandardWindowButton::setWindowActive(bool active)
    {
        if (m_windowActive == active)
            return;
        m_windowActive = active;
        update();
    }

    void StandardWindowButton::paint(QPainter* painter)
    {
        // The circle is centred in the item, whatever its size: in 14 × 16 it starts at (1, 2).
        const QRectF circle((width() - circleDiameter) / 2, (height() - circleDiameter) / 2, circleDiameter,
                            circleDiameter);
        const ButtonColours colours = coloursOf(m_kind);
        // An inactive window's button is grey, but takes its colours back while the glyph is
        // shown.
        const bool coloured = m_windowActive || m_showsGlyph;
        const QColor fill = coloured ? colours.fill : QColor(0x4d, 0x4d, 0x4d);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(coloured ? colours.rim : fill.darker(115), 0.5));
        painter->setBrush(m_pressed ? fill.darker(130) : fill);
        // The outline is 0.5 wide and drawn half on either side of its path, so pulling the path
        // in by 0.25 keeps the whole circle within 12.
        painter->drawEllipse(circle.adjusted(0.25, 0.25, -0.25, -0.25));
        if (m_showsGlyph)
            paintGlyph(*painter, circle);
    }

    void StandardWindowButton::paintGlyph(QPainter& painter, const QRectF& circle) const
    {
        const QPointF centre = circle.center();
        // 12 * 0.25 = 3, so the cross of the close button reaches 3 from the centre in both
        // directions.
        const qreal arm = circleDiameter * 0.25;
        painter.setPen(QPen(coloursOf(m_kind).glyph, 1.2, Qt::SolidLine, Qt::RoundCap));
        switch (m_kind)
        {
        case Kind::Close:
            painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
            painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
            break;
        // Zoom draws the upright stroke and falls through to the level one, which makes a plus;
        // minimize draws just the level one. Both strokes run 3.5 to either side of the centre.
        case Kind::Zoom:
            painter.drawLine(centre + QPointF(0, -arm - 0.5), centre + QPointF(0, arm + 0.5));
            [[fallthrough]];
        case Kind::Minimize:
            painter.drawLine(centre + QPointF(-arm - 0.5, 0), centre + QPointF(arm + 0.5, 0));
            break;
        }
    }

    void StandardWindowButton::mousePressEvent(QMouseEvent* event)
    {
        setPressed(true);
        // The accepted press makes this item the mouse grabber, so the release comes here even if
        // the pointer has left the button.
        event->accept();
    }

    void StandardWindowButton::mouseReleaseEvent(QMouseEvent* event)
    {
        // This has to be read before setPressed() clears the flag. A release outside the item, or
        // after the grab was lost, is no click. The flag is cleared before the signal goes out, so
        // the handler finds the button already up.
        const bool released = m_pressed && contains(event->position());
        setPressed(false);
        if (released)
            emit clicked();
    }

    // Losing the grab cancels the press without a click; otherwise the button would stay dark.
    void StandardWindowButton::mouseUngrabEvent() { setPressed(false); }

    void StandardWindowButton::hoverEnterEvent(QHoverEvent*) { emit hoveredChanged(true); }

    void StandardWindowButton::hoverLeaveEvent(QHoverEvent*) { emit hoveredChanged(false); }

    void StandardWindowButton::setPressed(bool pressed)
    {
        if (m_pressed == pressed)
            return;
        m_pressed = pressed;
        update();
    }

}
