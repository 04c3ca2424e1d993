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

    bool displayAvailable(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "-platform") == 0)
                return true;
        return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    }
}
