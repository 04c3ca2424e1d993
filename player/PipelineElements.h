#pragma once

#include <gst/gst.h>

#include <vector>

// Walks of a GStreamer pipeline that streaming threads may change meanwhile: an iterator that
// sees the bin change starts over, so that nothing is taken twice or missed.
namespace Vestiq::PipelineElements
{
    // Every element of the bin at any depth that the predicate accepts, each with a reference of
    // its own.
    template <typename Accepts>
    std::vector<GstElement*> elementsOf(GstBin* bin, Accepts accepts)
    {
        std::vector<GstElement*> found;
        GstIterator* const elements = gst_bin_iterate_recurse(bin);
        GValue item = G_VALUE_INIT;
        for (;;)
        {
            const GstIteratorResult result = gst_iterator_next(elements, &item);
            if (result == GST_ITERATOR_RESYNC)
            {
                for (GstElement* element : found)
                    gst_object_unref(element);
                found.clear();
                gst_iterator_resync(elements);
                continue;
            }
            if (result != GST_ITERATOR_OK)
                break;
            auto* const element = GST_ELEMENT(g_value_get_object(&item));
            if (accepts(element))
                found.push_back(GST_ELEMENT(gst_object_ref(element)));
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(elements);
        return found;
    }

    // Calls `each` with each pad that `pads` iterates, then frees the iterator.
    template <typename Each>
    void forEachPad(GstIterator* pads, Each each)
    {
        GValue item = G_VALUE_INIT;
        while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK)
        {
            each(GST_PAD(g_value_get_object(&item)));
            g_value_reset(&item);
        }
        g_value_unset(&item);
        gst_iterator_free(pads);
    }
}
