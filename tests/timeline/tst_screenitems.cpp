/*
 * Checks how items on the time axis become pieces in logical screen pixels. Each row gives items,
 * break times, a resolution (axis units per logical pixel) and a pixel ratio (device pixels per
 * logical pixel), and the resulting pieces are compared as text "(left,right,kind)". Edges snap
 * outward to whole device pixels, so neighbours can claim the same pixel, and many rows settle
 * which of them gets it.
 */
#include "TimelineText.h"

#include <timeline/ScreenItems.h>

#include <QTest>

using Timeline::Interval;
using Timeline::Items;

namespace
{
    // Fifteen significant digits keep 1710496800 written out; the default of six would turn it
    // into 1.7105e+09 and hide small errors.
    QString screenText(const std::vector<Timeline::ScreenItem>& items)
    {
        QStringList texts;
        for (const Timeline::ScreenItem& item : items)
            texts << QStringLiteral("(%1,%2,%3)")
                         .arg(item.left, 0, 'g', 15)
                         .arg(item.right, 0, 'g', 15)
                         .arg(static_cast<int>(item.kind));
        return texts.join(' ');
    }

    Timeline::Item item(long long lower, long long upper, Timeline::Kind kind)
    {
        return { Interval(lower, upper), kind };
    }
}

Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(std::vector<long long>)

class ScreenItemsTest : public QObject
{
    Q_OBJECT

private slots:
    void snapping_data()
    {
        using namespace Timeline;
        QTest::addColumn<Items>("items");
        QTest::addColumn<std::vector<long long>>("breaks");
        QTest::addColumn<double>("resolution");
        QTest::addColumn<double>("pixelRatio");
        QTest::addColumn<QString>("expected");

        // A device pixel is 1000 / 2 = 500 units. The right edge 1700 is at 3.4 device pixels,
        // snaps out to 4 and so lands at 2 logical pixels.
        QTest::newRow("touching items of one kind merge after snapping outward to device pixels")
            << Items { item(0, 1000, ContinuousRecording), item(1000, 1700, ContinuousRecording) }
            << std::vector<long long> {} << 1000.0 << 2.0 << "(0,2,1)";
        QTest::newRow("a break keeps items of one kind apart")
            << Items { item(0, 1000, ContinuousRecording), item(1000, 2000, ContinuousRecording) }
            << std::vector<long long> { 1000 } << 1000.0 << 1.0 << "(0,1,1) (1,2,1)";
        QTest::newRow("apart by a gap stays apart")
            << Items { item(0, 1000, ContinuousRecording), item(3000, 4000, ContinuousRecording) }
            << std::vector<long long> {} << 1000.0 << 1.0 << "(0,1,1) (3,4,1)";
        // 1250 lies at 1.25, so snapping gives [0,2) and [1,3); pixel 1 goes to motion (2) over
        // recording (1).
        QTest::newRow("the higher kind after wins the shared pixel")
            << Items { item(0, 1250, ContinuousRecording), item(1250, 3000, Motion) } << std::vector<long long> {}
            << 1000.0 << 1.0 << "(0,1,1) (1,3,2)";
        QTest::newRow("the higher kind before keeps the shared pixel")
            << Items { item(0, 1250, Motion), item(1250, 3000, ContinuousRecording) } << std::vector<long long> {}
            << 1000.0 << 1.0 << "(0,2,2) (2,3,1)";
        // 1250 is at 2.5 device pixels, so device pixel 2, logical 1 to 1.5, is contested, and
        // motion takes it from 1 on.
        QTest::newRow("at a pixel ratio of 2 the shared pixel is half a logical pixel")
            << Items { item(0, 1250, ContinuousRecording), item(1250, 3000, Motion) } << std::vector<long long> {}
            << 1000.0 << 2.0 << "(0,1,1) (1,3,2)";
        // The recording snaps to [1,2), which the human item [0,2) already holds, so nothing of it
        // is left.
        QTest::newRow("a lower piece no wider than the shared pixel is dropped")
            << Items { item(0, 1500, Human), item(1500, 1900, ContinuousRecording) } << std::vector<long long> {}
            << 1000.0 << 1.0 << "(0,2,5)";
        QTest::newRow("a lower one-pixel item under a higher kind is replaced")
            << Items { item(0, 400, ContinuousRecording), item(400, 1500, Human) } << std::vector<long long> {}
            << 1000.0 << 1.0 << "(0,2,5)";
        // The recording snaps to [1,2) and loses that pixel to the human item after it, [1,3),
        // which then touches [0,1).
        QTest::newRow("a lower one-pixel item between two of a higher kind vanishes, and they join")
            << Items { item(0, 1000, Human), item(1000, 1100, ContinuousRecording), item(1100, 3000, Human) }
            << std::vector<long long> {} << 1000.0 << 1.0 << "(0,3,5)";
        QTest::newRow("a short higher item keeps its pixel between lower ones")
            << Items { item(0, 1000, ContinuousRecording), item(1000, 1100, Human),
                       item(1100, 3000, ContinuousRecording) }
            << std::vector<long long> {} << 1000.0 << 1.0 << "(0,1,1) (1,2,5) (2,3,1)";
        QTest::newRow("resolution 0 gives nothing")
            << Items { item(0, 1000, ContinuousRecording) } << std::vector<long long> {} << 0.0 << 1.0 << "";
        QTest::newRow("pixel ratio 0 gives nothing")
            << Items { item(0, 1000, ContinuousRecording) } << std::vector<long long> {} << 1000.0 << 0.0 << "";
        // 60000 units at 1000 per pixel are 60 pixels, at a left edge far past where a float still
        // tells single pixels apart.
        QTest::newRow("wall-clock times of today stay exact")
            << Items { item(1710496800000, 1710496860000, ContinuousRecording) } << std::vector<long long> {} << 1000.0
            << 1.0 << "(1710496800,1710496860,1)";
    }

    void snapping()
    {
        QFETCH(Items, items);
        QFETCH(std::vector<long long>, breaks);
        QFETCH(double, resolution);
        QFETCH(double, pixelRatio);
        QFETCH(QString, expected);

        QCOMPARE(screenText(Timeline::buildScreenItems(items, breaks, resolution, pixelRatio)), expected);
    }
};

QTEST_GUILESS_MAIN(ScreenItemsTest)
#include "tst_screenitems.moc"
