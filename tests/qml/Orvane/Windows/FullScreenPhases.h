#pragma once

#include <Window.h>

#include <QStringList>

// Records the full-screen phases that a window publishes, one entry per change of its flags:
// "entering", "exiting" or "settled".
class FullScreenPhases : public QObject
{
public:
    explicit FullScreenPhases(Orvane::Window& window)
    {
        const auto record = [this, &window] {
            phases.append(window.isEnteringFullScreen()      ? "entering"
                              : window.isExitingFullScreen() ? "exiting"
                                                             : "settled");
        };
        connect(&window, &Orvane::Window::enteringFullScreenChanged, this, record);
        connect(&window, &Orvane::Window::exitingFullScreenChanged, this, record);
    }

    QStringList phases;
};
