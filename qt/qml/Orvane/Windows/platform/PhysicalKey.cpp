/*
 * Keeps one row of codes per key and compares an event with the code that fits what the event
 * carries. isPhysicalKey() and macVirtualKey() read the same rows, so a new key needs an
 * enumerator and a case in codesOf().
 */
#include "PhysicalKey.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace Orvane::Platform
{
    namespace
    {

        struct KeyCodes
        {
            quint32 macVirtualKey;
            quint32 xkbScanCode; // the evdev code + 8
            int qtKey;
        };

        KeyCodes codesOf(PhysicalKey key)
        {
            switch (key)
            {
            case PhysicalKey::Comma:
                // Comma has evdev code 51, so its XKB code is 51 + 8 = 59.
                return { 43, 59, Qt::Key_Comma };
            case PhysicalKey::Period:
                return { 47, 60, Qt::Key_Period };
            case PhysicalKey::F:
                return { 3, 41, Qt::Key_F };
            case PhysicalKey::H:
                return { 4, 43, Qt::Key_H };
            case PhysicalKey::M:
                return { 46, 58, Qt::Key_M };
            case PhysicalKey::P:
                // P shares the return after the switch, which gives the function a result on every
                // path. An enumerator without a case of its own would get P's codes.
                break;
            }
            return { 35, 33, Qt::Key_P };
        }

    }

    bool isPhysicalKey(const QKeyEvent& event, PhysicalKey key)
    {
        const KeyCodes codes = codesOf(key);
        if (event.nativeScanCode() == 0)
            return event.key() == codes.qtKey;
        if (QGuiApplication::platformName() == QLatin1String("cocoa"))
            return event.nativeVirtualKey() == codes.macVirtualKey;
        return event.nativeScanCode() == codes.xkbScanCode;
    }

    quint32 macVirtualKey(PhysicalKey key) { return codesOf(key).macVirtualKey; }

}
