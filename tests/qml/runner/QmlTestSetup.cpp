#include "QmlTestSetup.h"

#include <QQmlContext>
#include <QQmlEngine>

void QmlTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), &m_helper);
    m_helper.setEngine(engine);
}
