#pragma once

#include <QSizeF>

namespace Orvane
{

    class ChromeView;

    // What the button layout needs of a native window: its three standard buttons (any of them may
    // be missing), the direction of its title bar and the size of its frame.
    class WindowButtonsHost
    {
    public:
        enum class StandardButton
        {
            Close,
            Minimize,
            Zoom
        };

        virtual ~WindowButtonsHost() = default;

        // The button of that kind, or null. Its superview is the title bar, whose superview is the
        // title-bar container.
        virtual ChromeView* standardWindowButton(StandardButton button) const = 0;
        virtual bool isTitleBarRightToLeft() const = 0;
        virtual QSizeF frameSize() const = 0;
    };

}
