// The native window in a real X server with a window manager: full screen, maximizing and
// minimizing as the window manager does them, a resize by the window's edge and a move by the
// title bar with the real pointer (xdotool), and keys by their place on a French keyboard.
#include "FullScreenPhases.h"

#include <ChromeView.h>
#include <Window.h>
#include <WindowButtonsProxy.h>

#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvane::Window;

namespace
{

    void xdotool(const QStringList& arguments) { QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0); }

    void movePointer(const QPoint& global)
    {
        xdotool({ "mousemove", QString::number(global.x()), QString::number(global.y()) });
    }

    // The player-sized window document, shown as the application shows its root.
    class PlayerWindowHost
    {
    public:
        PlayerWindowHost()
        {
            engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
            engine.load(QUrl::fromLocalFile(QStringLiteral(ZELVAR_WINDOWS_TEST_DIR "/PlayerWindowHost.qml")));
            if (!engine.rootObjects().isEmpty())
                window = qobject_cast<Window*>(engine.rootObjects().constFirst());
        }

        QQuickItem* titleBar() const { return window->property("statusBarComponent").value<QQuickItem*>(); }

        QQmlApplicationEngine engine;
        Window* window = nullptr;
    };

    // Keeps a picture of the window beside the test, for people to look at.
    void saveShot(Window& window, const QString& name)
    {
        QVERIFY(window.grabWindow().save(QStringLiteral(ZELVAR_WINDOWS_SHOT_DIR "/") + name));
    }

    void showWindow(Window& window)
    {
        window.resize(400, 300);
        window.setTrafficLightsMargin(QSizeF(16, 0));
        window.showNormalWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.isActive());
    }

}

class WindowXcbTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void fullScreenPhasesFollowTheWindowManager()
    {
        Window window;
        showWindow(window);
        const FullScreenPhases fullScreen(window);

        window.showFullScreen();
        QTRY_COMPARE(fullScreen.phases, (QStringList { "entering", "settled" }));
        QCOMPARE(window.geometry(), window.QWindow::screen()->geometry());

        window.showNormal();
        QTRY_COMPARE(fullScreen.phases, (QStringList { "entering", "settled", "exiting", "settled" }));
        QCOMPARE(window.size(), QSize(400, 300));
        QCOMPARE(window.previousVisibility(), QWindow::FullScreen);
    }

    void aWindowMinimizedFromMaximizedComesBackMaximized()
    {
        Window window;
        showWindow(window);
        QSignalSpy changes(&window, &Window::previousVisibilityChanged);
        window.showMaximizedWindow();
        QTRY_COMPARE(changes.count(), 1);
        QCOMPARE(window.size(), window.QWindow::screen()->availableGeometry().size());

        // On the way the window manager unmaximizes the window before it minimizes it.
        window.showMinimizedWindow();
        QTRY_COMPARE(changes.count(), 2);
        QCOMPARE(window.previousVisibility(), QWindow::Maximized);
        window.showRestoredWindow();

        QTRY_COMPARE(window.visibility(), QWindow::Maximized);
        QTRY_VERIFY(window.isExposed());
    }

    void theStandardButtonsShowAndTheZoomButtonMaximizes()
    {
        Window window;
        showWindow(window);
        Orvane::WindowButtonsProxy& proxy = *window.getButtonsProxy();
        // In the 32-pixel bar a button's upward y is also its distance from the window's top.
        const auto centreOf = [](const Orvane::ChromeView* button) { return button->frame().center().toPoint(); };
        const QImage shot = window.grabWindow();
        QCOMPARE(shot.pixelColor(centreOf(proxy.leftButton())), QColor(0xff, 0x5f, 0x57));
        QCOMPARE(shot.pixelColor(centreOf(proxy.middleButton())), QColor(0xfe, 0xbc, 0x2e));
        QCOMPARE(shot.pixelColor(centreOf(proxy.rightButton())), QColor(0x28, 0xc8, 0x40));

        movePointer(window.mapToGlobal(centreOf(proxy.rightButton())));
        xdotool({ "click", "1" });

        QTRY_COMPARE(window.visibility(), QWindow::Maximized);
    }

    void draggingTheRightEdgeIsALiveResize()
    {
        Window window;
        showWindow(window);
        QSignalSpy resizing(&window, &Window::resizingChanged);
        QList<bool> resizingWhileDragged;
        auto recording =
            connect(&window, &QWindow::widthChanged, this, [&] { resizingWhileDragged.append(window.isResizing()); });
        const QPoint edge = window.mapToGlobal(QPoint(window.width() - 2, window.height() / 2));

        movePointer(edge);
        xdotool({ "mousedown", "1" });
        QTRY_VERIFY(window.isResizing());
        // The window manager follows the pointer once it has taken the drag over: move like a hand.
        for (int x = 10; x <= 120; x += 10)
        {
            movePointer(edge + QPoint(x, 0));
            QTest::qWait(20);
        }
        disconnect(recording);
        xdotool({ "mouseup", "1" });

        QTRY_VERIFY(!window.isResizing());
        QTRY_COMPARE(window.size(), QSize(520, 300));
        QCOMPARE(resizing.count(), 2);
        QVERIFY(!resizingWhileDragged.isEmpty());
        QVERIFY(!resizingWhileDragged.contains(false));
    }

    void draggingTheTitleBarMovesTheWindow()
    {
        PlayerWindowHost host;
        QVERIFY(host.window);
        Window& window = *host.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.position();
        const QPoint grip = window.mapToGlobal(QPoint(window.width() / 2, 16));

        movePointer(grip);
        xdotool({ "mousedown", "1" });
        for (int step = 1; step <= 10; ++step)
        {
            movePointer(grip + QPoint(10 * step, 5 * step));
            QTest::qWait(20);
        }
        xdotool({ "mouseup", "1" });

        // The window follows the pointer from where the drag began, past the drag threshold.
        QTRY_VERIFY(window.position().x() >= start.x() + 70 && window.position().y() >= start.y() + 35);
        QVERIFY(window.position().x() <= start.x() + 100 && window.position().y() <= start.y() + 50);
        QCOMPARE(window.visibility(), QWindow::Windowed);
    }

    void aClickOnTheEdgeLeavesTheWindowAlone()
    {
        Window window;
        showWindow(window);
        const QRect before = window.geometry();
        const QPoint edge = window.mapToGlobal(QPoint(window.width() - 2, window.height() / 2));
        movePointer(edge);

        // The click is over at the X server before this thread, blocked in xdotool, hands its
        // press to the edge: the window manager must not be left resizing with the pointer.
        xdotool({ "click", "1" });
        QTest::qWait(200);
        for (int x = 10; x <= 120; x += 10)
        {
            movePointer(edge + QPoint(x, 0));
            QTest::qWait(20);
        }
        QTest::qWait(300);

        QCOMPARE(window.geometry(), before);
    }

    void theTitleBarHidesInFullScreen()
    {
        PlayerWindowHost host;
        QVERIFY(host.window);
        Window& window = *host.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(host.titleBar()->isVisible());
        saveShot(window, QStringLiteral("window-normal.png"));
        QSignalSpy entering(&window, &Window::enteringFullScreenChanged);
        QSignalSpy exiting(&window, &Window::exitingFullScreenChanged);

        window.showFullScreen();
        QTRY_COMPARE(entering.count(), 2);
        QCOMPARE(window.size(), window.QWindow::screen()->size());
        QVERIFY(!host.titleBar()->isVisible());
        saveShot(window, QStringLiteral("window-full-screen.png"));

        window.showNormal();
        QTRY_COMPARE(exiting.count(), 2);
        QVERIFY(host.titleBar()->isVisible());
        QCOMPARE(window.size(), QSize(900, 700));
    }

    void keysGoByTheirPlaceOnAFrenchKeyboard_data()
    {
        QTest::addColumn<QString>("keysym");
        QTest::addColumn<QStringList>("emitted");

        // On the French layout the key of the US comma types ";" and the key of the US M types ",".
        QTest::newRow("the comma key, typing a semicolon") << "semicolon" << QStringList { "commaKeyPressed" };
        QTest::newRow("a comma, typed on the M key") << "comma" << QStringList { "mKeyReleased" };
        QTest::newRow("the F key") << "f" << QStringList { "fKeyReleased" };
    }

    void keysGoByTheirPlaceOnAFrenchKeyboard()
    {
        QFETCH(QString, keysym);
        QFETCH(QStringList, emitted);
        PlayerWindowHost host;
        QVERIFY(host.window);
        Window& window = *host.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        QTRY_VERIFY(window.isActive());
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), { "fr" }), 0);
        QStringList received;
        const auto record = [&](const char* name) { return [&received, name] { received.append(name); }; };
        Orvane::WindowKeyEvents* keys = window.keyEvents();
        connect(keys, &Orvane::WindowKeyEvents::commaKeyPressed, this, record("commaKeyPressed"));
        connect(keys, &Orvane::WindowKeyEvents::mKeyReleased, this, record("mKeyReleased"));
        connect(keys, &Orvane::WindowKeyEvents::fKeyReleased, this, record("fKeyReleased"));

        xdotool({ "key", keysym });

        QTRY_COMPARE(received, emitted);
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), { "us" }), 0);
    }
};

QTEST_MAIN(WindowXcbTest)
#include "tst_window_xcb.moc"
