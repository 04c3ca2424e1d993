#include "GraphicsIntegration.h"

#include <QByteArray>

#include <cstring>

namespace Vestiq::Platform
{
    // Before the first frame, Qt's probe of the graphics driver and the media back end's video
    // context (which shares the window's) each pick a framebuffer configuration. Over GLX both
    // query every configuration the X server offers, attribute by attribute, and a software
    // renderer offers hundreds; over EGL each asks for one. Where EGL cannot start, Qt goes on
    // with GLX.
    void preferEglOnX11()
    {
        if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
            qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("xcb_egl"));
    }

    // Qt sizes the atlas of its small pictures by the window's size as it first draws, rounded up
    // to a power of two on each side: 1024 x 1024 pixels, 4 MiB made whole at once, for the
    // player's window. The window's icons take one atlas of 512 x 512 (the player paused was 3 MiB
    // smaller, and drew the same pixels); a picture larger than half the atlas has a texture of its
    // own, as before.
    void keepTextureAtlasSmall()
    {
        if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT"))
        {
            qputenv("QSG_ATLAS_WIDTH", QByteArrayLiteral("512"));
            qputenv("QSG_ATLAS_HEIGHT", QByteArrayLiteral("512"));
        }
    }

    bool displayAvailable(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "-platform") == 0)
                return true;
        return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    }
}
