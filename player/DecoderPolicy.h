#pragma once

class QMediaPlayer;
class QObject;

// How many pictures the media players' video decoding holds. Qt 6.4 sets no property of the
// elements its GStreamer back end makes: libav's decoders then start one frame thread per core,
// each with pictures of its own (a paused 1080p player held 80 MiB more than with one thread),
// and the two queues of Qt's video output hold up to 10 MiB of decoded pictures each. GStreamer's
// own interface reaches each element as its bin adds it.
namespace Vestiq::DecoderPolicy
{
    // From now on, every media player made decodes its video with the threads it needs, the main
    // player as few as keep up with its stream at the fastest speed it shows in full (fewer than
    // one per core only where the stream says its codec, size and frame rate), a preview player
    // with two; and the queues of decoded pictures before the video sink hold one picture each,
    // in the main player up to the normal speed (their own bound faster).
    // Their decoders hand on planar 10-bit 4:2:0 pictures in the one 10-bit layout that Qt's video
    // sink takes (TenBitPictures.h). Sound is left as GStreamer decodes it.
    //
    // Start-up calls it once, before any media player exists; a program that measures the players
    // as the application runs them calls it too. Any thread; later calls do nothing.
    void install();

    // A media player for previews, which decodes one frame at a time. Made on the thread that
    // owns it, as any media player.
    QMediaPlayer* makePreviewPlayer(QObject* parent);
}
