#include "TranslatorFactory.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

class TestRootDocument : public QObject
{
    Q_OBJECT

private slots:
    void windowTitleCarriesNameAndVersion()
    {
        const auto translator = Vestiq::Utils::createTranslator(":/translations", "values-");
        QCoreApplication::installTranslator(translator.get());
        QQmlApplicationEngine engine;
        engine.addImportPath("qrc:/qt/qml");
        engine.rootContext()->setContextProperty("initialFile", QUrl());
        engine.rootContext()->setContextProperty("applicationVersion", "1.0");

        engine.load(QUrl("qrc:/qt/qml/vestiq/main.qml"));

        QCOMPARE(engine.rootObjects().size(), 1);
        QCOMPARE(engine.rootObjects().first()->property("title").toString(), QStringLiteral("Zelvar Media Player — 1.0"));
        QCoreApplication::removeTranslator(translator.get());
    }
};

QTEST_MAIN(TestRootDocument)
#include "tst_root_document.moc"
