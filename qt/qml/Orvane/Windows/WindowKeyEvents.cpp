/*
 * Filters a window's key events and emits one signal for each recognised key. Both handlers check
 * the modifiers first and then compare the event with the keys through isPhysicalKey(); they keep
 * no state, so a release is judged without knowing whether its press was seen. The virtual key
 * getters read the same key table and do not depend on an event.
 */
#include "WindowKeyEvents.h"

#include "platform/PhysicalKey.h"

#include <QKeyEvent>

namespace Orvane
{

    using Platform::isPhysicalKey;
    using Platform::PhysicalKey;

    WindowKeyEvents::WindowKeyEvents(QObject* parent) : QObject(parent) {}

    void WindowKeyEvents::keyPressHandle(QKeyEvent* event)
    {
        // Auto-repeat is not filtered here, so a held comma or period keeps emitting.
        if (event->modifiers() != Qt::NoModifier)
            return;
        if (isPhysicalKey(*event, PhysicalKey::Comma))
            emit commaKeyPressed();
        else if (isPhysicalKey(*event, PhysicalKey::Period))
            emit periodKeyPressed();
    }

    void WindowKeyEvents::keyReleaseHandle(QKeyEvent* event)
    {
        // The modifiers must be exactly Control, so adding Shift gives no signal. Control must
        // still be down when comma goes up: if it is released first, the comma release arrives
        // without modifiers and matches nothing below.
        if (event->modifiers() == Qt::ControlModifier)
        {
            if (isPhysicalKey(*event, PhysicalKey::Comma))
                emit ctrlCommaKeysSequence();
            return;
        }
        // A held key can produce repeated releases; dropping them makes it act once, when it
        // really goes up.
        if (event->modifiers() != Qt::NoModifier || event->isAutoRepeat())
            return;
        if (isPhysicalKey(*event, PhysicalKey::F))
            emit fKeyReleased();
        else if (isPhysicalKey(*event, PhysicalKey::H))
            emit hKeyReleased();
        else if (isPhysicalKey(*event, PhysicalKey::P))
            emit pKeyPressed();
        else if (isPhysicalKey(*event, PhysicalKey::M))
            emit mKeyReleased();
    }

    quint32 WindowKeyEvents::commaNativeVirtualKey() const { return Platform::macVirtualKey(PhysicalKey::Comma); }

    quint32 WindowKeyEvents::periodNativeVirtualKey() const { return Platform::macVirtualKey(PhysicalKey::Period); }

    quint32 WindowKeyEvents::pNativeVirtualKey() const { return Platform::macVirtualKey(PhysicalKey::P); }

    quint32 WindowKeyEvents::fNativeVirtualKey() const { return Platform::macVirtualKey(PhysicalKey::F); }

    quint32 WindowKeyEvents::hNativeVirtualKey() const { return Platform::macVirtualKey(PhysicalKey::H); }

    quint32 WindowKeyEvents::mNativeVirtualKey() const { return Platform::macVirtualKey(PhysicalKey::M); }

}
