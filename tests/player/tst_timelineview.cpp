#include <player/TimelineController.h>
#include <player/TimelineView.h>

#include <QQmlEngine>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickrectangle_p.h>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

using TavroParser::TimelineData;
using TavroParser::TimelineFragment;
using Vestiq::TimelineController;

namespace
{
    // 2024-03-15 00:00 UTC; the recordings' time-zone table puts it at 01:00.
    constexpr qint64 kDay = 1710460800000;
    const QMap<quint64, int> kUtcPlusOne { { 0, 3600 } };

    // Recordings of the given lengths, 100 s apart, from 10:00 UTC on; 1 ms is 1 px at the
    // resolution the bar tests use.
    TimelineData recordings(const QList<quint64>& lengths, const QMap<quint64, int>& tzMap = kUtcPlusOne)
    {
        TimelineData data;
        data.tzMap = tzMap;
        quint64 media = 0;
        for (qsizetype i = 0; i < lengths.size(); ++i)
        {
            const quint64 start = kDay + 36000000 + quint64(i) * 100000;
            data.fragments.append({ start, media, media + lengths[i], start + lengths[i] });
            media += lengths[i];
        }
        return data;
    }

    bool isTick(const QQuickItem* item) { return item->property("text").isValid(); }

    QList<QQuickItem*> shownTicks(const TimelineView& view)
    {
        QList<QQuickItem*> ticks;
        for (QQuickItem* child : view.childItems())
            if (isTick(child) && child->opacity() != 0)
                ticks << child;
        return ticks;
    }

    QList<QQuickRectangle*> allBars(const TimelineView& view)
    {
        QList<QQuickRectangle*> bars;
        for (QQuickItem* child : view.childItems())
            if (auto* bar = qobject_cast<QQuickRectangle*>(child); bar && !isTick(bar))
                bars << bar;
        return bars;
    }

    QList<QQuickRectangle*> shownBars(const TimelineView& view)
    {
        QList<QQuickRectangle*> bars = allBars(view);
        bars.removeIf([](const QQuickRectangle* bar) { return bar->opacity() == 0; });
        return bars;
    }

    QQuickImage* iconOf(const QQuickRectangle* bar)
    {
        const QList<QQuickItem*> children = bar->childItems();
        return children.isEmpty() ? nullptr : qobject_cast<QQuickImage*>(children.first());
    }

    // Ticks, bars and icons: the view makes them all as its own children.
    qsizetype madeItems(const TimelineView& view)
    {
        return view.findChildren<QQuickItem*>(Qt::FindDirectChildrenOnly).size();
    }

    bool twelveHourClock() { return qEnvironmentVariable("ZELVAR_CLOCK") == "12h"; }
}

class TimelineViewTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QQuickView> m_window;
    TimelineView* m_view = nullptr;
    TimelineController* m_controller = nullptr;

    // Shows the range at the zoom, with the resolution the timeline document computes, and
    // waits for the frame that rebuilds the strip.
    void show(qint64 start, double zoom)
    {
        const double resolution = 86400000 / zoom / m_view->width();
        show(start, start + qint64(m_view->width() * resolution), resolution, zoom);
    }

    void show(qint64 start, qint64 end, double resolution, double zoom)
    {
        m_view->setZoom(zoom);
        m_view->setResolution(resolution);
        m_view->setRange(QSizeF(start, end));
        waitForRebuild();
    }

    void waitForRebuild()
    {
        QSignalSpy frames(m_window.get(), &QQuickWindow::afterAnimating);
        QVERIFY(frames.wait(5000));
    }

private slots:
    void init()
    {
        m_window = std::make_unique<QQuickView>();
        m_window->engine()->addImportPath("qrc:/qt/qml");
        m_window->setSource(QUrl::fromLocalFile(QStringLiteral(ZELVAR_VIEW_HOST)));
        QCOMPARE(m_window->status(), QQuickView::Ready);
        m_view = m_window->rootObject()->findChild<TimelineView*>("view");
        QVERIFY(m_view);
        m_controller = new TimelineController(m_window.get());
        m_controller->setTimelineData(recordings({ 30000 }));
        m_view->setTimelineController(m_controller);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void dayRuler()
    {
        show(kDay + 7 * 60000, 1);
        // Every quarter hour from 00:00, the one at or before the start, to the end.
        const QList<QQuickItem*> ticks = shownTicks(*m_view);
        QCOMPARE(ticks.size(), 97);
        const double resolution = m_view->resolution();
        QCOMPARE(ticks[0]->x(), -7 * 60000 / resolution - 0.5);
        QCOMPARE(ticks[1]->x(), 8 * 60000 / resolution - 0.5);
        QCOMPARE(ticks[0]->y(), 32.0);
        // Hours are labelled, quarters not.
        QCOMPARE(ticks[0]->property("text").toString(), twelveHourClock() ? "1 AM" : "01");
        QCOMPARE(ticks[1]->property("text").toString(), QString());
        QCOMPARE(ticks[4]->property("text").toString(), twelveHourClock() ? "2 AM" : "02");
        qsizetype labelled = 0;
        for (const QQuickItem* tick : ticks)
            labelled += !tick->property("text").toString().isEmpty();
        QCOMPARE(labelled, 25);
    }

    void rulerFollowsLocalTime_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("labelledTick");
        QTest::addColumn<QString>("label");

        // The view starts at 00:07 UTC; ticks every quarter hour of local time.
        QTest::newRow("UTC+05:30: the hour 06 stands at 00:30 UTC") << 19800 << 2 << "06";
        QTest::newRow("UTC-05:00: the hour 19 of the day before") << -18000 << 0 << "19";
        QTest::newRow("UTC+05:45: quarters of local time") << 20700 << 1 << "06";
        QTest::newRow("UTC+15:00, no zone: UTC") << 54000 << 0 << "00";
    }

    // Ticks are aligned to the local time their labels show, not to UTC.
    void rulerFollowsLocalTime()
    {
        QFETCH(int, offset);
        QFETCH(int, labelledTick);
        QFETCH(QString, label);
        if (twelveHourClock())
            QSKIP("the 24-hour labels");

        m_controller->setTimelineData(recordings({ 30000 }, { { 0, offset } }));
        show(kDay + 7 * 60000, 1);
        const QList<QQuickItem*> ticks = shownTicks(*m_view);
        const double resolution = m_view->resolution();
        const QDateTime viewStart =
            QDateTime::fromMSecsSinceEpoch(kDay + 7 * 60000, QTimeZone(offset == 54000 ? 0 : offset));
        // Minutes of local time from the first tick to the view's start.
        const int minutesPastTick = viewStart.time().minute() % 15;
        QCOMPARE(ticks[0]->x(), -minutesPastTick * 60000 / resolution - 0.5);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ticks[i]->property("text").toString(), i == labelledTick ? label : QString());
    }

    void rulerFollowsTheViewWidth_data()
    {
        QTest::addColumn<double>("width");

        QTest::newRow("a narrower window") << 400.0;
        QTest::newRow("a wider window") << 1000.0;
    }

    // A window resize changes only the view's width and, through the timeline document, the
    // resolution: the range and the zoom stay, and the ruler still follows.
    void rulerFollowsTheViewWidth()
    {
        QFETCH(double, width);

        show(kDay + 7 * 60000, 1);
        const double resolution = 86400000 / 1.0 / width;
        m_view->setWidth(width);
        m_view->setResolution(resolution);
        waitForRebuild();
        const QList<QQuickItem*> ticks = shownTicks(*m_view);
        QCOMPARE(ticks.size(), 97);
        QCOMPARE(ticks[1]->x(), 8 * 60000 / resolution - 0.5);
        QCOMPARE(ticks.last()->x(), (24 * 60 - 7) * 60000 / resolution - 0.5);
    }

    void secondsRuler()
    {
        show(kDay + 500, 28800);
        // 3 s visible: a tick every second from the one at or before the start, each labelled.
        const QList<QQuickItem*> ticks = shownTicks(*m_view);
        QCOMPARE(ticks.size(), 4);
        QCOMPARE(ticks[0]->property("text").toString(), twelveHourClock() ? "01:00:00 AM" : "01:00:00");
        QCOMPARE(ticks[3]->property("text").toString(), twelveHourClock() ? "01:00:03 AM" : "01:00:03");

        // A wider view makes the ticks it lacks; back again, the extra ones are hidden.
        const qsizetype made = madeItems(*m_view);
        show(kDay + 500, 14000);
        QCOMPARE(shownTicks(*m_view).size(), 7);
        QCOMPARE(madeItems(*m_view), made + 3);
        show(kDay + 500, 28800);
        QCOMPARE(shownTicks(*m_view).size(), 4);
        QCOMPARE(madeItems(*m_view), made + 3);
    }

    void barsAndIcons()
    {
        m_controller->setTimelineData(recordings({ 23000, 24000 }));
        show(kDay + 36000000 - 10000, kDay + 36000000 + 790000, 1000, 5760);

        const QList<QQuickRectangle*> bars = shownBars(*m_view);
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0]->x(), 10.0);
        QCOMPARE(bars[0]->y(), 4.0);
        QCOMPARE(bars[0]->height(), 24.0);
        QCOMPARE(bars[0]->width(), 23.0);
        QCOMPARE(bars[0]->color(), QColor("#adadad"));
        // Narrower than 24 px: no icon.
        QVERIFY(!iconOf(bars[0]));
        QCOMPARE(bars[1]->x(), 110.0);
        QCOMPARE(bars[1]->width(), 24.0);
        QQuickImage* icon = iconOf(bars[1]);
        QVERIFY(icon);
        QCOMPARE(icon->position(), QPointF(4, 4));
        QCOMPARE(icon->size(), QSizeF(16, 16));
        QCOMPARE(icon->z(), 1.0);
        QCOMPARE(icon->source(), QUrl("qrc:/qt/qml/Orvane/graphics/icons/VideoA-S.svg"));
        QTRY_COMPARE(icon->status(), QQuickImage::Ready);
    }

    void barsAreReused()
    {
        m_controller->setTimelineData(recordings({ 30000, 30000, 30000, 30000, 30000 }));
        const qint64 first = kDay + 36000000;
        show(first - 10000, first + 790000, 1000, 5760);
        QList<QQuickRectangle*> bars = allBars(*m_view);
        QCOMPARE(bars.size(), 5);

        // Two bars: the last three are hidden, their icons handed back to the view.
        show(first - 10000, first + 170000, 1000, 5760);
        QCOMPARE(allBars(*m_view), bars);
        for (int i = 0; i < 5; ++i)
        {
            QCOMPARE(bars[i]->opacity(), i < 2 ? 1.0 : 0.0);
            if (i >= 2)
                QCOMPARE(bars[i]->width(), 0.0);
            QCOMPARE(bool(iconOf(bars[i])), i < 2);
        }
        QCOMPARE(m_view->findChildren<QQuickImage*>(Qt::FindDirectChildrenOnly).size(), 5);

        // Four: bars three and four come back.
        show(first - 10000, first + 370000, 1000, 5760);
        QCOMPARE(allBars(*m_view), bars);
        QCOMPARE(shownBars(*m_view), bars.first(4));
        QCOMPARE(bars[3]->width(), 30.0);
        QVERIFY(iconOf(bars[3]));

        // The next file with the same controller makes nothing new.
        const qsizetype made = madeItems(*m_view);
        m_controller->setTimelineData(recordings({ 30000, 30000, 30000, 30000, 30000 }));
        show(first - 10000, first + 790000, 1000, 5760);
        QCOMPARE(madeItems(*m_view), made);
        QCOMPARE(allBars(*m_view), bars);
    }

    void withoutControllerOrResolution()
    {
        m_controller->setTimelineData(recordings({ 30000 }));
        const qint64 first = kDay + 36000000;
        show(first - 10000, first + 790000, 1000, 5760);
        QCOMPARE(shownBars(*m_view).size(), 1);

        // A resolution of 0 hides the bars, and draws no ruler.
        show(first - 10000, first + 780000, 0, 5760);
        QCOMPARE(shownBars(*m_view).size(), 0);
        QCOMPARE(shownTicks(*m_view).size(), 0);

        // Without a controller: an unlabelled ruler; the bars stay as they are. The zoom's
        // one-second ticks would stand a pixel apart here: every fourth is drawn.
        show(first - 10000, first + 790000, 1000, 5760);
        m_view->setTimelineController(nullptr);
        show(first - 10000, first + 800000, 1000, 5760);
        const QList<QQuickItem*> ticks = shownTicks(*m_view);
        QCOMPARE(ticks.size(), 204);
        for (const QQuickItem* tick : ticks)
            QCOMPARE(tick->property("text").toString(), QString());
        QCOMPARE(shownBars(*m_view).size(), 1);
    }

    void rulerWithoutTicks_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("zoom");

        QTest::newRow("times at the end of the 64-bit range")
            << 9223372036854000000.0 << 9223372036854800000.0 << 1000.0 << 5760.0;
        QTest::newRow("times that are not numbers") << qQNaN() << qQNaN() << 1000.0 << 5760.0;
    }

    // What a hostile file can make the timeline show neither hangs nor floods the view.
    void rulerWithoutTicks()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, resolution);
        QFETCH(double, zoom);

        m_view->setZoom(zoom);
        m_view->setResolution(resolution);
        m_view->setRange(QSizeF(start, end));
        waitForRebuild();
        QCOMPARE(shownTicks(*m_view).size(), 0);
        QVERIFY(madeItems(*m_view) < 10);
    }

    // Ten years at their minimum zoom would put 15-minute ticks 0.003 px apart: the steps grow
    // by a whole factor until the ticks stand 4 px apart, so no more than the view can show.
    void rulerOfYears()
    {
        const double tenYears = 10.0 * 365 * 86400000;
        const double resolution = tenYears / 800;
        show(kDay, qint64(kDay + tenYears), resolution, 86400000 / tenYears * 0.9);
        const QList<QQuickItem*> ticks = shownTicks(*m_view);
        QVERIFY2(ticks.size() >= 150 && ticks.size() <= 800 / 4 + 2, qPrintable(QString::number(ticks.size())));
        QVERIFY(madeItems(*m_view) < 250);
        for (qsizetype i = 1; i < ticks.size(); ++i)
            QVERIFY2(ticks[i]->x() - ticks[i - 1]->x() >= 4 - 1e-6,
                     qPrintable(QStringLiteral("%1 %2").arg(ticks[i - 1]->x()).arg(ticks[i]->x())));
    }

    // Outside a QML engine the view has no context for its ticks and draws nothing.
    void withoutAnEngineTheViewDrawsNothing()
    {
        QQuickWindow plain;
        TimelineView orphan;
        orphan.setParentItem(plain.contentItem());
        orphan.setTimelineController(m_controller);
        orphan.setResolution(1000);
        orphan.setZoom(5760);
        orphan.setRange(QSizeF(kDay, kDay + 800000));
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QSignalSpy frames(&plain, &QQuickWindow::afterAnimating);
        orphan.update();
        QVERIFY(frames.wait(5000));
        QVERIFY(orphan.childItems().isEmpty());
    }
};

QTEST_MAIN(TimelineViewTest)
#include "tst_timelineview.moc"
