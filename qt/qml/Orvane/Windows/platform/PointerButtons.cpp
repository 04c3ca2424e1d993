/*
 * Asks the X server for the pointer's current buttons, and falls back on Qt's own button state
 * where the application does not run on X11. A QGuiApplication must exist.
 */
#include "PointerButtons.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Orvane::Platform
{

    bool isLeftButtonDown()
    {
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11)
            return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);

        xcb_connection_t* connection = x11->connection();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        // Waiting for the reply blocks for a round trip to the server. The reply is allocated with
        // malloc and has to be released with free; a null reply counts as not pressed.
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr), &std::free);
        return pointer && (pointer->mask & XCB_BUTTON_MASK_1);
    }

}
