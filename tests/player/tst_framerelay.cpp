// The frames that the facade's own sink holds reach the sink of the view that is lent, the frame
// held at that moment included, and no other.
#include <player/FrameRelay.h>

#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <memory>

using Vestiq::FrameRelay;

namespace
{
    QVideoFrame frameOfWidth(int width)
    {
        return QVideoFrame(QVideoFrameFormat(QSize(width, 16), QVideoFrameFormat::Format_YUV420P));
    }

    int widthOn(const QVideoSink& sink) { return sink.videoFrame().isValid() ? sink.videoFrame().width() : 0; }
}

// Qt's VideoOutput: an item that has a video sink rather than being one.
class ItemWithSink : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QVideoSink* videoSink() { return &sink; }

    QVideoSink sink;
};

class FrameRelayTest : public QObject
{
    Q_OBJECT

private slots:
    void frameHeldReachesTheViewLent_data()
    {
        QTest::addColumn<bool>("item");
        QTest::addColumn<int>("heldWidth");

        QTest::newRow("a video sink lent, a frame held: shown at once") << false << 32;
        QTest::newRow("Qt's video output lent, a frame held: shown at once") << true << 32;
        QTest::newRow("a video sink lent, nothing held yet: nothing shown") << false << 0;
    }

    void frameHeldReachesTheViewLent()
    {
        QFETCH(bool, item);
        QFETCH(int, heldWidth);

        FrameRelay relay;
        if (heldWidth)
            relay.sink()->setVideoFrame(frameOfWidth(heldWidth));
        ItemWithSink view;
        relay.lend(item ? static_cast<QObject*>(&view) : &view.sink);
        QCOMPARE(widthOn(view.sink), heldWidth);

        relay.sink()->setVideoFrame(frameOfWidth(48));
        QCOMPARE(widthOn(view.sink), 48);
        // The player stopping: the view clears its picture too.
        relay.sink()->setVideoFrame(QVideoFrame());
        QCOMPARE(widthOn(view.sink), 0);
    }

    // The root makes the next page before it deletes the one it replaces: the newer view takes
    // the frames, the older keeps the last one it showed, and a view let go gets none.
    void onlyTheViewLentGetsFrames()
    {
        FrameRelay relay;
        QVideoSink older;
        QVideoSink newer;
        relay.lend(&older);
        relay.sink()->setVideoFrame(frameOfWidth(32));

        relay.lend(&newer);
        relay.sink()->setVideoFrame(frameOfWidth(48));
        QCOMPARE(widthOn(older), 32);
        QCOMPARE(widthOn(newer), 48);
        QCOMPARE(relay.output(), &newer);

        relay.lend(nullptr);
        relay.sink()->setVideoFrame(frameOfWidth(64));
        QCOMPARE(widthOn(newer), 48);
        QCOMPARE(relay.output(), nullptr);
    }

    // A view destroyed without giving its outputs back (a window closing) is no longer lent.
    void aViewDestroyedIsLetGo()
    {
        FrameRelay relay;
        auto view = std::make_unique<ItemWithSink>();
        relay.lend(view.get());
        view.reset();
        QCOMPARE(relay.output(), nullptr);
        relay.sink()->setVideoFrame(frameOfWidth(32));
        QCOMPARE(widthOn(*relay.sink()), 32);
    }
};

QTEST_MAIN(FrameRelayTest)
#include "tst_framerelay.moc"
