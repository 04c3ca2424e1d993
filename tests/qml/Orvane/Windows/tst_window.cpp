/*
 * Drives the application's Window class through Qt's test framework: property writes, the
 * title-bar buttons, visibility history, key signals, cursor refresh, centring on a screen,
 * double-click settings and full-screen phases. Slots ending in _data fill tables of rows, and the
 * slot of the same name without the suffix runs once per row. Tests that need a window make their
 * own and, where it must be on screen, show it through showAsDocument. Real state changes settle
 * only after a delay, so the tests wait for previousVisibilityChanged before making the next
 * change; synthetic events are delivered synchronously and checked right after.
 */
#include "FullScreenPhases.h"

#include <ChromeView.h>
#include <Window.h>
#include <WindowButtonsProxy.h>
#include <WindowKeyEvents.h>
#include <platform/WindowNotificationSource.h>

#include <QKeyEvent>
#include <QMetaProperty>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindowStateChangeEvent>

#include <functional>
#include <memory>
#include <vector>

using Orvane::Window;

// Test tables store their cells as meta-types, so a column of preparation functions needs this
// declaration. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::function<void(Window&)>)

namespace
{

    // The names of the signals that `object` emitted while `action` ran, one entry per emission.
    QStringList signalsEmittedBy(QObject& object, const std::function<void()>& action)
    {
        // QSignalSpy can be neither copied nor moved, so the growing vector holds pointers to the
        // spies.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject* meta = object.metaObject();
        // Starting at methodOffset leaves out inherited signals such as destroyed; only those
        // declared by the object's own class are watched.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(&object, meta->method(i)));
        }
        // The spies are already connected here and are read straight afterwards, so a signal that
        // the action merely queues for later is not counted.
        action();
        QStringList emitted;
        for (const auto& spy : spies)
        {
            // Names come out grouped by signal in order of declaration, not in order of emission.
            // The spy holds a full signature, so "commaKeyPressed()" is cut at the parenthesis to
            // "commaKeyPressed".
            for (qsizetype i = 0; i < spy->count(); ++i)
                emitted.append(QString::fromLatin1(spy->signal()).section('(', 0, 0));
        }
        return emitted;
    }

    // Records the debug messages of the "default" category while it lives.
    class DebugMessages
    {
    public:
        // Installing a handler returns the one it replaces, which the destructor puts back. The
        // lines are static, so they are emptied here to keep an earlier recorder's messages out of
        // this one; two recorders must not live at the same time.
        DebugMessages() : m_previous(qInstallMessageHandler(&record)) { m_lines = {}; }
        ~DebugMessages() { qInstallMessageHandler(m_previous); }
        QStringList lines() const { return m_lines; }

    private:
        // Qt takes a plain function pointer as its handler, hence a static function and static
        // storage. Nothing is passed on to the previous handler, so other messages are dropped
        // while a recorder lives.
        static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
        {
            if (type == QtDebugMsg && qstrcmp(context.category, "default") == 0)
                m_lines.append(message);
        }
        static inline QStringList m_lines;
        QtMessageHandler m_previous;
    };

    // An item that takes the keyboard focus and counts the key presses that reach it.
    class KeyRecorder : public QQuickItem
    {
    public:
        using QQuickItem::QQuickItem;
        int presses = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override
        {
            // Accepting the event ends its journey here; an ignored key press would go on to the
            // parent item.
            ++presses;
            event->accept();
        }
    };

    // Builds a key event with the given scan code but a native virtual key of 0 and no text, so a
    // receiver can tell keys apart only by scan code or Qt key. sendEvent returns after delivery,
    // so the effects can be checked at once.
    void sendKey(QWindow& window, QEvent::Type type, int key, quint32 scanCode, Qt::KeyboardModifiers modifiers = {},
                 bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }

    // Delivers only the notification: the window's actual state stays as it was, and the event
    // carries nothing but the state supposedly left.
    void sendStateChange(QWindow& window, Qt::WindowStates oldState)
    {
        QWindowStateChangeEvent event(oldState);
        QCoreApplication::sendEvent(&window, &event);
    }

    // Where the standard buttons' centres are with the margin and title bar that the window documents use.
    constexpr QPoint closeButtonCentre(23, 16);
    // Each x is the 16-pixel margin, plus 20 pixels per button before it, plus half the 14-pixel
    // button width: 16 + 20 + 7 = 43. The y is the middle of the 32-pixel title bar.
    constexpr QPoint minimizeButtonCentre(43, 16);
    constexpr QPoint zoomButtonCentre(63, 16);

    // The click positions above hold only for the margin set here and the default title bar
    // height, so a change to either must be made in both places. Waiting for exposure lets clicks
    // and state changes start from a window that is really on screen.
    void showAsDocument(Window& window)
    {
        window.resize(400, 300);
        window.setTrafficLightsMargin(QSizeF(16, 0));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

}

// Keeps no members between tests, so they share only process-wide state such as environment
// variables and the message handler. The application has to run with exactly two screens for the
// centring test.
class WindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Each value must differ from what a fresh window holds, because the test expects the write to
    // be announced exactly once.
    void propertyWritesAnnounceOnlyChanges_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");

        QTest::newRow("title bar height") << QByteArray("titleBarHeight") << QVariant(40.0);
        // fromValue keeps the enumeration's own type in the variant, so that it compares equal to
        // the value read back from the property.
        QTest::newRow("previous visibility")
            << QByteArray("previousVisibility") << QVariant::fromValue(QWindow::Maximized);
        QTest::newRow("minimize button hidden") << QByteArray("isMinimizeButtonHidden") << QVariant(true);
        QTest::newRow("maximize button hidden") << QByteArray("isMaximizeButtonHidden") << QVariant(true);
        QTest::newRow("close button hidden") << QByteArray("isCloseButtonHidden") << QVariant(true);
        QTest::newRow("entering full screen") << QByteArray("isEnteringFullScreen") << QVariant(true);
        QTest::newRow("exiting full screen") << QByteArray("isExitingFullScreen") << QVariant(true);
        QTest::newRow("traffic lights margin") << QByteArray("trafficLightsMargin") << QVariant(QSizeF(16, 0));
        QTest::newRow("resizing") << QByteArray("isResizing") << QVariant(true);
        QTest::newRow("dialog opened") << QByteArray("isDialogOpened") << QVariant(true);
        QTest::newRow("has focus") << QByteArray("hasFocus") << QVariant(true);
    }

    void propertyWritesAnnounceOnlyChanges()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        Window window;
        // Going through the meta-object lets one test body serve all the rows. A misspelt name
        // yields an invalid property, whose write returns false and fails the next check.
        const QMetaProperty meta = window.metaObject()->property(window.metaObject()->indexOfProperty(property));
        QSignalSpy changes(&window, meta.notifySignal());

        // Writing back the current value must be silent, then a new value announced once, then the
        // same value again silent. This is what keeps bindings that write to each other from
        // looping.
        QVERIFY(meta.write(&window, meta.read(&window)));
        QCOMPARE(changes.count(), 0);
        QVERIFY(meta.write(&window, value));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(meta.read(&window), value);
        QVERIFY(meta.write(&window, value));
        QCOMPARE(changes.count(), 1);
    }

    void marginIsComparedFuzzily()
    {
        Window window;
        window.setTrafficLightsMargin(QSizeF(16, 0));
        QSignalSpy changes(&window, &Window::trafficLightsMarginChanged);
        // The step of 1e-13 is large enough to make a different double from 16, so an exact
        // comparison would announce it, yet it lies well within qFuzzyCompare's relative tolerance
        // of about 1e-12.
        window.setTrafficLightsMargin(QSizeF(16 + 1e-13, 0));
        QCOMPARE(changes.count(), 0);
    }

    void titleBarHeightAndMarginReachTheButtons()
    {
        Window window;
        window.resize(400, 300);
        Orvane::WindowButtonsProxy& proxy = *window.getButtonsProxy();
        // At first the buttons stand where the system puts them, centred in the 32-pixel bar.
        QCOMPARE(proxy.getCurrentMargin(), QPointF(7, 8));

        window.setTrafficLightsMargin(QSizeF(16, 0));
        window.setTitleBarHeight(40);

        // The horizontal margin is the one requested, while the vertical one comes from centring a
        // 16-pixel button in the new bar: (40 - 16) / 2 = 12.
        QCOMPARE(proxy.getCurrentMargin(), QPointF(16, 12));
        // Frames are measured from the bottom of the window, so a 40-pixel bar at the top of a
        // 300-pixel window begins at y = 260.
        QCOMPARE(proxy.titleBarContainer()->frame(), QRectF(0, 300 - 40, 400, 40));
        QCOMPARE(proxy.leftButton()->frame(), QRectF(16, 12, 14, 16));
    }

    void standardButtonsActOnTheWindow_data()
    {
        // Streaming into a row checks the value's type against the column, which is why the
        // lambdas below are wrapped in std::function explicitly.
        QTest::addColumn<std::function<void(Window&)>>("prepare");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QWindow::Visibility>("visibility");

        const auto nothing = [](Window&) {};
        QTest::newRow("close") << std::function<void(Window&)>(nothing) << closeButtonCentre << QWindow::Hidden;
        // With the button hidden, a click on its old place must leave the window open.
        QTest::newRow("a hidden close button")
            << std::function<void(Window&)>([](Window& window) { window.setCloseButtonHidden(true); })
            << closeButtonCentre << QWindow::Windowed;
        QTest::newRow("minimize") << std::function<void(Window&)>(nothing) << minimizeButtonCentre
                                  << QWindow::Minimized;
        QTest::newRow("zoom maximizes") << std::function<void(Window&)>(nothing) << zoomButtonCentre
                                        << QWindow::Maximized;
        QTest::newRow("zoom on a maximized window restores it") << std::function<void(Window&)>([](Window& window) {
            // The click must land on a window that has really reached its maximized size, so the
            // preparation waits for the width to match the screen's available area.
            window.showMaximized();
            QTRY_COMPARE(window.width(), window.screen()->availableGeometry().width());
        }) << zoomButtonCentre << QWindow::Windowed;
        // The buttons follow the window's new size, whichever way it went.
        QTest::newRow("close after the window grew taller") << std::function<void(Window&)>([](Window& window) {
            // Growing from 300 to 420 would shift buttons placed from the bottom edge if they kept
            // their old frames. The wait ends when the content has taken the new height, and the
            // same click position must still hit.
            window.resize(400, 420);
            QTRY_COMPARE(window.contentItem()->height(), 420.0);
        }) << closeButtonCentre << QWindow::Hidden;
        QTest::newRow("minimize after the window was made shorter") << std::function<void(Window&)>([](Window& window) {
            window.resize(400, 240);
            QTRY_COMPARE(window.contentItem()->height(), 240.0);
        }) << minimizeButtonCentre << QWindow::Minimized;
    }

    void standardButtonsActOnTheWindow()
    {
        QFETCH(std::function<void(Window&)>, prepare);
        QFETCH(QPoint, click);
        QFETCH(QWindow::Visibility, visibility);
        Window window;
        showAsDocument(window);
        prepare(window);

        // The position is relative to the window's top-left corner, unlike the button frames,
        // which count from the bottom.
        QTest::mouseClick(&window, Qt::LeftButton, {}, click);

        QTRY_COMPARE(window.visibility(), visibility);
    }

    // The first show replaces the initial Hidden without a signal; hiding and showing again must
    // not take the visibility a second time.
    void firstVisibilityIsTakenSilentlyAndOnlyOnce()
    {
        Window window;
        QSignalSpy changes(&window, &Window::previousVisibilityChanged);
        QCOMPARE(window.previousVisibility(), QWindow::Hidden);
        window.show();
        QCOMPARE(window.previousVisibility(), QWindow::Windowed);
        window.hide();
        // AutomaticVisibility shows the window again in whatever state the platform prefers, so
        // this is a second showing without a state named by the test.
        window.setVisibility(QWindow::AutomaticVisibility);
        QCOMPARE(window.previousVisibility(), QWindow::Windowed);
        QCOMPARE(changes.count(), 0);
    }

    void stateChangesRememberTheStateLeft_data()
    {
        QTest::addColumn<Qt::WindowStates>("left");
        QTest::addColumn<QWindow::Visibility>("previous");
        QTest::addColumn<int>("announcements");

        QTest::newRow("left the normal state") << Qt::WindowStates(Qt::WindowNoState) << QWindow::Windowed << 1;
        QTest::newRow("left minimized") << Qt::WindowStates(Qt::WindowMinimized) << QWindow::Minimized << 1;
        QTest::newRow("left maximized") << Qt::WindowStates(Qt::WindowMaximized) << QWindow::Maximized << 1;
        QTest::newRow("left full screen") << Qt::WindowStates(Qt::WindowFullScreen) << QWindow::FullScreen << 1;
        // Two states at once have no single visibility to remember, so the value set by the test
        // beforehand must survive without an announcement.
        QTest::newRow("left minimized and maximized together is ignored")
            << (Qt::WindowMinimized | Qt::WindowMaximized) << QWindow::AutomaticVisibility << 0;
    }

    // The window's own state changes, once settled: the state left is remembered.
    void stateChangesRememberTheStateLeft()
    {
        QFETCH(Qt::WindowStates, left);
        QFETCH(QWindow::Visibility, previous);
        QFETCH(int, announcements);
        Window window;
        showAsDocument(window);
        QSignalSpy changes(&window, &Window::previousVisibilityChanged);
        // The next state has to differ from the one being left, or there would be no change:
        // normal goes to maximized, everything else goes back to normal.
        const Qt::WindowStates next = left == Qt::WindowNoState ? Qt::WindowMaximized : Qt::WindowNoState;
        // Entering the state to be left is itself a change that gets remembered. It must settle
        // first, or its announcement would be counted with the one under test.
        if (left != Qt::WindowNoState)
        {
            window.setWindowStates(left);
            QTRY_COMPARE(changes.count(), 1);
        }
        // Puts in a value that no announced row expects, so a stale result cannot pass. This write
        // is announced too, so the spy is cleared after it, not before.
        window.setPreviousVisibility(QWindow::AutomaticVisibility);
        changes.clear();

        window.setWindowStates(next);

        // With 0 expected, the QTRY_COMPARE below succeeds at its first look and would not notice
        // an announcement that came later.
        if (announcements == 0)
            // Nothing announces that an ignored change has settled: wait out the settling time.
            QTest::qWait(2 * int(Orvane::Platform::WindowNotificationIntervals {}.stateSettle.count()));
        QTRY_COMPARE(changes.count(), announcements);
        QCOMPARE(window.previousVisibility(), previous);
    }

    void otherWindowsStateChangesLeaveItAlone()
    {
        Window window;
        window.setPreviousVisibility(QWindow::Maximized);
        QSignalSpy changes(&window, &Window::previousVisibilityChanged);
        // The filter sees every object of the application, other windows included.
        QWindow plain;
        // The first two events go to a plain QWindow, which has no previous visibility of its own;
        // the second half uses a real Window that does.
        sendStateChange(plain, Qt::WindowNoState);
        sendStateChange(plain, Qt::WindowFullScreen);
        Window second;
        showAsDocument(second);
        QSignalSpy secondChanges(&second, &Window::previousVisibilityChanged);
        second.showMaximized();
        // Once the second window has recorded its own change, the filter has handled it, and the
        // first window can be checked for having ignored it.
        QTRY_COMPARE(secondChanges.count(), 1);

        QCOMPARE(second.previousVisibility(), QWindow::Windowed);
        QCOMPARE(window.previousVisibility(), QWindow::Maximized);
        QCOMPARE(changes.count(), 0);
    }

    void restoringGivesBackTheVisibilityBeforeMinimizing()
    {
        Window window;
        showAsDocument(window);
        QSignalSpy changes(&window, &Window::previousVisibilityChanged);
        window.showMaximized();
        // Each change settles before the next begins, so that maximizing remembers Windowed and
        // minimizing then remembers Maximized. Run together, the intermediate state could be lost.
        QTRY_COMPARE(changes.count(), 1);
        QCOMPARE(window.previousVisibility(), QWindow::Windowed);
        window.showMinimizedWindow();
        QTRY_COMPARE(changes.count(), 2);
        QCOMPARE(window.previousVisibility(), QWindow::Maximized);

        window.showRestoredWindow();

        // Compared without waiting: the visibility is expected to be set by the time the call
        // returns.
        QCOMPARE(window.visibility(), QWindow::Maximized);
    }

    void restoringAWindowThatIsNotMinimizedDoesNothing()
    {
        Window window;
        showAsDocument(window);
        // The remembered value differs from the current one on purpose: a restore that did not
        // check for the minimized state would maximize the window.
        window.setPreviousVisibility(QWindow::Maximized);
        window.showRestoredWindow();
        QCOMPARE(window.visibility(), QWindow::Windowed);
    }

    void mousePressesAreAnnouncedOnlyWithFocus()
    {
        Window window;
        QSignalSpy presses(&window, &Window::mousePressed);
        // The events go to an object unrelated to the window, so the window can learn of them only
        // through its application-wide event filter.
        QObject elsewhere;
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);

        QCoreApplication::sendEvent(&elsewhere, &press);
        QCOMPARE(presses.count(), 0);
        window.setHasFocus(true);
        QCoreApplication::sendEvent(&elsewhere, &press);
        QCOMPARE(presses.count(), 1);
        // Sent while the window still has focus, so that only the event type can be the reason for
        // the count staying at 1.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&elsewhere, &release);
        QCOMPARE(presses.count(), 1);
    }

    // Comma and period are announced on press, repeats included, while the letters are announced
    // on a release that is neither a repeat nor combined with a modifier. Rows that name Command
    // use Qt::ControlModifier, which is what Qt reports for that key on macOS.
    void keysAreRecognisedByTheirPlace_data()
    {
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<int>("key");
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("autoRepeat");
        QTest::addColumn<QStringList>("emitted");

        const auto press = QEvent::KeyPress;
        const auto release = QEvent::KeyRelease;
        const Qt::KeyboardModifiers none;
        const QStringList nothing;
        // X11 scan codes: comma 59, period 60, F 41, H 43, M 58, P 33.
        QTest::newRow("comma pressed") << press << int(Qt::Key_Comma) << 59u << none << false
                                       << QStringList { "commaKeyPressed" };
        QTest::newRow("comma held down repeats")
            << press << int(Qt::Key_Comma) << 59u << none << true << QStringList { "commaKeyPressed" };
        QTest::newRow("comma released") << release << int(Qt::Key_Comma) << 59u << none << false << nothing;
        QTest::newRow("period pressed") << press << int(Qt::Key_Period) << 60u << none << false
                                        << QStringList { "periodKeyPressed" };
        QTest::newRow("F released") << release << int(Qt::Key_F) << 41u << none << false
                                    << QStringList { "fKeyReleased" };
        QTest::newRow("F pressed") << press << int(Qt::Key_F) << 41u << none << false << nothing;
        QTest::newRow("F released by auto-repeat") << release << int(Qt::Key_F) << 41u << none << true << nothing;
        QTest::newRow("Shift+F released")
            << release << int(Qt::Key_F) << 41u << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << nothing;
        QTest::newRow("Command+F released")
            << release << int(Qt::Key_F) << 41u << Qt::KeyboardModifiers(Qt::ControlModifier) << false << nothing;
        QTest::newRow("Option+M released")
            << release << int(Qt::Key_M) << 58u << Qt::KeyboardModifiers(Qt::AltModifier) << false << nothing;
        QTest::newRow("H released") << release << int(Qt::Key_H) << 43u << none << false
                                    << QStringList { "hKeyReleased" };
        QTest::newRow("M released") << release << int(Qt::Key_M) << 58u << none << false
                                    << QStringList { "mKeyReleased" };
        // The signal for P is named after a press but, like the other letters, comes with the
        // release.
        QTest::newRow("P released") << release << int(Qt::Key_P) << 33u << none << false
                                    << QStringList { "pKeyPressed" };
        // The shortcut fires on release and with Control alone: the press emits nothing, and
        // neither does the release with Shift added.
        QTest::newRow("Command+comma released")
            << release << int(Qt::Key_Comma) << 59u << Qt::KeyboardModifiers(Qt::ControlModifier) << false
            << QStringList { "ctrlCommaKeysSequence" };
        QTest::newRow("Command+comma pressed")
            << press << int(Qt::Key_Comma) << 59u << Qt::KeyboardModifiers(Qt::ControlModifier) << false << nothing;
        QTest::newRow("Shift+Command+comma released")
            << release << int(Qt::Key_Comma) << 59u << (Qt::ShiftModifier | Qt::ControlModifier) << false << nothing;
        // The scan code outranks the Qt key, so a layout that types something else on the same
        // physical key changes nothing.
        QTest::newRow("the comma key typing a semicolon on another layout")
            << press << int(Qt::Key_Semicolon) << 59u << none << false << QStringList { "commaKeyPressed" };
        QTest::newRow("a comma typed on the M key is no comma")
            << press << int(Qt::Key_Comma) << 58u << none << false << nothing;
        QTest::newRow("a comma typed on the M key is an M")
            << release << int(Qt::Key_Comma) << 58u << none << false << QStringList { "mKeyReleased" };
        // A scan code of 0 says nothing about the key's place, so recognition falls back to the Qt
        // key.
        QTest::newRow("a comma without a scan code goes by its key")
            << press << int(Qt::Key_Comma) << 0u << none << false << QStringList { "commaKeyPressed" };
        QTest::newRow("another key") << release << int(Qt::Key_A) << 38u << none << false << nothing;
    }

    void keysAreRecognisedByTheirPlace()
    {
        QFETCH(QEvent::Type, type);
        QFETCH(int, key);
        QFETCH(quint32, scanCode);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, autoRepeat);
        QFETCH(QStringList, emitted);
        Window window;

        // Comparing the whole list also catches extra signals, for example a plain comma signal
        // alongside the shortcut's.
        QCOMPARE(
            signalsEmittedBy(*window.keyEvents(), [&] { sendKey(window, type, key, scanCode, modifiers, autoRepeat); }),
            emitted);
    }

    // These numbers are a different set from the X11 scan codes above and must not be mixed with
    // them: 43 is the comma here but H there.
    void keyEventsNameTheirMacVirtualKeys()
    {
        Window window;
        const Orvane::WindowKeyEvents& keys = *window.keyEvents();
        QCOMPARE(keys.commaNativeVirtualKey(), 43u);
        QCOMPARE(keys.periodNativeVirtualKey(), 47u);
        QCOMPARE(keys.pNativeVirtualKey(), 35u);
        QCOMPARE(keys.fNativeVirtualKey(), 3u);
        QCOMPARE(keys.hNativeVirtualKey(), 4u);
        QCOMPARE(keys.mNativeVirtualKey(), 46u);
    }

    void keySignalsAreSilentWhileADialogIsOpen()
    {
        Window window;
        showAsDocument(window);
        // The item is owned by the window's content item, so it is not deleted by hand.
        auto* recorder = new KeyRecorder(window.contentItem());
        recorder->forceActiveFocus();
        window.setDialogOpened(true);

        const QStringList emitted = signalsEmittedBy(*window.keyEvents(), [&] {
            sendKey(window, QEvent::KeyPress, Qt::Key_Comma, 59);
            sendKey(window, QEvent::KeyRelease, Qt::Key_F, 41);
        });

        QCOMPARE(emitted, QStringList());
        // An open dialog silences the signals but does not swallow the key: the comma press still
        // reaches the focused item. The F release is not counted, since the recorder counts
        // presses only.
        QCOMPARE(recorder->presses, 1);
        window.setDialogOpened(false);
        sendKey(window, QEvent::KeyPress, Qt::Key_Comma, 59);
        // With the dialog closed the signals are back, and the key must still travel on to the
        // item.
        QCOMPARE(recorder->presses, 2);
    }

    void updateCursorMovesThePointerTwiceWhereItIs()
    {
        Window window;
        showAsDocument(window);
        QList<QPointF> moves;
        struct MoveRecorder : QObject
        {
            QList<QPointF>* moves;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // Moves from the window system are spontaneous, such as the one that setPos may
                // cause; leaving them out keeps only those sent by the application itself.
                if (event->type() == QEvent::MouseMove && !event->spontaneous())
                    moves->append(static_cast<QMouseEvent*>(event)->position());
                return false;
            }
        } recorder;
        recorder.moves = &moves;
        window.installEventFilter(&recorder);
        QCursor::setPos(window.mapToGlobal(QPoint(100, 50)));

        window.updateCursor();
        window.updateCursor();

        QTRY_COMPARE(moves.size(), 4);
        // Each call moves the pointer 5 pixels to the right and back again, so two calls from x =
        // 100 give 105, 100, 105, 100.
        QCOMPARE(moves, (QList<QPointF> { { 105, 50 }, { 100, 50 }, { 105, 50 }, { 100, 50 } }));
    }

    void showingNormalCentresTheWindowOnItsScreen_data()
    {
        QTest::addColumn<int>("screenIndex");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("framePosition");

        // two-screens.json: 1024 × 768 at (0, 0) and 800 × 600 at (1024, 0). The centres, from
        // the inclusive edges, are (511, 383) and (1423, 299).
        const QSize small(300, 200);
        // The expected corner is the screen's centre minus half the window's size, here (361,
        // 283).
        QTest::newRow("the left screen") << 0 << small << QPoint(511 - 150, 383 - 100);
        QTest::newRow("the right screen, where the window really is") << 1 << small << QPoint(1423 - 150, 299 - 100);
        // The title bar stays on the screen, where the user can reach it.
        QTest::newRow("taller than the screen") << 1 << QSize(300, 700) << QPoint(1423 - 150, 0);
        // Centring would put the left edge at 1423 - 450 = 973, on the other screen, so it is held
        // at this screen's edge, 1024. The height still fits and stays centred.
        QTest::newRow("wider than the screen") << 1 << QSize(900, 200) << QPoint(1024, 299 - 100);
        QTest::newRow("larger than the screen") << 0 << QSize(1680, 1424) << QPoint(0, 0);
    }

    void showingNormalCentresTheWindowOnItsScreen()
    {
        QFETCH(int, screenIndex);
        QFETCH(QSize, size);
        QFETCH(QPoint, framePosition);
        const QList<QScreen*> screens = QGuiApplication::screens();
        // The expected positions are worked out for two particular screens, so the test stops here
        // if the platform offers another number.
        QCOMPARE(screens.size(), 2);
        Window window;
        window.setScreen(screens.at(screenIndex));
        window.resize(size);
        QSignalSpy screenChanges(&window, &Window::screenChanged);

        window.showNormalWindow();

        QCOMPARE(window.QWindow::screen(), screens.at(screenIndex));
        QCOMPARE(window.framePosition(), framePosition);
        QCOMPARE(window.windowScreen(), screens.at(screenIndex));
        QCOMPARE(window.visibility(), QWindow::Windowed);
        QCOMPARE(screenChanges.count(), 1);
        // Setting the screen that is already remembered must not be announced again.
        window.setWindowScreen(window.QWindow::screen());
        QCOMPARE(screenChanges.count(), 1);

        // Moved off centre first, so that a repeated centring would show. Clearing the screen must
        // leave the window where it is, yet still be announced.
        window.setFramePosition(framePosition + QPoint(10, 10));
        window.setWindowScreen(nullptr);
        QCOMPARE(window.framePosition(), framePosition + QPoint(10, 10));
        QCOMPARE(window.windowScreen(), nullptr);
        QCOMPARE(screenChanges.count(), 2);
    }

    void updatingScreensForgetsAScreenThatIsGone()
    {
        Window window;
        window.resize(300, 200);
        window.showNormalWindow();
        QScreen* screen = window.windowScreen();
        QSignalSpy screenChanges(&window, &Window::screenChanged);
        const QPoint position = window.position();

        // A screen that is still listed stays remembered, and the window is not moved.
        window.onUpdateScreens({ screen });
        QCOMPARE(window.windowScreen(), screen);
        QCOMPARE(window.position(), position);

        // The remembered screen is dropped without a signal, unlike setWindowScreen(nullptr),
        // which announces the same change.
        window.onUpdateScreens({});
        QCOMPARE(window.windowScreen(), nullptr);
        QCOMPARE(screenChanges.count(), 0);
    }

    void doubleClickFollowsTheUsersChoice_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("maximize");
        QTest::addColumn<bool>("minimize");

        // A null array stands for no setting at all; the test unsets the variable for it instead
        // of assigning a value.
        QTest::newRow("no setting maximizes, as Linux desktops do") << QByteArray() << true << false;
        QTest::newRow("Maximize") << QByteArray("Maximize") << true << false;
        QTest::newRow("Minimize") << QByteArray("Minimize") << false << true;
        QTest::newRow("None") << QByteArray("None") << false << false;
        QTest::newRow("empty") << QByteArray("") << false << false;
    }

    void doubleClickFollowsTheUsersChoice()
    {
        QFETCH(QByteArray, setting);
        QFETCH(bool, maximize);
        QFETCH(bool, minimize);
        const char* variable = "ZELVAR_TITLE_BAR_DOUBLE_CLICK";
        if (setting.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, setting);

        // Rows change the variable within one process, so both answers have to follow its value at
        // the time of the call and not one read earlier.
        QCOMPARE(Window::shouldMaximizeOnDoubleClick(), maximize);
        QCOMPARE(Window::shouldMinimizeOnDoubleClick(), minimize);
        qunsetenv(variable);
    }

    void fullScreenPhasesArePublished()
    {
        Window window;
        showAsDocument(window);
        // Created after the window is shown, so that the list holds only the phases of the two
        // transitions below.
        const FullScreenPhases fullScreen(window);

        window.showFullScreen();
        // Waits for the entry to settle before leaving full screen. Each transition gives two
        // entries because its flag changes twice, on and then off.
        QTRY_COMPARE(fullScreen.phases, (QStringList { "entering", "settled" }));
        window.showNormal();
        QTRY_COMPARE(fullScreen.phases, (QStringList { "entering", "settled", "exiting", "settled" }));
    }

    void restoredWindowIsRaisedOnlyWhileADialogIsOpen_data()
    {
        QTest::addColumn<bool>("dialogOpened");
        QTest::addColumn<QStringList>("logged");
        // The raise is recognised by the debug message that goes with it, so rewording that
        // message breaks this row.
        QTest::newRow("dialog open") << true << QStringList { "Raise hack" };
        QTest::newRow("no dialog") << false << QStringList();
    }

    void restoredWindowIsRaisedOnlyWhileADialogIsOpen()
    {
        QFETCH(bool, dialogOpened);
        QFETCH(QStringList, logged);
        Window window;
        showAsDocument(window);
        QSignalSpy changes(&window, &Window::previousVisibilityChanged);
        window.showMinimized();
        // The minimizing must have settled before the restore begins, or the restore would not be
        // seen as leaving the minimized state.
        QTRY_COMPARE(changes.count(), 1);
        window.setDialogOpened(dialogOpened);
        // Recording starts just before the restore, which keeps debug output from showing and
        // minimizing the window out of the comparison.
        const DebugMessages messages;

        window.showNormal();

        // The second announcement marks the restore as settled; only then are the logged lines
        // complete enough to compare, above all where none is expected.
        QTRY_COMPARE(changes.count(), 2);
        QCOMPARE(window.previousVisibility(), QWindow::Minimized);
        QCOMPARE(messages.lines(), logged);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included below it, where
// the class is already known.
QTEST_MAIN(WindowTest)
#include "tst_window.moc"
