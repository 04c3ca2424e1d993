#include "DecoderPolicy.h"

#include "TenBitPictures.h"

#include <QDebug>
#include <QMediaPlayer>
#include <QScopeGuard>
#include <QThread>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string_view>

namespace Vestiq::DecoderPolicy
{
    namespace
    {
        // What a pipeline's media player decodes for, recorded on the pipeline itself.
        enum class Use
        {
            Unknown,
            Playback,
            Preview,
        };

        // The fastest speed at which the main player shows every frame of a 1080p export today
        // (with a thread per core); at 16 and 32 no decoder keeps up and the player shows what it
        // can.
        constexpr double kFastestFullSpeed = 8;

        // Pixels one decoding thread turns out per second, measured with libav's decoders at a
        // load average of 12 to 20 on eight cores: 1080p H.264 (High profile, CABAC) at 180 to 185
        // frames/s; H.265 at 125 frames/s in 1080p and 27 in 4K.
        struct Codec
        {
            std::string_view mediaType;
            double pixelsPerSecond;
        };
        constexpr Codec kCodecs[] = {
            { "video/x-h264", 370e6 },
            { "video/x-h265", 225e6 },
        };

        // Decoded pictures that each queue before the video sink holds. Paused, and up to the normal
        // speed, one: Qt's output and its sink each put a queue before the sink, so the main
        // player's decoder stays two pictures ahead while the sink waits for a picture's time (at
        // the normal speed every picture of a 1080p export was drawn, also beside two busy loops per
        // core; a third and a fourth held 6 MiB more), and a preview takes one picture and pauses.
        // Faster, the sink takes a picture every few milliseconds and Qt's own bound (10 MiB, three
        // 1080p pictures) takes up the decoder's bursts: with two, 8 times the speed showed 177
        // frames/s against 199 (median of eight rounds each).
        constexpr double kRestingSpeed = 1;
        constexpr guint kRestingQueuedPictures = 1;

        // A preview decodes from the key frame before its time up to its frame, a second of 1080p
        // on average for a camera's key frame every two seconds. A second thread takes that from
        // 103-118 ms to 77-79 ms at the median (a third, to 55-65 ms, would hold another 15 MiB
        // of pictures); each thread holds pictures of its own, and more would only hold more.
        constexpr int kPreviewThreads = 2;

        // The thread that makes a preview player now, if any; one is made at a time. (Not a
        // thread_local: in position-independent code that makes the program link the dynamic
        // loader by name.)
        std::mutex previewMaking;
        std::atomic<Qt::HANDLE> previewMakingThread = nullptr;

        GQuark useQuark()
        {
            static const GQuark quark = g_quark_from_static_string("vestiq-decoder-use");
            return quark;
        }

        // The use recorded on the top-level bin that holds the object; Unknown for a pipeline no
        // media player made after install().
        Use useOf(GstObject* object)
        {
            GstObject* top = GST_OBJECT(gst_object_ref(object));
            while (GstObject* parent = gst_object_get_parent(top))
            {
                gst_object_unref(top);
                top = parent;
            }
            const auto use = Use(GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(top), useQuark())));
            gst_object_unref(top);
            return use;
        }

        // A media player's pipeline gets its first element in the player's constructor, on the
        // player's own thread; decoders come later, added by the decoder bin from a streaming
        // thread, where only the pipeline can tell whose they are.
        void recordUse(GstBin* bin)
        {
            if (!GST_IS_PIPELINE(bin) || g_object_get_qdata(G_OBJECT(bin), useQuark()))
                return;
            if (GstObject* parent = gst_object_get_parent(GST_OBJECT(bin)))
            {
                gst_object_unref(parent);
                return;
            }
            const Use use = previewMakingThread.load() == QThread::currentThreadId() ? Use::Preview : Use::Playback;
            g_object_set_qdata(G_OBJECT(bin), useQuark(), GINT_TO_POINTER(int(use)));
        }

        // A video decoder that takes a thread count: libav's. Others (hardware decoders, other
        // libraries) keep their own ways.
        bool takesThreadCount(GstElement* element)
        {
            GstElementFactory* factory = gst_element_get_factory(element);
            if (!factory
                || !gst_element_factory_list_is_type(
                    factory, GST_ELEMENT_FACTORY_TYPE_DECODER | GST_ELEMENT_FACTORY_TYPE_MEDIA_VIDEO))
                return false;
            const GParamSpec* threads = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "max-threads");
            return threads && threads->value_type == G_TYPE_INT;
        }

        // GStreamer's plain queue, whose thread and buffer Qt puts before the video sink (and before
        // the sound's).
        bool isQueue(GstElement* element)
        {
            static GstElementFactory* const queues = gst_element_factory_find("queue");
            return queues && gst_element_get_factory(element) == queues;
        }

        // As few threads as decode the stream at the fastest speed shown in full, at most one per
        // core (the decoder's own choice); 0, that choice, where the caps do not say a codec named
        // above, the picture's size and the frame rate.
        int playbackThreads(const GstStructure* stream)
        {
            const std::string_view mediaType = gst_structure_get_name(stream);
            const auto codec = std::find_if(std::begin(kCodecs), std::end(kCodecs),
                                            [mediaType](const Codec& known) { return known.mediaType == mediaType; });
            int width = 0;
            int height = 0;
            int rateNumerator = 0;
            int rateDenominator = 0;
            const bool described = gst_structure_get_int(stream, "width", &width)
                && gst_structure_get_int(stream, "height", &height)
                && gst_structure_get_fraction(stream, "framerate", &rateNumerator, &rateDenominator) && width > 0
                && height > 0 && rateNumerator > 0 && rateDenominator > 0;
            // The caps describe the file as its demuxer read it: any positive size and rate gives a
            // finite count, bounded by the cores.
            int threads = 0;
            if (codec != std::end(kCodecs) && described)
            {
                const double pixelsPerSecond = double(width) * height * rateNumerator / rateDenominator;
                const double needed = std::ceil(pixelsPerSecond * kFastestFullSpeed / codec->pixelsPerSecond);
                threads = int(std::clamp(needed, 1.0, double(QThread::idealThreadCount())));
            }
            QDebug line = qDebug().nospace() << "Decoding " << mediaType.data();
            if (described)
                line << " " << width << "x" << height << " at " << double(rateNumerator) / rateDenominator
                     << " frames/s";
            if (threads > 0)
                line << " with " << threads << (threads == 1 ? " thread" : " threads");
            else
                line << " with the decoder's own choice of threads";
            return threads;
        }

        // What is done with an element as the events of what it takes in reach its sink pad; false
        // once there is nothing more to do.
        using EventAction = bool (*)(GstElement* element, GstEvent* event);

        GstPadProbeReturn actOnEvent(GstPad* pad, GstPadProbeInfo* info, gpointer action)
        {
            GstElement* element = gst_pad_get_parent_element(pad);
            const bool more = element && reinterpret_cast<EventAction>(action)(element, GST_PAD_PROBE_INFO_EVENT(info));
            if (element)
                gst_object_unref(element);
            return more ? GST_PAD_PROBE_OK : GST_PAD_PROBE_REMOVE;
        }

        // The events reach the element's sink pad, named so by GStreamer's decoder base class and
        // by its queue, before the element sees them, on the streaming thread that brings them.
        void watchEvents(GstElement* element, EventAction action)
        {
            if (GstPad* sink = gst_element_get_static_pad(element, "sink"))
            {
                gst_pad_add_probe(sink, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, actOnEvent,
                                  reinterpret_cast<gpointer>(action), nullptr);
                gst_object_unref(sink);
            }
        }

        // The first structure of the caps, or none.
        const GstStructure* streamOf(const GstCaps* caps)
        {
            return caps && gst_caps_get_size(caps) > 0 ? gst_caps_get_structure(caps, 0) : nullptr;
        }

        // The decoder opens its codec with the thread count it holds when the caps reach it.
        bool countThreads(GstElement* decoder, GstEvent* event)
        {
            if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
                return true;
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            if (const GstStructure* stream = streamOf(caps))
                if (const int threads = playbackThreads(stream); threads > 0)
                    g_object_set(decoder, "max-threads", threads, nullptr);
            return false;
        }

        // The bound of a picture queue of a known player at the given speed: above the normal speed,
        // the queue's own (Qt sets none).
        guint queuedPictures(Use use, double speed, GstElement* queue)
        {
            if (use == Use::Preview || std::abs(speed) <= kRestingSpeed)
                return kRestingQueuedPictures;
            GValue unbounded = G_VALUE_INIT;
            g_value_init(&unbounded, G_TYPE_UINT);
            g_param_value_set_default(g_object_class_find_property(G_OBJECT_GET_CLASS(queue), "max-size-buffers"),
                                      &unbounded);
            return g_value_get_uint(&unbounded);
        }

        // Only the queues that carry decoded pictures are bounded, those of Qt's video output; the
        // sound's queue keeps its second of sound, without which the sound would stall. Qt fills its
        // output's bins before it adds them to the pipeline: by the time the caps come, the queue
        // is in the pipeline that says whose it is, and the probe stays only on a queue of pictures
        // of a known player. Each segment that follows (a seek, a new speed) says the speed, and
        // with it the bound.
        bool boundPictures(GstElement* queue, GstEvent* event)
        {
            switch (GST_EVENT_TYPE(event))
            {
            case GST_EVENT_CAPS:
            {
                GstCaps* caps = nullptr;
                gst_event_parse_caps(event, &caps);
                const GstStructure* stream = streamOf(caps);
                return stream && std::string_view(gst_structure_get_name(stream)) == "video/x-raw"
                    && useOf(GST_OBJECT(queue)) != Use::Unknown;
            }
            case GST_EVENT_SEGMENT:
            {
                const GstSegment* segment = nullptr;
                gst_event_parse_segment(event, &segment);
                g_object_set(queue, "max-size-buffers", queuedPictures(useOf(GST_OBJECT(queue)), segment->rate, queue),
                             nullptr);
                return true;
            }
            default:
                return true;
            }
        }

        // Any thread: the decoder bin adds its decoders from its streaming threads. The decoder is
        // still in the NULL state, its codec not opened.
        void setThreads(Use use, GstElement* decoder)
        {
            switch (use)
            {
            case Use::Preview:
                g_object_set(decoder, "max-threads", kPreviewThreads, nullptr);
                break;
            case Use::Playback:
                watchEvents(decoder, countThreads);
                break;
            case Use::Unknown:
                break;
            }
        }

        gboolean elementAdded(GSignalInvocationHint*, guint valueCount, const GValue* values, gpointer)
        {
            if (valueCount == 2)
            {
                auto* bin = GST_BIN(g_value_get_object(&values[0]));
                auto* element = GST_ELEMENT(g_value_get_object(&values[1]));
                recordUse(bin);
                if (takesThreadCount(element))
                {
                    const Use use = useOf(GST_OBJECT(bin));
                    setThreads(use, element);
                    if (use != Use::Unknown)
                        TenBitPictures::handOnAsP010(element);
                }
                else if (isQueue(element))
                    watchEvents(element, boundPictures);
            }
            // Stays hooked.
            return true;
        }
    }

    void install()
    {
        static const bool installed = [] {
            // The bin's signal exists once GStreamer is initialised; Qt's back end initialises it
            // again later, which does nothing more.
            gst_init(nullptr, nullptr);
            g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0, elementAdded, nullptr,
                                       nullptr);
            return true;
        }();
        Q_UNUSED(installed);
    }

    QMediaPlayer* makePreviewPlayer(QObject* parent)
    {
        const std::lock_guard making(previewMaking);
        previewMakingThread = QThread::currentThreadId();
        const auto made = qScopeGuard([] { previewMakingThread = nullptr; });
        return new QMediaPlayer(parent);
    }
}
