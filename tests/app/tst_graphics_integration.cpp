/*
 * Checks, one row per case, that preferEglOnX11 sets the GL integration of Qt's X11 plugin to EGL
 * when the environment names none and otherwise leaves the value alone.
 */
#include "platform/GraphicsIntegration.h"

#include <QTest>

namespace
{
    constexpr const char* kIntegration = "QT_XCB_GL_INTEGRATION";
}

class GraphicsIntegrationTest : public QObject
{
    Q_OBJECT

private slots:
    void usersChoiceStands_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QByteArray>("choice");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("nothing chosen draws through EGL") << false << QByteArray() << QByteArray("xcb_egl");
        QTest::newRow("GLX chosen stays GLX") << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
        QTest::newRow("no GL chosen stays without") << true << QByteArray("none") << QByteArray("none");
    }

    void usersChoiceStands()
    {
        QFETCH(bool, chosen);
        QFETCH(QByteArray, choice);
        QFETCH(QByteArray, expected);
        // Unset is a case of its own, so the first row clears whatever value the test run
        // inherited.
        if (chosen)
            qputenv(kIntegration, choice);
        else
            qunsetenv(kIntegration);

        Vestiq::Platform::preferEglOnX11();

        QCOMPARE(qgetenv(kIntegration), expected);
    }
};

// No application object is made, so no platform plugin loads during the test.
QTEST_APPLESS_MAIN(GraphicsIntegrationTest)
#include "tst_graphics_integration.moc"
