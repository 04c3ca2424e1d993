#pragma once

#include <gst/gst.h>

// Qt 6.4's GStreamer video sink takes one 10-bit layout, P010 (a luma plane and one of interleaved
// chroma pairs, each sample in the top bits of its word), while libav decodes 10-bit 4:2:0 streams
// into three planes of samples in the low bits (I420_10LE). Left to Qt's video output, its
// videoconvert turns one into the other on the video queue's thread through GStreamer's general
// converter: unpacking every row to 16-bit AYUV, dithering it back to 10 bits (which moves about
// half of the luma samples by one step from what the stream holds) and packing it again.
namespace Vestiq::TenBitPictures
{
    // From now on, the decoder's planar 10-bit 4:2:0 pictures leave it as P010 with the same
    // samples, moved and interleaved on the decoder's own thread as they are pushed; the
    // conversion after the queue then passes them on untouched. Other pictures pass as they are.
    // Any thread; the decoder not yet playing.
    void handOnAsP010(GstElement* decoder);
}
