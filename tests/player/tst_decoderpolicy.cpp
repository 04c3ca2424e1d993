// The decoder policy on real exports played by the real player facade and the real preview
// worker: what the decoders and the queues of decoded pictures read back once frames are shown,
// and the 10-bit pictures that reach the video sink, against ffmpeg's decoding of the same file.

#include "MediaFixture.h"

#include <player/DecoderPolicy.h>
#include <player/PlayerController.h>
#include <player/ThumbnailController.h>

#include <QAudioOutput>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QVideoSink>

#include <gst/gst.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using Vestiq::PlayerController;
using Vestiq::SourceStatusClass;

namespace
{
    constexpr int kMediaTimeout = 20000;

    bool isDecoder(GstElement* element, GstElementFactoryListType media)
    {
        GstElementFactory* factory = gst_element_get_factory(element);
        return factory && gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_DECODER | media);
    }

    bool isQueue(GstElement* element)
    {
        GstElementFactory* factory = gst_element_get_factory(element);
        return factory && std::string_view(GST_OBJECT_NAME(factory)) == "queue";
    }

    // Whether the element takes in decoded pictures, as its sink pad's caps say now.
    bool takesPictures(GstElement* element)
    {
        GstPad* sink = gst_element_get_static_pad(element, "sink");
        GstCaps* caps = sink ? gst_pad_get_current_caps(sink) : nullptr;
        const bool pictures =
            caps && std::string_view(gst_structure_get_name(gst_caps_get_structure(caps, 0))) == "video/x-raw";
        if (caps)
            gst_caps_unref(caps);
        if (sink)
            gst_object_unref(sink);
        return pictures;
    }

    // Every decoder and queue that a bin gets, in the order they come, held until the test lets
    // them go: seen through the same interface as the policy, after it.
    class MadeElements
    {
    public:
        MadeElements()
            : m_signal(g_signal_lookup("element-added", GST_TYPE_BIN)),
              m_hook(g_signal_add_emission_hook(m_signal, 0, &MadeElements::added, this, nullptr))
        {
        }

        ~MadeElements()
        {
            g_signal_remove_emission_hook(m_signal, m_hook);
            take();
        }

        // The elements made since the last call, held until the next.
        const std::vector<GstElement*>& take()
        {
            const std::lock_guard lock(m_mutex);
            for (GstElement* element : m_taken)
                gst_object_unref(element);
            m_taken = std::exchange(m_made, {});
            return m_taken;
        }

    private:
        static gboolean added(GSignalInvocationHint*, guint, const GValue* values, gpointer self)
        {
            auto* element = GST_ELEMENT(g_value_get_object(&values[1]));
            if (isDecoder(element, GST_ELEMENT_FACTORY_TYPE_MEDIA_ANY) || isQueue(element))
            {
                const std::lock_guard lock(static_cast<MadeElements*>(self)->m_mutex);
                static_cast<MadeElements*>(self)->m_made.push_back(GST_ELEMENT(gst_object_ref(element)));
            }
            return true;
        }

        const guint m_signal;
        const gulong m_hook;
        std::mutex m_mutex;
        std::vector<GstElement*> m_made;
        std::vector<GstElement*> m_taken;
    };

    template <typename Condition>
    std::vector<GstElement*> only(const std::vector<GstElement*>& elements, Condition condition)
    {
        std::vector<GstElement*> found;
        std::copy_if(elements.begin(), elements.end(), std::back_inserter(found), condition);
        return found;
    }

    int intProperty(GstElement* element, const char* name)
    {
        int value = -1;
        g_object_get(element, name, &value, nullptr);
        return value;
    }

    // The properties that code may set and that no longer hold their defaults: none for an
    // element nobody configured (its name and parent are its bin's).
    QStringList changedProperties(GstElement* element)
    {
        QStringList changed;
        guint count = 0;
        GParamSpec** properties = g_object_class_list_properties(G_OBJECT_GET_CLASS(element), &count);
        for (guint i = 0; i < count; ++i)
        {
            const QByteArray name = properties[i]->name;
            if ((properties[i]->flags & G_PARAM_READWRITE) != G_PARAM_READWRITE || name == "name" || name == "parent")
                continue;
            GValue value = G_VALUE_INIT;
            g_value_init(&value, properties[i]->value_type);
            g_object_get_property(G_OBJECT(element), properties[i]->name, &value);
            if (g_param_values_cmp(properties[i], &value, g_param_spec_get_default_value(properties[i])) != 0)
                changed << name;
            g_value_unset(&value);
        }
        g_free(properties);
        return changed;
    }

    // An export shown through the facade as the player page shows it, playing.
    struct PlayedExport
    {
        explicit PlayedExport(const QString& fixture)
        {
            controller.changeSource(fixtureUrl(fixture));
            QTRY_COMPARE_WITH_TIMEOUT(controller.sourceStatus(), SourceStatusClass::Valid, kMediaTimeout);
            controller.setOutputs(&sink, &audio);
            controller.togglePlay();
        }

        // A frame of the export after its first one has reached the sink.
        bool plays() const { return sink.videoFrame().isValid() && sink.videoFrame().startTime() > 0; }

        QVideoSink sink;
        QAudioOutput audio;
        PlayerController controller;
    };
}

class DecoderPolicyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Vestiq::DecoderPolicy::install();
        m_made.emplace();
    }

    void cleanup() { m_made->take(); }

    // Each stream gets as few threads as decode it at eight times its speed, at most one per core;
    // a codec the policy has no figures for keeps the decoder's own choice (0) and plays.
    void mainPlayerThreadsForItsStream_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("threads");
        QTest::newRow("a 320x240 H.264 export decodes with one thread") << "signed_h264" << 1;
        QTest::newRow("a 1080p H.264 export at 25 fps decodes with two")
            << "signed_h264_1080p_audio" << std::min(2, QThread::idealThreadCount());
        QTest::newRow("an MPEG-4 Part 2 export keeps the decoder's own choice") << "signed_mpeg4" << 0;
    }

    void mainPlayerThreadsForItsStream()
    {
        QFETCH(QString, fixture);
        QFETCH(int, threads);
        PlayedExport played(fixture);
        QTRY_VERIFY_WITH_TIMEOUT(played.plays(), kMediaTimeout);
        const std::vector<GstElement*> video = only(m_made->take(), [](GstElement* element) {
            return isDecoder(element, GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO);
        });
        QCOMPARE(video.size(), 1u);
        QCOMPARE(intProperty(video.front(), "max-threads"), threads);
    }

    // The preview worker's player decodes one frame at a time with two threads and queues one
    // picture, while the main player of the same file in the same process keeps its own thread
    // count and queues one in each queue at the normal speed; the main player's sound is decoded
    // and queued as GStreamer does it unhelped, so that it never waits for the pictures.
    void previewBesideTheMainPlayerAndItsSound()
    {
        PlayedExport played("signed_h264_1080p_audio");
        QTRY_VERIFY_WITH_TIMEOUT(played.plays() && played.controller.hasAudio(), kMediaTimeout);
        const std::vector<GstElement*>& main = m_made->take();
        const auto videoDecoders = [](GstElement* element) {
            return isDecoder(element, GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO);
        };
        const auto pictureQueues = [](GstElement* element) { return isQueue(element) && takesPictures(element); };
        const auto untouched = [videoDecoders, pictureQueues](GstElement* element) {
            return !videoDecoders(element) && !pictureQueues(element);
        };
        QCOMPARE(only(main, videoDecoders).size(), 1u);
        const std::vector<GstElement*> mainQueues = only(main, pictureQueues);
        QCOMPARE(mainQueues.size(), 2u);
        for (GstElement* queue : mainQueues)
            QCOMPARE(intProperty(queue, "max-size-buffers"), 1);
        const std::vector<GstElement*> sound = only(main, untouched);
        QVERIFY(std::any_of(sound.begin(), sound.end(), [](GstElement* element) {
            return isDecoder(element, GST_ELEMENT_FACTORY_TYPE_MEDIA_AUDIO);
        }));
        QVERIFY(std::any_of(sound.begin(), sound.end(), isQueue));
        for (GstElement* element : sound)
            QCOMPARE(changedProperties(element), QStringList());
        // Read before the next take lets the main player's elements go.
        const int mainThreads = intProperty(only(main, videoDecoders).front(), "max-threads");

        Vestiq::ThumbnailController thumbnails("thumbnail");
        thumbnails.setVideoFile(TavroParser::OpenVideoFile::open(fixturePath("signed_h264_1080p_audio")));
        thumbnails.showThumbnail(1000);
        QTRY_VERIFY_WITH_TIMEOUT(!thumbnails.preview().isEmpty(), kMediaTimeout);
        const std::vector<GstElement*>& preview = m_made->take();
        const std::vector<GstElement*> previewDecoders = only(preview, videoDecoders);
        QCOMPARE(previewDecoders.size(), 1u);
        QCOMPARE(intProperty(previewDecoders.front(), "max-threads"), 2);
        const std::vector<GstElement*> previewQueues = only(preview, pictureQueues);
        QCOMPARE(previewQueues.size(), 2u);
        for (GstElement* queue : previewQueues)
            QCOMPARE(intProperty(queue, "max-size-buffers"), 1);
        QCOMPARE(mainThreads, std::min(2, QThread::idealThreadCount()));
    }

    // Paused and up to the normal speed the main player's picture queues hold one picture each;
    // faster, Qt's own bound gives the decoder room for its bursts, and at half the speed one again.
    void mainPictureQueuesFollowTheSpeed()
    {
        PlayedExport played("signed_h264_1080p_audio");
        QTRY_VERIFY_WITH_TIMEOUT(played.plays(), kMediaTimeout);
        const std::vector<GstElement*> queues =
            only(m_made->take(), [](GstElement* element) { return isQueue(element) && takesPictures(element); });
        QCOMPARE(queues.size(), 2u);
        const auto bounds = [&queues] {
            QList<int> values;
            for (GstElement* queue : queues)
                values << intProperty(queue, "max-size-buffers");
            return values;
        };
        GParamSpec* bound = g_object_class_find_property(G_OBJECT_GET_CLASS(queues.front()), "max-size-buffers");
        const int qtsOwn = int(G_PARAM_SPEC_UINT(bound)->default_value);
        QCOMPARE(bounds(), QList<int>({ 1, 1 }));
        played.controller.setPlaybackSpeed(8);
        QTRY_COMPARE_WITH_TIMEOUT(bounds(), QList<int>({ qtsOwn, qtsOwn }), kMediaTimeout);
        played.controller.setPlaybackSpeed(0.5);
        QTRY_COMPARE_WITH_TIMEOUT(bounds(), QList<int>({ 1, 1 }), kMediaTimeout);
    }

    // A 10-bit 4:2:0 stream reaches the video sink in Qt's one 10-bit layout, P010, holding the
    // samples that the stream decodes to, each in the top ten bits of its word: the same bytes as
    // ffmpeg's own decoding into that layout, where GStreamer's converter dithered them.
    void tenBitPicturesAsDecoded_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("H.265 Main 10") << "signed_h265_yuv420p10le_bt709_tv";
        QTest::newRow("H.264 High 10") << "signed_h264_yuv420p10le_bt709_tv";
        // Rows of 172 chroma pairs: the last 12 are moved apart from the blocks of 16 before them.
        QTest::newRow("H.265 Main 10, 344 pixels wide") << "signed_h265_yuv420p10le_344x200";
    }

    void tenBitPicturesAsDecoded()
    {
        QFETCH(QString, fixture);
        QVideoSink sink;
        QAudioOutput audio;
        PlayerController controller;
        controller.changeSource(fixtureUrl(fixture));
        QTRY_COMPARE_WITH_TIMEOUT(controller.sourceStatus(), SourceStatusClass::Valid, kMediaTimeout);
        controller.setOutputs(&sink, &audio);
        QTRY_VERIFY_WITH_TIMEOUT(sink.videoFrame().isValid(), kMediaTimeout);
        QVideoFrame frame = sink.videoFrame();
        QCOMPARE(frame.pixelFormat(), QVideoFrameFormat::Format_P010);
        QCOMPARE(frame.startTime(), 0);

        QProcess ffmpeg;
        ffmpeg.start("ffmpeg",
                     { "-loglevel", "error", "-i", fixturePath(fixture), "-frames:v", "1", "-f", "rawvideo", "-pix_fmt",
                       "p010le", "-" });
        QVERIFY(ffmpeg.waitForFinished(kMediaTimeout));
        const QByteArray decoded = ffmpeg.readAllStandardOutput();
        const QSize size = frame.size();
        const int rowBytes = size.width() * 2;
        QCOMPARE(decoded.size(), rowBytes * (size.height() + size.height() / 2));

        QVERIFY(frame.map(QVideoFrame::ReadOnly));
        int differingRows = 0;
        for (int plane = 0, offset = 0; plane < 2; ++plane)
            for (int y = 0; y < (plane == 0 ? size.height() : size.height() / 2); ++y, offset += rowBytes)
                if (std::memcmp(frame.bits(plane) + y * frame.bytesPerLine(plane), decoded.constData() + offset,
                                rowBytes)
                    != 0)
                    ++differingRows;
        frame.unmap();
        QCOMPARE(differingRows, 0);
    }

private:
    std::optional<MadeElements> m_made;
};

QTEST_MAIN(DecoderPolicyTest)
#include "tst_decoderpolicy.moc"
