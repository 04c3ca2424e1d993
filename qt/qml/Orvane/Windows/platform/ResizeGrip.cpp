/*
 * Gives a strip the cursor that suits its edges and turns a left press on it into a resize run by
 * the window manager. The signal is emitted only if that resize was really started.
 */
#include "ResizeGrip.h"

#include "PointerButtons.h"

#include <QMouseEvent>
#include <QQuickWindow>

namespace Orvane::Platform
{
    namespace
    {

        Qt::CursorShape cursorFor(Qt::Edges edges)
        {
            // Opposite corners are dragged along the same diagonal and share a cursor. After the
            // corners and the two sides, what is left is the top or the bottom edge.
            if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
                return Qt::SizeFDiagCursor;
            if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
                return Qt::SizeBDiagCursor;
            if (edges == Qt::LeftEdge || edges == Qt::RightEdge)
                return Qt::SizeHorCursor;
            return Qt::SizeVerCursor;
        }

    }

    ResizeGrip::ResizeGrip(Qt::Edges edges, QQuickItem* parent) : QQuickItem(parent), m_edges(edges)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setCursor(cursorFor(edges));
    }

    Qt::Edges ResizeGrip::edges() const { return m_edges; }

    void ResizeGrip::mousePressEvent(QMouseEvent* event)
    {
        // Accepting the press keeps it from the items beneath, even when no resize starts.
        event->accept();
        // A click that is over by now would leave the window manager resizing until the next one.
        if (window() && isLeftButtonDown() && window()->startSystemResize(m_edges))
            emit systemResizeStarted();
    }

}
