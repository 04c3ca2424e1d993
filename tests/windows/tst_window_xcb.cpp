// The native window in a real X server with a window manager: full screen, maximizing and
// minimizing as the window manager does them, and a resize by the window's edge with the real
// pointer (xdotool).
#include <ChromeView.h>
#include <Window.h>
#include <WindowButtonsProxy.h>

#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using Orvane::Window;

namespace {

void xdotool(const QStringList& arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void movePointer(const QPoint& global)
{
    xdotool({ "mousemove", QString::number(global.x()), QString::number(global.y()) });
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

class TestWindowXcb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void fullScreenPhasesFollowTheWindowManager()
    {
        Window window;
        showWindow(window);
        QStringList phases;
        const auto recordPhase = [&] {
            phases.append(window.isEnteringFullScreen() ? "entering"
                          : window.isExitingFullScreen() ? "exiting"
                                                         : "settled");
        };
        connect(&window, &Window::enteringFullScreenChanged, this, recordPhase);
        connect(&window, &Window::exitingFullScreenChanged, this, recordPhase);

        window.showFullScreen();
        QTRY_COMPARE(phases, (QStringList { "entering", "settled" }));
        QCOMPARE(window.geometry(), window.QWindow::screen()->geometry());

        window.showNormal();
        QTRY_COMPARE(phases, (QStringList { "entering", "settled", "exiting", "settled" }));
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

    void theZoomButtonMaximizesWithTheRealPointer()
    {
        Window window;
        showWindow(window);
        const QRectF zoom = window.getButtonsProxy()->rightButton()->frame();
        // The title bar is 32 high: the frame's upward y is also its distance from the top.
        movePointer(window.mapToGlobal(zoom.center().toPoint()));
        xdotool({ "click", "1" });

        QTRY_COMPARE(window.visibility(), QWindow::Maximized);
    }

    void draggingTheRightEdgeIsALiveResize()
    {
        Window window;
        showWindow(window);
        QSignalSpy resizing(&window, &Window::resizingChanged);
        QList<bool> resizingAtEachWidth;
        connect(&window, &QWindow::widthChanged, this, [&] { resizingAtEachWidth.append(window.isResizing()); });
        const QPoint edge = window.mapToGlobal(QPoint(window.width() - 2, window.height() / 2));

        movePointer(edge);
        xdotool({ "mousedown", "1" });
        QTRY_VERIFY(window.isResizing());
        // The window manager follows the pointer once it has taken the drag over: move like a hand.
        for (int x = 10; x <= 120; x += 10) {
            movePointer(edge + QPoint(x, 0));
            QTest::qWait(20);
        }
        xdotool({ "mouseup", "1" });

        QTRY_VERIFY(!window.isResizing());
        QCOMPARE(window.size(), QSize(520, 300));
        QCOMPARE(resizing.count(), 2);
        QVERIFY(!resizingAtEachWidth.isEmpty());
        QVERIFY(!resizingAtEachWidth.contains(false));
    }
};

QTEST_MAIN(TestWindowXcb)
#include "tst_window_xcb.moc"
