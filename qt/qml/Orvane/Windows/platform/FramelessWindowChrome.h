#pragma once

#include "QuickChromeView.h"
#include "WindowButtonsHost.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace Orvane::Platform
{

    class ResizeGrip;
    class StandardWindowButton;

    // The frame that a frameless window lacks on Linux, drawn into the window's own scene above
    // everything else: the three standard window buttons in a title-bar container across the top
    // (the host on which WindowButtonsProxy lays them out), and grips along the edges that hand a
    // resize to the window manager. The container starts as the system it stands in for lays it out:
    // 28 high, 14 × 16 buttons every 20 pixels from 7 pixels off the leading edge, centred.
    // Nothing of it shows in full screen; the grips only in a normal window.
    class FramelessWindowChrome : public QObject, public WindowButtonsHost
    {
        Q_OBJECT

    public:
        explicit FramelessWindowChrome(QQuickWindow& window);
        ~FramelessWindowChrome() override;

        ChromeView* standardWindowButton(StandardButton button) const override;
        bool isTitleBarRightToLeft() const override;
        QSizeF frameSize() const override;

    signals:
        // The user has started to resize the window by one of its edges.
        void systemResizeStarted();

    private:
        void createButtons();
        void createGrips();
        void followWindowSize();
        void followWindowState();
        void followWindowActivity();
        void buttonHovered(StandardButton button, bool hovered);
        void buttonClicked(StandardButton button);

        QQuickWindow& m_window;
        // Owned by the window's content item until the chrome goes; then deleted with everything in it.
        QPointer<QQuickItem> m_layer;
        QQuickItem* m_container = nullptr;
        QQuickItem* m_titleBar = nullptr;
        std::array<StandardWindowButton*, 3> m_buttons {};
        std::vector<ResizeGrip*> m_grips;
        std::unique_ptr<QuickChromeView> m_containerView;
        std::unique_ptr<QuickChromeView> m_titleBarView;
        std::array<std::unique_ptr<QuickChromeView>, 3> m_buttonViews;
        unsigned m_hoveredButtons = 0;
    };

}
