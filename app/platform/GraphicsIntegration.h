#pragma once

namespace Vestiq::Platform
{
    // On X11, lets Qt draw through EGL rather than GLX, unless QT_XCB_GL_INTEGRATION already
    // says which. Call before the application object exists.
    void preferEglOnX11();
}
