#pragma once

#include <QObject>
#include <QtQml/qqml.h>

// The release of Qt the player runs on, for the screens that work around a known fault of one
// release's own parts. Threads: any.
class QtRelease : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the Qt in use comes before the release `major`.`minor`.
    Q_INVOKABLE static bool before(int major, int minor);
};
