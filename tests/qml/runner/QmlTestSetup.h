#pragma once

#include "TestHelper.h"

#include <QObject>

class QQmlEngine;

// Prepares each test engine as the application prepares its own: resource import path and the
// `testHelper` context property. From the first engine on, unannounced warnings and errors fail
// the test.
class QmlTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine);

private:
    TestHelper m_helper;
};
