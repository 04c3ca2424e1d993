/*
 * Checks where WindowButtonsProxy puts the close, minimize and zoom buttons, using fake views that
 * merely store a frame, a superview and a hidden flag. A test builds a FakeWindow in the window
 * system's layout, puts a proxy over it, sets a margin, height or visibility, and reads the result
 * back from the same views. Tests that take a view away do so before the proxy is constructed. The
 * horizontal cases run in both reading directions, measured from the leading edge so that one
 * expected number serves both.
 */
#include <ChromeView.h>
#include <WindowButtonsHost.h>
#include <WindowButtonsProxy.h>

#include <QTest>

#include <optional>

using Orvane::ChromeView;
using Orvane::WindowButtonsProxy;
using StandardButton = Orvane::WindowButtonsHost::StandardButton;

// Lets the optional margin be a test-data column, since addColumn and QFETCH carry values through
// Qt's meta-type system. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<QPointF>)

namespace
{

    // Frames are in the superview's coordinates with y growing upwards, which is why a 28-high
    // container at the top of a 600-high window starts at 572.
    class FakeView : public ChromeView
    {
    public:
        FakeView(FakeView* superview, const QRectF& frame) : m_superview(superview), m_frame(frame) {}

        ChromeView* superview() const override { return m_superview; }
        QRectF frame() const override { return m_frame; }
        void setFrame(const QRectF& frame) override { m_frame = frame; }
        void setHidden(bool hidden) override { m_hidden = hidden; }
        bool isHidden() const { return m_hidden; }
        // Lets a test cut the chain of superviews that leads from a button to the container.
        void setSuperview(FakeView* superview) { m_superview = superview; }

    private:
        // Not owned; null for the topmost view.
        FakeView* m_superview;
        QRectF m_frame;
        bool m_hidden = false;
    };

    // An 800 × 600 window as the window system lays it out before the proxy moves anything: a title-bar
    // container 28 high across the top, and 14 × 16 buttons every 20 points from 7 points off the
    // leading edge, 6 points above the container's bottom. Mirrored when right-to-left.
    class FakeWindow : public Orvane::WindowButtonsHost
    {
    public:
        static constexpr qreal width = 800;
        static constexpr qreal height = 600;

        explicit FakeWindow(bool rightToLeft) : rightToLeft(rightToLeft) {}

        // The method is const but hands out views the proxy must be able to move, hence the casts.
        // They are valid as long as the FakeWindow object itself is not declared const.
        ChromeView* standardWindowButton(StandardButton button) const override
        {
            // An empty optional equals no button, so by default none is missing.
            if (button == missingButton)
                return nullptr;
            switch (button)
            {
            case StandardButton::Close:
                return const_cast<FakeView*>(&close);
            case StandardButton::Minimize:
                return const_cast<FakeView*>(&minimize);
            case StandardButton::Zoom:
                break;
            }
            return const_cast<FakeView*>(&zoom);
        }
        bool isTitleBarRightToLeft() const override { return rightToLeft; }
        QSizeF frameSize() const override { return { width, height }; }

        // Position 0 is the button nearest the leading edge. For position 2, x is 7 + 40 = 47;
        // mirrored it is 800 - 47 - 14 = 739, which puts the right edge at 753, again 47 from the
        // window's side.
        static QRectF nativeFrame(bool rightToLeft, int position)
        {
            const qreal x = 7 + 20 * position;
            return { rightToLeft ? width - x - 14 : x, 6, 14, 16 };
        }

        // Must stay declared above the buttons: members are initialized in declaration order, and
        // the button frames below are computed from it.
        bool rightToLeft;
        std::optional<StandardButton> missingButton;
        FakeView container { nullptr, { 0, height - 28, width, 28 } };
        // Fills the container from its origin, so a button's y in the title bar is also its height
        // above the container's bottom.
        FakeView titleBar { &container, { 0, 0, width, 28 } };
        FakeView close { &titleBar, nativeFrame(rightToLeft, 0) };
        FakeView minimize { &titleBar, nativeFrame(rightToLeft, 1) };
        FakeView zoom { &titleBar, nativeFrame(rightToLeft, 2) };
    };

    // Where a button stands measured from the leading window edge: its x, or in a right-to-left bar
    // the distance of its right edge from the window's right edge.
    qreal leadingOffset(const FakeWindow& window, const FakeView& button)
    {
        // QRectF::right() is x plus width, so a mirrored close button at 779 gives 800 - 793 = 7.
        const QRectF frame = button.frame();
        return window.isTitleBarRightToLeft() ? FakeWindow::width - frame.right() : frame.x();
    }

}

class WindowButtonsProxyTest : public QObject
{
    Q_OBJECT

private slots:
    void systemLayoutIsKeptWithTheSystemMargin_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }

    void systemLayoutIsKeptWithTheSystemMargin()
    {
        QFETCH(bool, rightToLeft);
        FakeWindow window(rightToLeft);
        WindowButtonsProxy proxy(window);
        // Measured from the close button: 7 points off the leading edge in either direction, and 6
        // above the container's bottom.
        QCOMPARE(proxy.getCurrentMargin(), QPointF(7, 6));

        // A negative margin and a zero height both stand for "not chosen", so neither call may
        // move a view.
        proxy.setMargin(QPointF(-1, -1));
        proxy.setHeight(0);

        QCOMPARE(window.close.frame(), FakeWindow::nativeFrame(rightToLeft, 0));
        QCOMPARE(window.minimize.frame(), FakeWindow::nativeFrame(rightToLeft, 1));
        QCOMPARE(window.zoom.frame(), FakeWindow::nativeFrame(rightToLeft, 2));
        QCOMPARE(window.container.frame(), QRectF(0, 572, 800, 28));
        QVERIFY(!proxy.useCustomHeight());
    }

    void onlyTheHorizontalMarginCanBeChosen_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<std::optional<QPointF>>("margin");
        QTest::addColumn<qreal>("leadingX");

        for (const bool rightToLeft : { false, true })
        {
            const QByteArray side = rightToLeft ? " in a right-to-left bar" : "";
            // Of the margins listed here, only the one with a positive x and a zero y is taken
            // over.
            QTest::newRow("(16, 0) moves the group 16 from the leading edge" + side)
                << rightToLeft << std::optional(QPointF(16, 0)) << 16.0;
            QTest::newRow("(16, 8) restores the system margin" + side)
                << rightToLeft << std::optional(QPointF(16, 8)) << 7.0;
            QTest::newRow("(0, 8) restores the system margin" + side)
                << rightToLeft << std::optional(QPointF(0, 8)) << 7.0;
            QTest::newRow("(0, 0) is the system margin" + side) << rightToLeft << std::optional(QPointF(0, 0)) << 7.0;
            QTest::newRow("(-1, -1) is the system margin" + side)
                << rightToLeft << std::optional(QPointF(-1, -1)) << 7.0;
            // The kept margin's vertical component is the system's own, not 0: the rule restores it all.
            QTest::newRow("no margin puts the previous one through the rules again" + side)
                << rightToLeft << std::optional<QPointF>() << 7.0;
        }
    }

    void onlyTheHorizontalMarginCanBeChosen()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(std::optional<QPointF>, margin);
        QFETCH(qreal, leadingX);
        FakeWindow window(rightToLeft);
        WindowButtonsProxy proxy(window);
        // Starts from a chosen margin, so the rows that expect 7 prove that the system margin was
        // restored and not merely left untouched.
        proxy.setMargin(QPointF(16, 0));

        proxy.setMargin(margin);

        QCOMPARE(proxy.getCurrentMargin(), QPointF(leadingX, 6));
        // Close, minimize, zoom from the leading edge, at the system's spacing.
        QCOMPARE(leadingOffset(window, window.close), leadingX);
        // The spacing of 20 is a 14-point button plus a 6-point gap. With a margin of 16 the
        // buttons stand 16, 36 and 56 from the leading edge.
        QCOMPARE(leadingOffset(window, window.minimize), leadingX + 20);
        QCOMPARE(leadingOffset(window, window.zoom), leadingX + 40);
        for (const FakeView* button : { &window.close, &window.minimize, &window.zoom })
            QCOMPARE(button->frame().y(), 6.0);
    }

    void buttonsAreCentredInTheDrawnTitleBar_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<qreal>("containerHeight");
        QTest::addColumn<qreal>("buttonY");
        QTest::addColumn<bool>("customHeight");

        // The container grows downwards from the window's top: its y becomes 600 - 32 = 568. The
        // 16-high buttons are centred at (32 - 16) / 2 = 8.
        QTest::newRow("a taller bar stretches the container") << 32.0f << 32.0 << 8.0 << true;
        // An equal height does not count as custom; the bar has to be taller than the system's.
        QTest::newRow("a bar as tall as the system's keeps it") << 28.0f << 28.0 << 6.0 << false;
        // Centring goes by the requested height, not the container's: (20 - 16) / 2 = 2, where the
        // container's 28 would give 6.
        QTest::newRow("a lower bar keeps the container but centres the buttons in it") << 20.0f << 28.0 << 2.0 << false;
        QTest::newRow("an unknown height is the system's layout") << 0.0f << 28.0 << 6.0 << false;
    }

    void buttonsAreCentredInTheDrawnTitleBar()
    {
        QFETCH(float, height);
        QFETCH(qreal, containerHeight);
        QFETCH(qreal, buttonY);
        QFETCH(bool, customHeight);
        FakeWindow window(false);
        WindowButtonsProxy proxy(window);
        proxy.setMargin(QPointF(16, 0));

        proxy.setHeight(height);

        QCOMPARE(proxy.useCustomHeight(), customHeight);
        QCOMPARE(window.container.frame(), QRectF(0, FakeWindow::height - containerHeight, 800, containerHeight));
        for (const FakeView* button : { &window.close, &window.minimize, &window.zoom })
            QCOMPARE(button->frame().y(), buttonY);
    }

    // Reuses the two direction rows; the test fetches the same rightToLeft column.
    void eachButtonHidesByItsOwnFlagAndTheGroupByItsOwn_data() { systemLayoutIsKeptWithTheSystemMargin_data(); }

    void eachButtonHidesByItsOwnFlagAndTheGroupByItsOwn()
    {
        QFETCH(bool, rightToLeft);
        FakeWindow window(rightToLeft);
        WindowButtonsProxy proxy(window);

        // True hides a button in these three setters, whereas true shows the group in setVisible.
        proxy.setCloseButtonVisibility(true);
        QVERIFY(window.close.isHidden());
        QVERIFY(!window.minimize.isHidden());
        QVERIFY(!window.zoom.isHidden());
        proxy.setMinimizeButtonVisibility(true);
        proxy.setMaximizeButtonVisibility(true);
        proxy.setMinimizeButtonVisibility(false);
        QVERIFY(!window.minimize.isHidden());
        QVERIFY(window.zoom.isHidden());

        // The group is hidden through the container, not through the buttons, so showing it again
        // brings back the mix of hidden and shown buttons set above.
        proxy.setVisible(false);
        QVERIFY(window.container.isHidden());
        proxy.setVisible(true);
        QVERIFY(!window.container.isHidden());
        QVERIFY(window.close.isHidden());
        QVERIFY(!window.minimize.isHidden());
        QVERIFY(window.zoom.isHidden());
    }

    void missingViewsAreLeftAlone()
    {
        FakeWindow withoutContainer(false);
        // The buttons and the title bar remain, but climbing from them no longer reaches a
        // container.
        withoutContainer.titleBar.setSuperview(nullptr);
        WindowButtonsProxy unplaced(withoutContainer);
        QCOMPARE(unplaced.titleBarContainer(), nullptr);
        // The horizontal part still comes from the close button; without a container the vertical
        // part is 0.
        QCOMPARE(unplaced.getCurrentMargin(), QPointF(7, 0));
        unplaced.setMargin(QPointF(16, 0));
        unplaced.setVisible(false);
        // Without a container the margin is not applied, and there is nothing for setVisible to
        // hide.
        QCOMPARE(withoutContainer.close.frame(), FakeWindow::nativeFrame(false, 0));
        QVERIFY(!withoutContainer.container.isHidden());

        // Without a middle button there is no gap to measure: the other two stand side by side.
        FakeWindow withoutMinimize(false);
        withoutMinimize.missingButton = StandardButton::Minimize;
        WindowButtonsProxy proxy(withoutMinimize);
        proxy.setMargin(QPointF(16, 0));
        QCOMPARE(withoutMinimize.close.frame().x(), 16.0);
        // Zoom keeps the third place. With a gap of 0 each place is one button width, so it lands
        // at 16 + 28 = 44, while close ends at 30.
        QCOMPARE(withoutMinimize.zoom.frame().x(), 16.0 + 2 * 14);
    }

    void boundsSpanTheGroup()
    {
        FakeWindow window(false);
        WindowButtonsProxy proxy(window);
        proxy.setMargin(QPointF(16, 0));
        proxy.setHeight(32);

        // The width runs from the first button's left to the last one's right: 2 * 20 + 14 = 54.
        // The y of 8 comes from centring 16-high buttons in a bar of 32.
        QCOMPARE(proxy.getButtonsBounds(), QRectF(16, 8, 54, 16));
    }
};

// The fakes need no display, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(WindowButtonsProxyTest)
#include "tst_windowbuttonsproxy.moc"
