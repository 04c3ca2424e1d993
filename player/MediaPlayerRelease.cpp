#include "MediaPlayerRelease.h"

#include "MediaBackendStart.h"
#include "PipelineElements.h"

#include <platform/ThreadSignalStack.h>

#include <QDeadlineTimer>
#include <QDebug>
#include <QMediaPlayer>
#include <QScopeGuard>
#include <QThread>

#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Vestiq::MediaPlayerRelease
{
    namespace
    {
        // The pipelines of the players made and not let go, each with a reference of its own, and
        // the thread of its player.
        struct Living
        {
            GstElement* pipeline;
            QThread* thread;
        };
        std::mutex livingLock;
        std::vector<Living> living;

        void forget(GstElement* pipeline)
        {
            const std::lock_guard lock(livingLock);
            const auto found = std::find_if(living.begin(), living.end(),
                                            [pipeline](const Living& one) { return one.pipeline == pipeline; });
            if (found == living.end())
                return;
            gst_object_unref(found->pipeline);
            living.erase(found);
        }

        // The pipeline of the player it is a child of. The player's back end holds the pipeline
        // for as long as the player exists.
        class PipelineOf : public QObject
        {
        public:
            PipelineOf(GstElement* pipeline, QObject* player) : QObject(player), pipeline(pipeline)
            {
                const std::lock_guard lock(livingLock);
                living.push_back({ GST_ELEMENT(gst_object_ref(pipeline)), player->thread() });
            }

            ~PipelineOf() override { forget(pipeline); }

            GstElement* const pipeline;
        };

        // One player is made at a time; the thread that makes it, and the first pipeline that
        // gets an element on that thread while it does: Qt's back end adds its stream selectors
        // to the player's pipeline in the player's constructor. (No thread_local: in
        // position-independent code that makes the program link the dynamic loader by name.)
        std::mutex making;
        std::atomic<Qt::HANDLE> makingThread = nullptr;
        GstElement* madePipeline = nullptr;

        std::atomic<int> stopping = 0;

        // The sinks of the bin at any depth.
        std::vector<GstElement*> sinksOf(GstBin* bin)
        {
            return PipelineElements::elementsOf(bin, [](GstElement* element) {
                return !GST_IS_BIN(element) && GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK);
            });
        }

        bool isDecoder(GstElement* element)
        {
            GstElementFactory* const factory = gst_element_get_factory(element);
            return factory && gst_element_factory_list_is_type(factory, GST_ELEMENT_FACTORY_TYPE_DECODER);
        }

        std::vector<GstElement*> decodersOf(GstBin* bin) { return PipelineElements::elementsOf(bin, isDecoder); }

        template <typename Each>
        void forEachSinkPad(GstElement* element, Each each)
        {
            PipelineElements::forEachPad(gst_element_iterate_sink_pads(element), each);
        }

        // gst-libav's video decoder (1.22) ends the process when it gets no buffer for a picture
        // while it empties itself at the end of a stream, as it does when its source pad is
        // flushed meanwhile with a new negotiation pending (an output taken away asks for one).
        // Brought to NULL, a pipeline flushes a decoder's source pad before it waits for the
        // call that holds the decoder's sink pad. A pipeline let go therefore gives its decoders
        // no end of stream any more, and is stopped once an end that one of them is emptying
        // itself for has been dealt with.

        // Set on a decoder's sink pad from an end of stream up to a flush or a new stream.
        const GQuark endingQuark = g_quark_from_static_string("vestiq-end-of-stream");

        GstPadProbeReturn notesEnd(GstPad* pad, GstPadProbeInfo* info, gpointer)
        {
            switch (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)))
            {
            case GST_EVENT_EOS:
                g_object_set_qdata(G_OBJECT(pad), endingQuark, GINT_TO_POINTER(1));
                break;
            case GST_EVENT_FLUSH_STOP:
            case GST_EVENT_STREAM_START:
                g_object_set_qdata(G_OBJECT(pad), endingQuark, nullptr);
                break;
            default:
                break;
            }
            return GST_PAD_PROBE_OK;
        }

        GstPadProbeReturn dropsEnd(GstPad*, GstPadProbeInfo* info, gpointer)
        {
            return GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_EOS ? GST_PAD_PROBE_DROP
                                                                                   : GST_PAD_PROBE_OK;
        }

        void dropEnds(GstElement* pipeline)
        {
            for (GstElement* decoder : decodersOf(GST_BIN(pipeline)))
            {
                forEachSinkPad(decoder, [](GstPad* pad) {
                    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, dropsEnd, nullptr, nullptr);
                });
                gst_object_unref(decoder);
            }
        }

        // How long a decoder's end of stream may keep its pipeline from stopping: one whose
        // pictures the outputs taken away refuse is dealt with at once; one that is not (a
        // picture that waits for another stream) is not waited for longer.
        constexpr std::chrono::milliseconds kEndDeadline { 2000 };

        void waitForEnds(GstElement* pipeline)
        {
            const QDeadlineTimer until(kEndDeadline);
            for (GstElement* decoder : decodersOf(GST_BIN(pipeline)))
            {
                forEachSinkPad(decoder, [&until](GstPad* pad) {
                    // The streaming thread that brought the end holds the pad's stream lock until
                    // the decoder has dealt with it.
                    while (g_object_get_qdata(G_OBJECT(pad), endingQuark))
                    {
                        if (g_rec_mutex_trylock(GST_PAD_GET_STREAM_LOCK(pad)))
                        {
                            g_rec_mutex_unlock(GST_PAD_GET_STREAM_LOCK(pad));
                            return;
                        }
                        if (until.hasExpired())
                            return;
                        QThread::msleep(1);
                    }
                });
                gst_object_unref(decoder);
            }
        }

        // Brings a pipeline to NULL on a thread of its own. (Not QThread::create, which runs its
        // function through std::async: the call_once of that links the dynamic loader by name too.)
        class PipelineStop : public QThread
        {
        public:
            explicit PipelineStop(GstElement* pipeline) : m_pipeline(pipeline) {}

        protected:
            void run() override
            {
                Platform::useSignalStack();
                waitForEnds(m_pipeline);
                gst_element_set_state(m_pipeline, GST_STATE_NULL);
                gst_object_unref(m_pipeline);
                --stopping;
            }

        private:
            GstElement* const m_pipeline;
        };

        gboolean elementAdded(GSignalInvocationHint*, guint valueCount, const GValue* values, gpointer)
        {
            if (valueCount < 2)
                return true;
            auto* const element = GST_ELEMENT(g_value_get_object(&values[1]));
            if (isDecoder(element))
            {
                forEachSinkPad(element, [](GstPad* pad) {
                    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, notesEnd, nullptr, nullptr);
                });
            }
            auto* const bin = GST_BIN(g_value_get_object(&values[0]));
            if (makingThread.load() == QThread::currentThreadId() && !madePipeline && GST_IS_PIPELINE(bin))
                madePipeline = GST_ELEMENT(bin);
            // Stays hooked.
            return true;
        }

        void watchPipelines()
        {
            static const bool watching = [] {
                gst_init(nullptr, nullptr);
                g_signal_add_emission_hook(g_signal_lookup("element-added", GST_TYPE_BIN), 0, elementAdded, nullptr,
                                           nullptr);
                return true;
            }();
            Q_UNUSED(watching);
        }

        void silence(GstElement* pipeline)
        {
            GstBus* const bus = gst_element_get_bus(pipeline);
            gst_bus_set_flushing(bus, true);
            gst_object_unref(bus);
        }

        // Brings the pipeline to NULL on a thread of its own, which takes the reference given.
        QThread* startStop(GstElement* pipeline)
        {
            ++stopping;
            QThread* const thread = new PipelineStop(pipeline);
            thread->setObjectName(QStringLiteral("player-stop"));
            thread->start();
            return thread;
        }

        void sayLetGo(std::chrono::milliseconds deadline)
        {
            // No fault of the program: a loaded machine stops a sound pipeline late too.
            qInfo() << "The media back end did not stop within" << deadline.count() << "ms; its player is let go";
        }

        GstState currentState(GstElement* element)
        {
            GstState state = GST_STATE_VOID_PENDING;
            gst_element_get_state(element, &state, nullptr, 0);
            return state;
        }
    }

    QMediaPlayer* make(const std::function<QMediaPlayer*()>& make)
    {
        // Whatever start-up set up for every player (the decoder policy's hooks) is in place.
        MediaBackendStart::wait();
        watchPipelines();
        const std::lock_guard lock(making);
        madePipeline = nullptr;
        makingThread = QThread::currentThreadId();
        const auto made = qScopeGuard([] { makingThread = nullptr; });
        QMediaPlayer* const player = make();
        if (madePipeline)
            new PipelineOf(madePipeline, player);
        else
            qWarning() << "The media back end made no pipeline that it could stop apart";
        return player;
    }

    GstElement* pipelineOf(QMediaPlayer* player)
    {
        for (QObject* child : player->children())
        {
            if (const auto* of = dynamic_cast<PipelineOf*>(child))
                return of->pipeline;
        }
        return nullptr;
    }

    bool release(QMediaPlayer* player, std::chrono::milliseconds deadline)
    {
        if (!player)
            return true;
        player->disconnect();
        // Destroyed with nothing else: an owner that goes does not take a player still stopping.
        player->setParent(nullptr);
        GstElement* const pipeline = pipelineOf(player);
        if (!pipeline)
        {
            // Another back end: stopped as Qt stops it.
            player->stop();
            player->setVideoSink(nullptr);
            player->setAudioOutput(nullptr);
            delete player;
            return true;
        }

        forget(pipeline);
        dropEnds(pipeline);
        // What the pipeline reports from now on would reach the player's thread for nobody, and
        // an end of stream there would have Qt wait for the pipeline that is stopping.
        silence(pipeline);
        // Qt pauses a playing pipeline while it takes an output away, and waits for the pause up
        // to a second, on this thread. Its video sink hands every frame, the one that a pause
        // prerolls on too, to this thread and waits for it there: a pause under way (the player
        // paused, then let go at once) waited that second for its frame. The sinks stop first,
        // here, where their frames are handled at once, and keep out of the pipeline's state
        // changes while the outputs are taken away; paused then, the pipeline waits for nothing.
        // Several GStreamer players in one process corrupt the heap when one is destroyed with
        // its outputs attached.
        const std::vector<GstElement*> sinks = sinksOf(GST_BIN(pipeline));
        for (GstElement* sink : sinks)
        {
            gst_element_set_locked_state(sink, true);
            gst_element_set_state(sink, GST_STATE_NULL);
        }
        if (currentState(pipeline) == GST_STATE_PLAYING)
            gst_element_set_state(pipeline, GST_STATE_PAUSED);
        player->setVideoSink(nullptr);
        player->setAudioOutput(nullptr);
        // An output's sink goes on in the next player's pipeline.
        for (GstElement* sink : sinks)
        {
            gst_element_set_locked_state(sink, false);
            gst_object_unref(sink);
        }

        QThread* const thread = startStop(GST_ELEMENT(gst_object_ref(pipeline)));
        // For a pipeline that stops late: both on the thread of the player, which made the
        // stopping thread too. Either goes with what it would have deleted when that is deleted
        // here first.
        QObject::connect(thread, &QThread::finished, player, [player] { delete player; });
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        if (thread->wait(QDeadlineTimer(deadline)))
        {
            delete thread;
            delete player;
            return true;
        }
        sayLetGo(deadline);
        return false;
    }

    bool stopAll(std::chrono::milliseconds deadline)
    {
        std::vector<Living> pipelines;
        {
            const std::lock_guard lock(livingLock);
            pipelines.swap(living);
        }
        const QDeadlineTimer until(deadline);
        std::vector<QThread*> threads;
        for (const Living& one : pipelines)
        {
            dropEnds(one.pipeline);
            silence(one.pipeline);
            // The video sink of a player of this thread waits here for each frame it hands over:
            // it stops here first, as in release(). Another thread's player has its frames
            // handled there meanwhile.
            if (one.thread == QThread::currentThread())
            {
                for (GstElement* sink : sinksOf(GST_BIN(one.pipeline)))
                {
                    gst_element_set_locked_state(sink, true);
                    gst_element_set_state(sink, GST_STATE_NULL);
                    gst_object_unref(sink);
                }
            }
            threads.push_back(startStop(one.pipeline));
        }
        bool stopped = true;
        for (QThread* thread : threads)
        {
            if (thread->wait(until))
                delete thread;
            else
                stopped = false;
        }
        if (!stopped)
            sayLetGo(deadline);
        return stopped;
    }

    bool stillStopping() { return stopping.load() > 0; }
}
