#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The timeline's kind table for the library's documents: by kind, the bar colour as "#rrggbb",
// the URL of the icon that names the kind and its text key (both empty where a kind has no name).
class TimelineKinds : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList looks READ looks CONSTANT FINAL)

public:
    using QObject::QObject;

    static QVariantList looks();
};
