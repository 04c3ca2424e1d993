/*
 * Puts a real QWindow through state changes and resizes and checks which notifications
 * WindowNotificationSource emits, and in what order. A test shows the window before it constructs
 * the source and its listener, so the first appearance is not recorded; then it acts and waits for
 * the expected list. The source's two time limits steer the tests: some 10 milliseconds where a
 * limit has to run out, an hour where it must not, so that only an event can move things on.
 */
#include <platform/WindowNotificationSource.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <chrono>

using Orvane::Platform::WindowNotificationSource;
using namespace std::chrono_literals;

namespace
{

    // Records the notifications of a source in order, leaving out the resizes unless asked.
    class NotificationLog : public QObject
    {
    public:
        // The log is the context object of its connections, so they end with it. It must not
        // outlive the names it is given, which are string literals.
        explicit NotificationLog(WindowNotificationSource& source, bool withResizes = false)
        {
            // Builds one slot per signal. The returned lambda copies the log's pointer and the
            // name, so it holds nothing of this constructor's locals after it returns.
            const auto record = [this](const char* name) { return [this, name] { names.append(name); }; };
            connect(&source, &WindowNotificationSource::willEnterFullScreen, this, record("willEnterFullScreen"));
            connect(&source, &WindowNotificationSource::didEnterFullScreen, this, record("didEnterFullScreen"));
            connect(&source, &WindowNotificationSource::willExitFullScreen, this, record("willExitFullScreen"));
            connect(&source, &WindowNotificationSource::didExitFullScreen, this, record("didExitFullScreen"));
            connect(&source, &WindowNotificationSource::willStartLiveResize, this, record("willStartLiveResize"));
            connect(&source, &WindowNotificationSource::didEndLiveResize, this, record("didEndLiveResize"));
            connect(&source, &WindowNotificationSource::didDeminiaturize, this, record("didDeminiaturize"));
            if (withResizes)
                connect(&source, &WindowNotificationSource::didResize, this, record("didResize"));
        }

        QStringList names;
    };

    void showWindow(QWindow& window)
    {
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

}

class WindowNotificationSourceTest : public QObject
{
    Q_OBJECT

private slots:
    void fullScreenIsEnteredAndLeftInTwoSteps()
    {
        QWindow window;
        showWindow(window);
        WindowNotificationSource source(window, { .stateSettle = 10ms });
        NotificationLog log(source);

        window.showFullScreen();
        QTRY_COMPARE(log.names, (QStringList { "willEnterFullScreen", "didEnterFullScreen" }));
        // Leaves for the maximized state instead of the normal one: the exit is told by full
        // screen ending, not by where the window goes.
        window.showMaximized();
        QTRY_COMPARE(log.names.size(), 4);
        QCOMPARE(log.names.mid(2), (QStringList { "willExitFullScreen", "didExitFullScreen" }));
    }

    void theFullScreenStepEndsOnlyOnceTheWindowHasSettled()
    {
        QWindow window;
        showWindow(window);
        // The settle time cannot run out during the test, so a didEnterFullScreen in the log can
        // only have been caused by the window leaving.
        WindowNotificationSource source(window, { .stateSettle = 1h });
        NotificationLog log(source);

        window.showFullScreen();
        QTRY_COMPARE(log.names, QStringList { "willEnterFullScreen" });
        // Leaving before the entry has settled completes the entry first.
        window.showNormal();
        // The exit stays open at its first step, because its own settling would take the hour too.
        QTRY_COMPARE(log.names, (QStringList { "willEnterFullScreen", "didEnterFullScreen", "willExitFullScreen" }));
    }

    void leavingTheMinimizedStateIsDeminiaturizing_data()
    {
        QTest::addColumn<Qt::WindowState>("from");
        QTest::addColumn<Qt::WindowState>("to");
        QTest::addColumn<QStringList>("notifications");

        QTest::newRow("minimized to normal")
            << Qt::WindowMinimized << Qt::WindowNoState << QStringList { "didDeminiaturize" };
        QTest::newRow("minimized to maximized")
            << Qt::WindowMinimized << Qt::WindowMaximized << QStringList { "didDeminiaturize" };
        // Neither maximizing nor going into the minimized state is reported by this log; only
        // coming out of the minimized state is.
        QTest::newRow("normal to maximized") << Qt::WindowNoState << Qt::WindowMaximized << QStringList();
        QTest::newRow("normal to minimized") << Qt::WindowNoState << Qt::WindowMinimized << QStringList();
    }

    void leavingTheMinimizedStateIsDeminiaturizing()
    {
        QFETCH(Qt::WindowState, from);
        QFETCH(Qt::WindowState, to);
        QFETCH(QStringList, notifications);
        QWindow window;
        showWindow(window);
        window.setWindowState(from);
        // The offscreen platform reports the state change through the event queue.
        QCoreApplication::processEvents();
        // Constructed once the starting state is in place, so the source has to take that state
        // from the window, and the way into it is not logged.
        WindowNotificationSource source(window);
        NotificationLog log(source);

        window.setWindowState(to);
        // The queue is emptied before a plain comparison because two rows expect no notification,
        // and a retrying comparison would accept the empty list before anything had arrived.
        QCoreApplication::processEvents();

        QCOMPARE(log.names, notifications);
    }

    void aResizeTheUserStartedLastsUntilThePointerIsBackAndTheSizeIn()
    {
        QWindow window;
        showWindow(window);
        // With an hour of quiet allowed, the end of the resize has to come from the pointer's
        // return and not from the size staying still.
        WindowNotificationSource source(window, { .stateSettle = 100ms, .liveResizeQuiet = 1h });
        NotificationLog log(source, true);

        source.beginLiveResize();
        // A second start during a running resize is ignored: the log below holds a single
        // willStartLiveResize.
        source.beginLiveResize();
        // A move with the button held is still the drag, before the window manager has taken it.
        QMouseEvent drag(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        // Sent directly to carry a held left button, which distinguishes it from the buttonless
        // move further down.
        QCoreApplication::sendEvent(&window, &drag);
        window.resize(320, 220);
        QTRY_COMPARE(log.names, (QStringList { "willStartLiveResize", "didResize" }));
        // The window manager lets go of the pointer, then hands over the final size.
        QTest::mouseMove(&window, QPoint(20, 10));
        // This size arrives after the pointer is back but still belongs to the resize, so its
        // didResize must come before didEndLiveResize.
        window.resize(330, 220);

        QTRY_COMPARE(log.names, (QStringList { "willStartLiveResize", "didResize", "didResize", "didEndLiveResize" }));
    }

    void aResizeTheUserStartedEndsWhenTheSizeStaysStill()
    {
        QWindow window;
        showWindow(window);
        // No size change or pointer event follows the start, which leaves the quiet time as the
        // only thing that can end the resize.
        WindowNotificationSource source(window, { .liveResizeQuiet = 10ms });
        NotificationLog log(source);

        source.beginLiveResize();

        QTRY_COMPARE(log.names, (QStringList { "willStartLiveResize", "didEndLiveResize" }));
    }

    void aSettledChangeTellsTheStateItLeft()
    {
        QWindow window;
        showWindow(window);
        window.showMaximized();
        WindowNotificationSource source(window, { .stateSettle = 10ms });
        QSignalSpy settled(&source, &WindowNotificationSource::didSettleState);
        QTRY_COMPARE(settled.count(), 0);

        // Passing through the normal state on the way, as X11 does, is not a state left.
        window.showNormal();
        window.showMinimized();

        QTRY_COMPARE(settled.count(), 1);
        // The signal carries the state before the whole change, maximized, and not the normal
        // state passed on the way.
        QCOMPARE(settled.first().first().value<Qt::WindowStates>(), Qt::WindowMaximized);
        // The window is already minimized, so nothing changes. Absence cannot be polled for, hence
        // a fixed wait of three settle times.
        window.showMinimized();
        QTest::qWait(30);
        QCOMPARE(settled.count(), 1);
    }

    void programmaticResizesAreNoLiveResize()
    {
        QWindow window;
        showWindow(window);
        WindowNotificationSource source(window);
        NotificationLog log(source, true);

        // Without beginLiveResize a new size gives a plain didResize. The log includes resizes
        // here so that the test has something to wait for.
        window.resize(320, 220);

        QTRY_COMPARE(log.names, QStringList { "didResize" });
    }
};

// QWindow needs a GUI application, which this macro creates.
QTEST_MAIN(WindowNotificationSourceTest)
#include "tst_windownotificationsource.moc"
