#include "CommandLine.h"
#include "CommitVersion.h"
#include "LogSetup.h"
#include "QtMessageLog.h"
#include "TranslatorFactory.h"
#include "platform/TerminationSignals.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QtQml/QQmlExtensionPlugin>

#include <spdlog/spdlog.h>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

int main(int argc, char* argv[])
{
    qInstallMessageHandler(Vestiq::logQtMessageHandler);
    auto defaultLogger = Vestiq::createDefaultLogger(Vestiq::getLoggerPath(QStringLiteral("ZelvarMediaPlayer")));
    Vestiq::configureLogging();
    spdlog::info("Application commit version: {}", Vestiq::kCommitVersion);

    int exitCode = 0;
    {
        QGuiApplication application(argc, argv);
        Vestiq::Platform::quitOnTerminationSignals(application);
        QQuickStyle::setStyle(QStringLiteral("Basic"));

        // installTranslator() reports false for a translator without a .qm file; lookups reach it all the same.
        const auto translator =
            Vestiq::Utils::createTranslator(QStringLiteral(":/translations"), QStringLiteral("values-"));
        if (translator)
            QCoreApplication::installTranslator(translator.get());

        // The engine goes before the exit is logged: with it go the root document and the player,
        // whose parser run is cancelled and waited for, so that nothing is logged after the exit.
        {
            QQmlApplicationEngine engine;
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

            const QUrl initialFile = Vestiq::initialFileFromArguments(QCoreApplication::arguments());
            QQmlContext* rootContext = engine.rootContext();
            qDebug() << "initialFile:" << initialFile;
            rootContext->setContextProperty(QStringLiteral("initialFile"), initialFile);
            const QString applicationVersion =
                QStringLiteral("%1.%2").arg(ZELVAR_VERSION_MAJOR).arg(ZELVAR_VERSION_MINOR);
            rootContext->setContextProperty(QStringLiteral("applicationVersion"), applicationVersion);

            const QUrl rootUrl(QStringLiteral("qrc:/qt/qml/vestiq/main.qml"));
            QObject::connect(
                &engine, &QQmlApplicationEngine::objectCreated, &application,
                [rootUrl](QObject* object, const QUrl& url) {
                    if (!object && url == rootUrl)
                        QCoreApplication::exit(-1);
                },
                Qt::QueuedConnection);
            engine.load(rootUrl);

            exitCode = QGuiApplication::exec();
        }
        spdlog::info("App exited with code {}", exitCode);
    }
    return exitCode;
}
