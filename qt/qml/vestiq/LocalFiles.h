#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqml.h>

// What the screens ask of the local file system: whether a file the user chose is there already
// (the save dialog asks before it replaces one), and whether a name is a folder's (the save
// dialog opens it). Threads: GUI thread.
class LocalFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the local file or folder of `url` exists; false for a URL that names no local file.
    Q_INVOKABLE static bool exists(const QUrl& url);
    // Whether `url` is a local folder.
    Q_INVOKABLE static bool isFolder(const QUrl& url);
};
