#include "TestHelper.h"

#include <QRegularExpression>
#include <QTest>

void TestHelper::expectError(const QString& text)
{
    QTest::ignoreMessage(QtCriticalMsg, text.toUtf8().constData());
}

void TestHelper::expectErrorMatching(const QString& pattern)
{
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(pattern));
}
