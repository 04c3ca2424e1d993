#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqml.h>

// What the screens ask of the local file system: whether a file the user chose is there already,
// whether a save would replace something (the save dialog asks first), whether a name is a
// folder's (the save dialog opens it), and which file a name typed in a save dialog names.
// Threads: GUI thread.
class LocalFiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the local file or folder of `url` exists; false for a URL that names no local file.
    Q_INVOKABLE static bool exists(const QUrl& url);
    // Whether saving as `url` replaces something: a file, or a symbolic link, wherever it leads
    // (even nowhere); false for a URL that names no local file.
    Q_INVOKABLE static bool occupied(const QUrl& url);
    // Whether `url` is a local folder.
    Q_INVOKABLE static bool isFolder(const QUrl& url);
    // The file that a save dialog writes for the name typed in `folder` (Vestiq::savedFile), as
    // the text of its URL with every character of the name that a URL cannot hold encoded.
    Q_INVOKABLE static QString savedFile(const QString& typed, const QUrl& folder, const QStringList& kept,
                                         const QString& suffix);
};
