#pragma once

#include <QtGlobal>

class QKeyEvent;

namespace Orvane::Platform
{

    // Keys recognised by their place on the keyboard, whatever character the layout gives them.
    enum class PhysicalKey
    {
        Comma,
        Period,
        F,
        H,
        M,
        P
    };

    // Whether the event comes from that key: on macOS by its virtual key code, on X11 and Wayland by
    // its XKB scan code. Events that carry no scan code (synthesised ones, the offscreen platform)
    // are matched by their Qt key instead.
    bool isPhysicalKey(const QKeyEvent& event, PhysicalKey key);

    // The macOS virtual key code of the key's position on the ANSI keyboard.
    quint32 macVirtualKey(PhysicalKey key);

}
