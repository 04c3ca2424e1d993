#include "MediaFixture.h"

#include <player/MediaPlayerRelease.h>

#include <QMediaPlayer>
#include <QTest>
#include <QVideoSink>

#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
    using namespace std::chrono_literals;

    constexpr int kMediaTimeout = 15000;

    void waitFor(const std::atomic<bool>& flag)
    {
        for (int waited = 0; !flag.load() && waited < kMediaTimeout; ++waited)
            std::this_thread::sleep_for(1ms);
    }

    // Brings a video decoder to its drain at the end of the stream while its source pad is
    // flushed with a new negotiation pending, as an output taken away asks for: gst-libav's
    // decoder then gets no buffer for a drained picture and ends the process. The end reaches the
    // decoder before the player is let go, and its first picture is held as if the queue after
    // it had taken that picture and the next had then taken a loaded machine's while, up to the
    // decoder's flush or a second; or the end is held until the player has been let go and its
    // pipeline has flushed the decoder's source pad, and the drained pictures go on from there.
    class DrainHold
    {
    public:
        DrainHold()
        {
            s_hold = this;
            static const bool hooked = [] {
                gst_init(nullptr, nullptr);
                g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0, elementAdded, nullptr,
                                           nullptr);
                return true;
            }();
            Q_UNUSED(hooked);
        }
        ~DrainHold() { s_hold = nullptr; }

        // Holds the next end of the stream from now on.
        void arm(bool endAfterLetGo)
        {
            m_endAfterLetGo = endAfterLetGo;
            m_armed = true;
        }
        // Whether the end of the stream is held, or the drain's picture.
        bool holding() const { return m_holding.load(); }
        void letGo() { m_letGo = true; }

    private:
        static gboolean elementAdded(GSignalInvocationHint*, guint valueCount, const GValue* values, gpointer)
        {
            if (valueCount < 2 || !s_hold)
                return true;
            auto* const element = GST_ELEMENT(g_value_get_object(&values[1]));
            GstElementFactory* const factory = gst_element_get_factory(element);
            if (!factory
                || !gst_element_factory_list_is_type(
                    factory, GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO))
                return true;
            GstPad* const sink = gst_element_get_static_pad(element, "sink");
            GstPad* const src = gst_element_get_static_pad(element, "src");
            gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, holdsEnd, s_hold, nullptr);
            gst_pad_add_probe(src, GST_PAD_PROBE_TYPE_BUFFER, holdsDrain, s_hold, nullptr);
            gst_object_unref(sink);
            gst_object_unref(src);
            return true;
        }

        static GstPadProbeReturn holdsEnd(GstPad* pad, GstPadProbeInfo* info, gpointer data)
        {
            auto* const hold = static_cast<DrainHold*>(data);
            if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) != GST_EVENT_EOS || !hold->m_armed.exchange(false))
                return GST_PAD_PROBE_OK;
            if (!hold->m_endAfterLetGo)
            {
                hold->m_draining = true;
                return GST_PAD_PROBE_OK;
            }
            hold->m_holding = true;
            waitFor(hold->m_letGo);
            GstPad* const source = gst_element_get_static_pad(GST_ELEMENT(GST_OBJECT_PARENT(pad)), "src");
            for (int waited = 0; !GST_PAD_IS_FLUSHING(source) && waited < kMediaTimeout; ++waited)
                std::this_thread::sleep_for(1ms);
            gst_pad_mark_reconfigure(source);
            gst_object_unref(source);
            return GST_PAD_PROBE_OK;
        }

        static GstPadProbeReturn holdsDrain(GstPad* pad, GstPadProbeInfo*, gpointer data)
        {
            auto* const hold = static_cast<DrainHold*>(data);
            if (!hold->m_draining.exchange(false))
                return GST_PAD_PROBE_OK;
            hold->m_holding = true;
            waitFor(hold->m_letGo);
            for (int waited = 0; !GST_PAD_IS_FLUSHING(pad) && waited < 1000; ++waited)
                std::this_thread::sleep_for(1ms);
            gst_pad_mark_reconfigure(pad);
            // Taken by the queue.
            return GST_PAD_PROBE_DROP;
        }

        static inline DrainHold* s_hold = nullptr;
        std::atomic<bool> m_endAfterLetGo = false;
        std::atomic<bool> m_armed = false;
        std::atomic<bool> m_draining = false;
        std::atomic<bool> m_holding = false;
        std::atomic<bool> m_letGo = false;
    };
}

class MediaPlayerReleaseTest : public QObject
{
    Q_OBJECT

private slots:
    void letGoAtTheEndOfTheStream_data()
    {
        QTest::addColumn<bool>("endAfterLetGo");
        QTest::newRow("while the decoder empties itself") << false;
        QTest::newRow("as the end reaches the decoder after the player is let go") << true;
    }

    // A player let go at the end of the stream, which reaches its decoder before or after: the
    // process lives on, and the pipeline stops.
    void letGoAtTheEndOfTheStream()
    {
        QFETCH(bool, endAfterLetGo);

        DrainHold hold;
        QVideoSink sink;
        QMediaPlayer* const player = Vestiq::MediaPlayerRelease::make([] { return new QMediaPlayer; });
        player->setVideoSink(&sink);
        player->setSource(fixtureUrl("h264"));
        QTRY_COMPARE_WITH_TIMEOUT(player->mediaStatus(), QMediaPlayer::LoadedMedia, kMediaTimeout);
        hold.arm(endAfterLetGo);
        player->setPosition(player->duration() - 200);
        player->play();
        QTRY_VERIFY_WITH_TIMEOUT(hold.holding(), kMediaTimeout);

        if (!endAfterLetGo)
            hold.letGo();
        Vestiq::MediaPlayerRelease::release(player);
        hold.letGo();
        QTRY_VERIFY_WITH_TIMEOUT(!Vestiq::MediaPlayerRelease::stillStopping(), kMediaTimeout);
    }
};

QTEST_MAIN(MediaPlayerReleaseTest)
#include "tst_mediaplayerrelease.moc"
