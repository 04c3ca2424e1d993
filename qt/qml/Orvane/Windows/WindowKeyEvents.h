#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

namespace Orvane
{

    // Turns six keys into signals by their place on the keyboard, whatever the layout: comma and
    // period while pressed (repeats included), F, H, M and P when released (not by repeat), all
    // without modifiers, and Control+comma (Command+comma on macOS) when released. The handlers
    // neither accept nor ignore the events.
    class WindowKeyEvents : public QObject
    {
        Q_OBJECT
        QML_ANONYMOUS

    public:
        explicit WindowKeyEvents(QObject* parent);

        void keyPressHandle(QKeyEvent* event);
        void keyReleaseHandle(QKeyEvent* event);

        // The macOS virtual key codes of the keys' positions.
        quint32 commaNativeVirtualKey() const;
        quint32 periodNativeVirtualKey() const;
        quint32 pNativeVirtualKey() const;
        quint32 fNativeVirtualKey() const;
        quint32 hNativeVirtualKey() const;
        quint32 mNativeVirtualKey() const;

    signals:
        void periodKeyPressed();
        void commaKeyPressed();
        void ctrlCommaKeysSequence();
        void pKeyPressed();
        void hKeyReleased();
        void fKeyReleased();
        void mKeyReleased();
    };

}
