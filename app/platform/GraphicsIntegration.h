#pragma once

namespace Vestiq::Platform
{
    // On X11, lets Qt draw through EGL rather than GLX, unless QT_XCB_GL_INTEGRATION already
    // says which. Call before the application object exists.
    void preferEglOnX11();

    // Gives Qt Quick's texture atlas the size Qt gives a window of 512 pixels or less, unless
    // QSG_ATLAS_WIDTH or QSG_ATLAS_HEIGHT already says one. Call before the first window is shown.
    void keepTextureAtlasSmall();

    // Whether Qt has a platform to open: one asked for (QT_QPA_PLATFORM, -platform), or a display
    // that the environment names (DISPLAY, WAYLAND_DISPLAY). Without one, Qt would abort the process.
    bool displayAvailable(int argc, char** argv);
}
