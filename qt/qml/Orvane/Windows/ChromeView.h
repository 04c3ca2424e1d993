#pragma once

#include <QPointF>
#include <QRectF>

namespace Orvane
{

    // One rectangle of a window's own frame (a standard window button, the title bar, the title-bar
    // container) as a desktop window system lays it out: the frame is in the superview's
    // coordinates, with y growing upwards from the superview's bottom edge. The platform layer draws
    // the views; the button layout only moves, sizes and hides them.
    class ChromeView
    {
    public:
        virtual ~ChromeView() = default;

        virtual ChromeView* superview() const = 0;
        virtual QRectF frame() const = 0;
        virtual void setFrame(const QRectF& frame) = 0;
        virtual void setHidden(bool hidden) = 0;

        void setFrameOrigin(const QPointF& origin) { setFrame(QRectF(origin, frame().size())); }
    };

}
