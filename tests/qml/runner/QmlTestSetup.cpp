/*
 * Runs for each engine Quick Test creates; message checking starts first, so warnings from loading
 * documents are already checked.
 */
#include "QmlTestSetup.h"

#include "UnexpectedMessages.h"

#include <QQmlContext>
#include <QQmlEngine>

void QmlTestSetup::qmlEngineAvailable(QQmlEngine* engine)
{
    UnexpectedMessages::failTestsOnThem();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("testHelper"), &m_helper);
    m_helper.setEngine(engine);
}
