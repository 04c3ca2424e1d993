/*
 * Builds a small tree of items in the window's scene and keeps it in step with the window. One
 * layer holds the title-bar container, with the title bar and its buttons inside, and the resize
 * grips. Views wrap the container, the title bar and the buttons so that a layout can work on them
 * in upward coordinates. The constructor creates the items before connecting the window's signals,
 * then runs the three follow methods once to take over the current state. Clicks and hovering come
 * back from the buttons as signals and are turned into window calls or glyph changes.
 */
#include "FramelessWindowChrome.h"

#include "ResizeGrip.h"
#include "StandardWindowButton.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace Orvane::Platform
{
    namespace
    {

        constexpr qreal systemTitleBarHeight = 28;
        constexpr QSizeF buttonSize(14, 16);
        constexpr qreal firstButtonX = 7;
        constexpr qreal buttonSpacing = 20;
        constexpr qreal gripThickness = 4;
        constexpr qreal cornerGripSize = 8;
        // Above the scene's popups (the controls' overlay lies at 1000001), as a window frame is.
        constexpr qreal chromeZ = 1000002;

        // The enumerator's value serves as array index and as bit number, so the three values must
        // stay 0 to 2.
        std::size_t indexOf(WindowButtonsHost::StandardButton button) { return static_cast<std::size_t>(button); }

        constexpr std::array<WindowButtonsHost::StandardButton, 3> allButtons = {
            WindowButtonsHost::StandardButton::Close,
            WindowButtonsHost::StandardButton::Minimize,
            WindowButtonsHost::StandardButton::Zoom,
        };

    }

    FramelessWindowChrome::FramelessWindowChrome(QQuickWindow& window) : m_window(window)
    {
        m_layer = new QQuickItem(window.contentItem());
        m_layer->setZ(chromeZ);
        // Siblings with the same z stack in creation order, so the grips, made last, lie over the
        // title bar and get the presses along the top edge.
        createButtons();
        createGrips();

        connect(&window, &QWindow::widthChanged, this, &FramelessWindowChrome::followWindowSize);
        connect(&window, &QWindow::heightChanged, this, &FramelessWindowChrome::followWindowSize);
        connect(&window, &QWindow::windowStateChanged, this, &FramelessWindowChrome::followWindowState);
        connect(&window, &QWindow::visibilityChanged, this, &FramelessWindowChrome::followWindowState);
        connect(&window, &QWindow::activeChanged, this, &FramelessWindowChrome::followWindowActivity);
        // The signals report changes only, so the current size, state and activity are applied by
        // hand. These calls use the container, the buttons and the grips, which must exist by now.
        followWindowSize();
        followWindowState();
        followWindowActivity();
    }

    // The content item may have been destroyed first and have taken the layer with it; the
    // QPointer is then null and deleting it does nothing.
    FramelessWindowChrome::~FramelessWindowChrome() { delete m_layer.data(); }

    ChromeView* FramelessWindowChrome::standardWindowButton(StandardButton button) const
    {
        return m_buttonViews[indexOf(button)].get();
    }

    bool FramelessWindowChrome::isTitleBarRightToLeft() const
    {
        return QGuiApplication::layoutDirection() == Qt::RightToLeft;
    }

    QSizeF FramelessWindowChrome::frameSize() const { return QSizeF(m_window.width(), m_window.height()); }

    void FramelessWindowChrome::createButtons()
    {
        m_container = new QQuickItem(m_layer);
        m_container->setSize(QSizeF(m_window.width(), systemTitleBarHeight));
        // The views hold references to one another: the container's measures against the window,
        // the title bar's against the container's, and the buttons' against the title bar's. They
        // therefore have to be made from the outside in.
        m_containerView = std::make_unique<QuickChromeView>(*m_container, *this);
        m_titleBar = new QQuickItem(m_container);
        m_titleBar->setSize(m_container->size());
        m_titleBarView = std::make_unique<QuickChromeView>(*m_titleBar, *m_containerView);
        // The buttons' views convert y by the title bar's height. It has to follow the container
        // at once, so that buttons placed right after a change of the container's height are
        // converted by the new value.
        connect(m_container, &QQuickItem::widthChanged, m_titleBar,
                [this] { m_titleBar->setWidth(m_container->width()); });
        connect(m_container, &QQuickItem::heightChanged, m_titleBar,
                [this] { m_titleBar->setHeight(m_container->height()); });

        // (28 - 16) / 2 = 6, the same distance above and below the button.
        const qreal y = (systemTitleBarHeight - buttonSize.height()) / 2;
        for (const StandardButton kind : allButtons)
        {
            auto* button = new StandardWindowButton(kind, m_titleBar);
            const std::size_t index = indexOf(kind);
            m_buttons[index] = button;
            m_buttonViews[index] = std::make_unique<QuickChromeView>(*button, *m_titleBarView);
            // The leading edges are 7, 27 and 47. In a right-to-left window 800 wide they become x
            // = 779, 759 and 739, so close stands rightmost.
            const qreal leading = firstButtonX + buttonSpacing * qreal(index);
            const qreal x = isTitleBarRightToLeft() ? m_window.width() - leading - buttonSize.width() : leading;
            m_buttonViews[index]->setFrame(QRectF(QPointF(x, y), buttonSize));
            connect(button, &StandardWindowButton::clicked, this, [this, kind] { buttonClicked(kind); });
            connect(button, &StandardWindowButton::hoveredChanged, this,
                    [this, kind](bool hovered) { buttonHovered(kind, hovered); });
        }
    }

    void FramelessWindowChrome::createGrips()
    {
        for (const Qt::Edges edges :
             { Qt::Edges(Qt::LeftEdge), Qt::Edges(Qt::RightEdge), Qt::Edges(Qt::TopEdge), Qt::Edges(Qt::BottomEdge),
               Qt::TopEdge | Qt::LeftEdge, Qt::TopEdge | Qt::RightEdge, Qt::BottomEdge | Qt::LeftEdge,
               Qt::BottomEdge | Qt::RightEdge })
        {
            auto* grip = new ResizeGrip(edges, m_layer);
            connect(grip, &ResizeGrip::systemResizeStarted, this, &FramelessWindowChrome::systemResizeStarted);
            m_grips.push_back(grip);
        }
    }

    void FramelessWindowChrome::followWindowSize()
    {
        const qreal width = m_window.width();
        const qreal height = m_window.height();
        m_layer->setSize(QSizeF(width, height));
        // The container spans the window, as a title bar does.
        m_container->setWidth(width);

        for (ResizeGrip* grip : m_grips)
        {
            // Edge strips leave 8 pixels free at both ends for the corner squares. In a window of
            // 800 × 600 the top strip is 784 × 4 at (8, 0), the right one 4 × 584 at (796, 8), and
            // the bottom right corner 8 × 8 at (792, 592).
            const Qt::Edges edges = grip->edges();
            const bool corner = edges.testFlag(Qt::LeftEdge) + edges.testFlag(Qt::RightEdge)
                    + edges.testFlag(Qt::TopEdge) + edges.testFlag(Qt::BottomEdge)
                == 2;
            const qreal across = corner ? cornerGripSize : gripThickness;
            QRectF area(0, 0, across, across);
            // A corner has one horizontal and one vertical edge, so it passes both of these tests
            // and keeps its square.
            if (!edges.testFlag(Qt::LeftEdge) && !edges.testFlag(Qt::RightEdge))
                area.setRect(cornerGripSize, 0, width - 2 * cornerGripSize, gripThickness);
            if (!edges.testFlag(Qt::TopEdge) && !edges.testFlag(Qt::BottomEdge))
                area.setRect(0, cornerGripSize, gripThickness, height - 2 * cornerGripSize);
            if (edges.testFlag(Qt::RightEdge))
                area.moveRight(width);
            if (edges.testFlag(Qt::BottomEdge))
                area.moveBottom(height);
            grip->setPosition(area.topLeft());
            grip->setSize(area.size());
        }
    }

    void FramelessWindowChrome::followWindowState()
    {
        const QWindow::Visibility visibility = m_window.visibility();
        // Hiding the layer hides its children as well, whatever their own visibility says.
        m_layer->setVisible(visibility != QWindow::FullScreen);
        // A window that has not been shown yet is not in the Windowed state either; its grips
        // appear once visibilityChanged reports it.
        for (ResizeGrip* grip : m_grips)
            grip->setVisible(visibility == QWindow::Windowed);
    }

    void FramelessWindowChrome::followWindowActivity()
    {
        for (StandardWindowButton* button : m_buttons)
            button->setWindowActive(m_window.isActive());
    }

    void FramelessWindowChrome::buttonHovered(StandardButton button, bool hovered)
    {
        // One bit per button makes the result independent of the order in which enter and leave
        // arrive. Moving from close to minimize can go 1, 3, 2: the mask does not reach 0 in
        // between and the glyphs stay. Hovering one button shows the glyphs of all three.
        const unsigned bit = 1u << indexOf(button);
        m_hoveredButtons = hovered ? m_hoveredButtons | bit : m_hoveredButtons & ~bit;
        for (StandardWindowButton* each : m_buttons)
            each->setShowsGlyph(m_hoveredButtons != 0);
    }

    void FramelessWindowChrome::buttonClicked(StandardButton button)
    {
        switch (button)
        {
        case StandardButton::Close:
            m_window.close();
            break;
        case StandardButton::Minimize:
            m_window.showMinimized();
            break;
        case StandardButton::Zoom:
            // Zoom toggles: a maximized window goes back to normal, and one in another state is
            // maximized.
            if (m_window.visibility() == QWindow::Maximized)
                m_window.showNormal();
            else
                m_window.showMaximized();
            break;
        }
    }

}
