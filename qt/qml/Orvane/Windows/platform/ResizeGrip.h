#pragma once

#include <QQuickItem>

namespace Orvane::Platform
{

    // An invisible strip along an edge or a corner of a frameless window: pressing it hands the
    // resize to the window manager, which then follows the pointer.
    class ResizeGrip : public QQuickItem
    {
        Q_OBJECT

    public:
        ResizeGrip(Qt::Edges edges, QQuickItem* parent);

        Qt::Edges edges() const;

    signals:
        // The window manager has taken over the resize.
        void systemResizeStarted();

    protected:
        void mousePressEvent(QMouseEvent* event) override;

    private:
        Qt::Edges m_edges;
    };

}
