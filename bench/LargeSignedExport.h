#pragma once

// A large signed export that plays: a 1080p clip made by ffmpeg, repeated by ffmpeg (stream
// copy) until it holds the size asked for, then signed by the project's fixture
// builder (make_signed_export) in a process of its own, so that the builder's in-memory copies
// never count towards the benchmark's memory.

#include <QString>
#include <QtGlobal>

namespace Bench
{
    // The picture of a large export: a camera's 8-bit 4:2:0 H.264 at 16 Mbit/s from a minute of
    // noisy pattern, the movie box first, as a camera exports it; lossless H.264 of a 4 s clean
    // pattern, untagged (far more seconds of picture per byte); or HEVC Main 10 of high quality in
    // BT.709 video range, as cameras record it (10-bit frames reach the player).
    enum class Stream
    {
        CameraH264,
        LosslessH264,
        TenBitHevc,
    };

    // Writes "signed-<MiB>.mp4" (or "signed-camera-<MiB>.mp4", "signed-hevc10-<MiB>.mp4") of at
    // least `mib` MiB into the folder and returns its path; an empty text when a tool failed (its
    // message went to stderr).
    QString makeLargeSignedExport(const QString& folder, qint64 mib, Stream stream = Stream::LosslessH264);

    // Writes "signed-day-<fragments>.mp4": a day of a small 25 fps clip, cut into that many
    // recorded fragments with a reference time every second, as a camera exports a whole day.
    QString makeDayLongSignedExport(const QString& folder, int fragments);

    // Writes "signed-per-ms-<milliseconds>.mp4": a small clip signed with a reference time every
    // millisecond over that many milliseconds of recording, as many top-level boxes.
    QString makeMillisecondReferenceExport(const QString& folder, qint64 milliseconds);

    // Writes "signed-<name>.mp4": a clip of ffmpeg's test pattern made as the tests' media fixtures
    // are (25 fps, a key frame a second, no B-frames; `codec` h264 or h265, `size` as WxH, with
    // sound), signed by the fixture builder: an export as a camera writes it.
    QString makeSignedClipExport(const QString& folder, const QString& name, const QString& codec, const QString& size,
                                 int seconds);

    // Drops the file from the page cache, so that the next read comes from the disk.
    bool dropFromPageCache(const QString& path);

    constexpr qint64 kMiB = 1 << 20;
}
