#include "RootDocument.h"

#include "CommandLine.h"

#include <player/StartupVerification.h>

#include <QCoreApplication>
#include <QDebug>
#include <QQmlApplicationEngine>

namespace Vestiq
{
    QUrl rootDocumentUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/vestiq/main.qml")); }

    QString applicationVersion() { return QStringLiteral("%1.%2").arg(ZELVAR_VERSION_MAJOR).arg(ZELVAR_VERSION_MINOR); }

    void loadRootDocument(QQmlApplicationEngine& engine, const QList<QByteArray>& arguments, const QUrl& root)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        const QUrl initialFile = initialFileFromArguments(arguments);
        qDebug() << "initialFile:" << initialFile;
        // The file's boxes are read while the interface loads, its hashing once the media player
        // has loaded it: the run waits for the player's check session, which takes it over when
        // the root opens the file.
        new StartupVerification(initialFile, &engine);
        engine.setInitialProperties({ { QStringLiteral("initialFile"), initialFile },
                                      { QStringLiteral("applicationVersion"), applicationVersion() } });

        // Queued: the engine reports the failure while loading, before the event loop runs.
        QObject::connect(
            &engine, &QQmlApplicationEngine::objectCreated, QCoreApplication::instance(),
            [root](QObject* object, const QUrl& url) {
                if (!object && url == root)
                    QCoreApplication::exit(-1);
            },
            Qt::QueuedConnection);
        engine.load(root);
    }
}
