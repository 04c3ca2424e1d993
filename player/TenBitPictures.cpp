#include "TenBitPictures.h"

#include <QDebug>

#include <gst/video/video.h>

#include <cstdint>

namespace Vestiq::TenBitPictures
{
    namespace
    {
        // A 10-bit sample in the low bits of its word moves to the top ones.
        constexpr int kShift = 16 - 10;
        // Rows are moved in blocks of a known length, which the compiler turns into vector code at
        // the build's optimisation, and a shorter last block.
        constexpr int kBlock = 16;

        // One plane's rows of samples moved to the top bits.
        void moveRow(const std::uint16_t* from, std::uint16_t* to, int samples)
        {
            int done = 0;
            for (; done + kBlock <= samples; done += kBlock)
                for (int i = 0; i < kBlock; ++i)
                    to[done + i] = std::uint16_t(from[done + i] << kShift);
            for (; done < samples; ++done)
                to[done] = std::uint16_t(from[done] << kShift);
        }

        // A row of Cb and one of Cr, interleaved into pairs (Cb first, in the lower word).
        void interleaveRow(const std::uint16_t* cb, const std::uint16_t* cr, std::uint16_t* to, int pairs)
        {
            int done = 0;
            for (; done + kBlock <= pairs; done += kBlock)
                for (int i = 0; i < kBlock; ++i)
                {
                    to[2 * (done + i)] = std::uint16_t(cb[done + i] << kShift);
                    to[2 * (done + i) + 1] = std::uint16_t(cr[done + i] << kShift);
                }
            for (; done < pairs; ++done)
            {
                to[2 * done] = std::uint16_t(cb[done] << kShift);
                to[2 * done + 1] = std::uint16_t(cr[done] << kShift);
            }
        }

        template <typename Sample>
        Sample* row(const GstVideoFrame& frame, int plane, int y)
        {
            return reinterpret_cast<Sample*>(static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane))
                                             + std::ptrdiff_t(y) * GST_VIDEO_FRAME_PLANE_STRIDE(&frame, plane));
        }

        void toP010(const GstVideoFrame& from, GstVideoFrame& to)
        {
            for (int y = 0; y < GST_VIDEO_FRAME_COMP_HEIGHT(&to, 0); ++y)
                moveRow(row<const std::uint16_t>(from, 0, y), row<std::uint16_t>(to, 0, y),
                        GST_VIDEO_FRAME_COMP_WIDTH(&to, 0));
            for (int y = 0; y < GST_VIDEO_FRAME_COMP_HEIGHT(&to, 1); ++y)
                interleaveRow(row<const std::uint16_t>(from, 1, y), row<const std::uint16_t>(from, 2, y),
                              row<std::uint16_t>(to, 1, y), GST_VIDEO_FRAME_COMP_WIDTH(&to, 1));
        }

        // What one decoder's source pad hands on, touched only by the streaming thread that pushes
        // its pictures and the events and queries that go with them.
        struct Conversion
        {
            bool active = false;
            GstVideoInfo from {};
            GstVideoInfo to {};
            // Pictures of the P010 layout, reused as the sink lets them go.
            GstBufferPool* pool = nullptr;

            ~Conversion() { dropPool(); }

            void dropPool()
            {
                if (!pool)
                    return;
                gst_buffer_pool_set_active(pool, FALSE);
                gst_object_unref(pool);
                pool = nullptr;
            }

            // The P010 caps of these planar ones, ready to convert to them; nothing for caps of
            // any other layout, which pass as they are.
            GstCaps* start(GstCaps* caps)
            {
                active = false;
                GstVideoInfo info;
                if (!gst_video_info_from_caps(&info, caps)
                    || GST_VIDEO_INFO_FORMAT(&info) != GST_VIDEO_FORMAT_I420_10LE)
                    return nullptr;
                GstCaps* p010 = gst_caps_copy(caps);
                gst_caps_set_simple(p010, "format", G_TYPE_STRING, "P010_10LE", nullptr);
                GstVideoInfo out;
                if (!gst_video_info_from_caps(&out, p010) || !makePool(p010, out))
                {
                    gst_caps_unref(p010);
                    return nullptr;
                }
                from = info;
                to = out;
                active = true;
                return p010;
            }

            bool makePool(GstCaps* caps, const GstVideoInfo& info)
            {
                dropPool();
                pool = gst_buffer_pool_new();
                GstStructure* config = gst_buffer_pool_get_config(pool);
                gst_buffer_pool_config_set_params(config, caps, guint(GST_VIDEO_INFO_SIZE(&info)), 0, 0);
                if (!gst_buffer_pool_set_config(pool, config) || !gst_buffer_pool_set_active(pool, TRUE))
                {
                    dropPool();
                    return false;
                }
                return true;
            }

            // The same picture in P010, with the input's times and flags; nothing if either could
            // not be mapped.
            GstBuffer* convert(GstBuffer* input)
            {
                GstVideoFrame in;
                if (!gst_video_frame_map(&in, &from, input, GST_MAP_READ))
                    return nullptr;
                GstBuffer* output = nullptr;
                GstVideoFrame out;
                const bool mapped = gst_buffer_pool_acquire_buffer(pool, &output, nullptr) == GST_FLOW_OK
                    && gst_video_frame_map(&out, &to, output, GST_MAP_WRITE);
                if (mapped)
                {
                    toP010(in, out);
                    gst_video_frame_unmap(&out);
                    // Not the metas: the input's video meta describes its own planes.
                    gst_buffer_copy_into(output, input,
                                         GstBufferCopyFlags(GST_BUFFER_COPY_FLAGS | GST_BUFFER_COPY_TIMESTAMPS), 0, -1);
                }
                else if (output)
                {
                    gst_buffer_unref(output);
                    output = nullptr;
                }
                gst_video_frame_unmap(&in);
                return output;
            }
        };

        GstPadProbeReturn handOn(GstPad*, GstPadProbeInfo* info, gpointer data)
        {
            auto* conversion = static_cast<Conversion*>(data);
            if (info->type & GST_PAD_PROBE_TYPE_BUFFER)
            {
                if (!conversion->active)
                    return GST_PAD_PROBE_OK;
                GstBuffer* input = GST_PAD_PROBE_INFO_BUFFER(info);
                GstBuffer* output = conversion->convert(input);
                gst_buffer_unref(input);
                if (!output)
                {
                    // A picture in the planar layout under P010 caps would be drawn as noise.
                    qWarning() << "A 10-bit picture could not be converted and is left out";
                    GST_PAD_PROBE_INFO_DATA(info) = nullptr;
                    return GST_PAD_PROBE_DROP;
                }
                GST_PAD_PROBE_INFO_DATA(info) = output;
                return GST_PAD_PROBE_OK;
            }
            if (info->type & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM)
            {
                GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
                if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
                    return GST_PAD_PROBE_OK;
                GstCaps* caps = nullptr;
                gst_event_parse_caps(event, &caps);
                if (GstCaps* p010 = conversion->start(caps))
                {
                    GstEvent* replaced = gst_event_new_caps(p010);
                    gst_event_set_seqnum(replaced, gst_event_get_seqnum(event));
                    gst_caps_unref(p010);
                    gst_event_unref(event);
                    GST_PAD_PROBE_INFO_DATA(info) = replaced;
                }
                return GST_PAD_PROBE_OK;
            }
            // The decoder asks how to allocate its planar pictures, which go no further than this
            // pad: it keeps its own buffers, with the video meta that tells their planes' strides,
            // and needs no copy into a layout that downstream could read without one.
            GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
            if (GST_QUERY_TYPE(query) != GST_QUERY_ALLOCATION || !conversion->active)
                return GST_PAD_PROBE_OK;
            GstCaps* caps = nullptr;
            gst_query_parse_allocation(query, &caps, nullptr);
            GstVideoInfo asked;
            if (!caps || !gst_video_info_from_caps(&asked, caps)
                || GST_VIDEO_INFO_FORMAT(&asked) != GST_VIDEO_FORMAT_I420_10LE)
                return GST_PAD_PROBE_OK;
            gst_query_add_allocation_meta(query, GST_VIDEO_META_API_TYPE, nullptr);
            return GST_PAD_PROBE_HANDLED;
        }
    }

    void handOnAsP010(GstElement* decoder)
    {
        GstPad* source = gst_element_get_static_pad(decoder, "src");
        if (!source)
            return;
        gst_pad_add_probe(source,
                          GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM
                                          | GST_PAD_PROBE_TYPE_QUERY_DOWNSTREAM),
                          handOn, new Conversion, [](gpointer data) { delete static_cast<Conversion*>(data); });
        gst_object_unref(source);
    }
}
