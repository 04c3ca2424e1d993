#pragma once

#include <QByteArray>
#include <QString>

namespace Bench
{
    // The player facade's benchmarks run as its tests do: on the GStreamer back end, offscreen
    // unless a platform is given, and with a home of their own, where the facade's settings
    // database goes. Call before the application object is made.
    inline void prepareFacadeEnvironment(const QString& home)
    {
        qputenv("HOME", home.toLocal8Bit());
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}
