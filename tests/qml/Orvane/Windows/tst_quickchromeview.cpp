// The button layout on views drawn by Qt Quick items, in a fake window whose size changes before
// its items follow, as a real window's does: a window announces its new size to its event filters
// (where the did-resize notification comes from) before its content takes that size.
#include <WindowButtonsHost.h>
#include <WindowButtonsProxy.h>
#include <platform/QuickChromeView.h>

#include <QQuickItem>
#include <QTest>

#include <array>
#include <memory>

using Orvane::ChromeView;
using Orvane::WindowButtonsProxy;
using Orvane::Platform::QuickChromeView;
using StandardButton = Orvane::WindowButtonsHost::StandardButton;

namespace
{

    // The window system's own layout, as the Linux frame draws it: a title-bar container 28 high
    // across the top, and 14 × 16 buttons every 20 pixels from 7 pixels off the leading edge.
    class FakeWindow : public Orvane::WindowButtonsHost
    {
    public:
        explicit FakeWindow(const QSizeF& size) : size(size)
        {
            layer.setSize(size);
            container.setParentItem(&layer);
            container.setSize({ size.width(), 28 });
            titleBar.setParentItem(&container);
            titleBar.setSize(container.size());
            QObject::connect(&container, &QQuickItem::heightChanged, &titleBar,
                             [this] { titleBar.setHeight(container.height()); });
            for (std::size_t i = 0; i < buttons.size(); ++i)
            {
                buttons[i].setParentItem(&titleBar);
                buttons[i].setPosition(QPointF(7 + 20 * qreal(i), 6));
                buttons[i].setSize({ 14, 16 });
                buttonViews[i] = std::make_unique<QuickChromeView>(buttons[i], titleBarView);
            }
        }

        ChromeView* standardWindowButton(StandardButton button) const override
        {
            return buttonViews[static_cast<std::size_t>(button)].get();
        }
        bool isTitleBarRightToLeft() const override { return false; }
        QSizeF frameSize() const override { return size; }

        QSizeF size;
        // The window's content, which takes a new window size only after it has been announced.
        QQuickItem layer;
        QQuickItem container;
        QQuickItem titleBar;
        std::array<QQuickItem, 3> buttons;
        QuickChromeView containerView { container, *this };
        QuickChromeView titleBarView { titleBar, containerView };
        std::array<std::unique_ptr<QuickChromeView>, 3> buttonViews;
    };

}

class QuickChromeViewTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonsStayInTheTitleBarAfterTheWindowChangesSize_data()
    {
        QTest::addColumn<QSizeF>("from");
        QTest::addColumn<QSizeF>("to");

        QTest::newRow("a window made taller") << QSizeF(900, 700) << QSizeF(900, 800);
        QTest::newRow("a window made shorter") << QSizeF(900, 700) << QSizeF(900, 680);
        QTest::newRow("a window maximized") << QSizeF(900, 700) << QSizeF(1280, 900);
        QTest::newRow("a maximized window restored") << QSizeF(1280, 900) << QSizeF(900, 700);
    }

    // The did-resize notification lays the buttons out while the window's items still have the old
    // size: they are placed from the window's own geometry all the same.
    void buttonsStayInTheTitleBarAfterTheWindowChangesSize()
    {
        QFETCH(QSizeF, from);
        QFETCH(QSizeF, to);
        FakeWindow window(from);
        WindowButtonsProxy proxy(window);
        proxy.setMargin(QPointF(16, 0));
        proxy.setHeight(32);

        window.size = to;
        proxy.redraw();

        QCOMPARE(window.container.position(), QPointF(0, 0));
        QCOMPARE(window.container.height(), 32.0);
        for (std::size_t i = 0; i < window.buttons.size(); ++i)
            QCOMPARE(window.buttons[i].position(), QPointF(16 + 20 * qreal(i), 8));
        QCOMPARE(proxy.titleBarContainer()->frame(), QRectF(0, to.height() - 32, from.width(), 32));

        // Once the content has followed, nothing moves.
        window.layer.setSize(to);
        proxy.redraw();
        QCOMPARE(window.container.position(), QPointF(0, 0));
        QCOMPARE(window.buttons[0].position(), QPointF(16, 8));
    }
};

QTEST_MAIN(QuickChromeViewTest)
#include "tst_quickchromeview.moc"
