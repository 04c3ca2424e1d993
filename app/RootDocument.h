#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

class QQmlApplicationEngine;

namespace Vestiq
{
    // The application's root window; it creates the player facade, which owns the other
    // controllers, so loading it is what wires the player into the interface.
    QUrl rootDocumentUrl();

    // The version the window's title shows: the project's major and minor number, "1.0".
    QString applicationVersion();

    // Sets the engine up as the program starts it: the library's import path, the root's
    // properties `initialFile` (the first argument after the program's name) and
    // `applicationVersion`, then loads `root`. The initial file's verification starts before the
    // root loads and waits for the player's check session to take it over (StartupVerification);
    // it lives with the engine. When the root object cannot be created, the event loop ends with
    // -1 as soon as it runs.
    void loadRootDocument(QQmlApplicationEngine& engine, const QList<QByteArray>& arguments,
                          const QUrl& root = rootDocumentUrl());
}
