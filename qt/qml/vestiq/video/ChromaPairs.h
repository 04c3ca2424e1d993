#pragma once

#include <player/VideoPlanes.h>

#include <QByteArray>

namespace Vestiq
{
    // The two chroma planes of a frame of three 8-bit planes as one plane of pairs, in their
    // stored order, rows packed, written into `pairs`: the picture is then drawn from two textures,
    // not three, which spared a software renderer (llvmpipe) about a fifth of its work at each
    // frame of 1080p. The pairs span the texels both planes hold. The plane returned reads `pairs`,
    // valid until it is written again; none, with no texel, when either plane is empty.
    VideoPlane chromaPairs(const VideoPlane& first, const VideoPlane& second, QByteArray& pairs);
}
