/*
 * Builds the signed MP4 files that benchmarks read, by running ffmpeg, a clip script and the
 * fixture builder as child processes. Large and day-long exports start from a short seed clip,
 * which loopAndSign() repeats by stream copy and then signs; the other two sign a clip without
 * repeating it. Seeds stay in the folder and serve later calls, while the intermediate movies are
 * removed once signed. An empty string as the result means that a step failed, with the reason on
 * standard error. dropFromPageCache() stands apart and prepares a file for a read from disk.
 */
#include "LargeSignedExport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#ifndef ZELVAR_MAKE_SIGNED_EXPORT
#error "ZELVAR_MAKE_SIGNED_EXPORT must name the fixture builder's program"
#endif
#ifndef ZELVAR_MAKE_CLIP
#error "ZELVAR_MAKE_CLIP must name the media fixtures' clip script"
#endif

namespace Bench
{
    namespace
    {
        // Must divide a day evenly, or the day-long export comes out short: 86400 / 4 gives 21600
        // plays. After a change, seeds already in a folder keep their old length, because
        // makeSeed() does not make them again.
        constexpr int kSeedSeconds = 4;
        // A minute of camera picture, repeated: the decoder meets new pictures for a minute.
        constexpr int kCameraSeedSeconds = 60;
        constexpr int kDaySeconds = 24 * 60 * 60;

        // Waits without a time limit, so a child that hangs holds up the caller. A program that
        // cannot be started also counts as failed, since waitForFinished() then returns false. The
        // child's standard output is dropped to keep it from mixing with this program's own, while
        // its errors are passed on.
        bool run(const QString& program, const QStringList& arguments)
        {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(program, arguments);
            if (process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
                return true;
            std::fprintf(stderr, "%s failed\n", qPrintable(program));
            return false;
        }

        // A clip of ffmpeg's test pattern, encoded as the options after the input say.
        bool makeSeed(const QString& seed, const QString& size, const QStringList& encoding, int seconds = kSeedSeconds)
        {
            // Existence is the only test: a seed is reused whatever size, encoding or length is
            // asked for now. Each kind of seed therefore needs a file name of its own, and changed
            // options take effect only after the old file is deleted.
            return QFile::exists(seed)
                || run("ffmpeg",
                       QStringList { "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                                     QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(size).arg(seconds) }
                           + encoding + QStringList { seed });
        }

        // H.264, lossless or small, without B-frames.
        QStringList h264(const QStringList& quality)
        {
            // At the seed's 25 frames a second, "-g 25" puts a key frame at least once a second.
            return QStringList { "-c:v", "libx264", "-preset", "ultrafast" } + quality
                + QStringList { "-bf", "0", "-g", "25", "-pix_fmt", "yuv420p" };
        }

        // The small clip of the exports of many fragments.
        QString makeSmallSeed(const QDir& dir)
        {
            const QString seed = dir.filePath("seed-small.mp4");
            return makeSeed(seed, "320x240", h264({ "-crf", "40" })) ? seed : QString();
        }

        // A camera's stream: the pattern under fresh noise in every frame, which no encoder can
        // predict, so that H.264 at 16 Mbit/s holds as few seconds of picture per byte as a
        // camera's export does (a clean pattern would fill its bytes with far more seconds).
        const QStringList kCameraH264 = QStringList { "-vf", "noise=alls=16:allf=t" }
            + h264({ "-b:v", "16M", "-minrate", "16M", "-maxrate", "16M", "-bufsize", "16M" });

        // HEVC Main 10 of high quality, without B-frames, tagged BT.709 video range.
        const QStringList kTenBitHevc { "-vf",
                                        "scale=out_color_matrix=bt709:out_range=limited,format=yuv420p10le",
                                        "-c:v",
                                        "libx265",
                                        "-preset",
                                        "ultrafast",
                                        "-x265-params",
                                        "bframes=0:keyint=25:crf=8:log-level=error",
                                        "-tag:v",
                                        "hvc1",
                                        "-colorspace",
                                        "bt709",
                                        "-color_primaries",
                                        "bt709",
                                        "-color_trc",
                                        "bt709",
                                        "-color_range",
                                        "tv" };

        // The seed repeated by stream copy, signed into the export; the repeated movie goes.
        // With `moovFirst`, the movie box before the media data, as a camera exports it.
        QString loopAndSign(const QDir& dir, const QString& seed, qint64 repeats, const QString& name,
                            const QStringList& signOptions, bool moovFirst = false)
        {
            const QString movie = dir.filePath("movie-" + name);
            const QString signedExport = dir.filePath("signed-" + name);
            const QStringList layout = moovFirst ? QStringList { "-movflags", "+faststart" } : QStringList();
            // "-stream_loop" counts the extra plays after the first: 4 repeats pass 3, and 1
            // passes 0, which copies the seed once. The signing runs only when the copy succeeded.
            if (!run("ffmpeg",
                     QStringList { "-nostdin", "-loglevel", "error", "-y", "-stream_loop", QString::number(repeats - 1),
                                   "-i", seed, "-c", "copy" }
                         + layout + QStringList { movie })
                || !run(ZELVAR_MAKE_SIGNED_EXPORT, QStringList { movie, signedExport } + signOptions))
                return {};
            // The movie is about as large as the export, so keeping both would double the disk
            // space taken.
            QFile::remove(movie);
            return signedExport;
        }
    }

    QString makeLargeSignedExport(const QString& folder, qint64 mib, Stream stream)
    {
        const QDir dir(folder);
        struct Kind
        {
            const char* prefix;
            QStringList encoding;
            int seconds;
        };
        // The prefix goes into the names of both the seed and the export, which keeps the streams
        // apart when they share a folder. Without it makeSeed() would take one stream's clip for
        // another's.
        const Kind kind = stream == Stream::TenBitHevc ? Kind { "hevc10-", kTenBitHevc, kSeedSeconds }
            : stream == Stream::CameraH264             ? Kind { "camera-", kCameraH264, kCameraSeedSeconds }
                                                       : Kind { "", h264({ "-qp", "0" }), kSeedSeconds };
        const QString seed = dir.filePath(QStringLiteral("seed-%1clip.mp4").arg(kind.prefix));
        if (!makeSeed(seed, "1920x1080", kind.encoding, kind.seconds))
            return {};
        const qint64 seedBytes = QFile(seed).size();
        // Rounds up, so that the repeated seeds reach at least the size asked for: 100 MiB from a
        // 30 MiB seed takes 4 repeats, 120 MiB in all. An empty or unreadable seed gives 1 rather
        // than a division by zero.
        const qint64 repeats = seedBytes > 0 ? (mib * kMiB + seedBytes - 1) / seedBytes : 1;
        return loopAndSign(dir, seed, repeats, QStringLiteral("%1%2.mp4").arg(kind.prefix).arg(mib), {},
                           stream == Stream::CameraH264);
    }

    QString makeDayLongSignedExport(const QString& folder, int fragments)
    {
        const QDir dir(folder);
        const QString seed = makeSmallSeed(dir);
        if (seed.isEmpty())
            return {};
        // The fragment count goes to the fixture builder and into the file name, so exports with
        // different counts can lie side by side over the same 21600 plays of the seed.
        return loopAndSign(dir, seed, kDaySeconds / kSeedSeconds, QStringLiteral("day-%1.mp4").arg(fragments),
                           { "--fragments", QString::number(fragments) });
    }

    QString makeMillisecondReferenceExport(const QString& folder, qint64 milliseconds)
    {
        const QDir dir(folder);
        const QString seed = makeSmallSeed(dir);
        const QString signedExport = dir.filePath(QStringLiteral("signed-per-ms-%1.mp4").arg(milliseconds));
        // The seed is signed as it is, without loopAndSign(), and must not be removed afterwards:
        // the day-long exports use the same file. The check for an empty name comes first so that
        // the builder is not started without an input.
        if (seed.isEmpty()
            || !run(ZELVAR_MAKE_SIGNED_EXPORT,
                    { seed, signedExport, "--segment", QStringLiteral("1710496800000:0:%1").arg(milliseconds),
                      "--interval-ms", "1" }))
            return {};
        return signedExport;
    }

    QString makeSignedClipExport(const QString& folder, const QString& name, const QString& codec, const QString& size,
                                 int seconds)
    {
        const QDir dir(folder);
        const QString clip = dir.filePath("clip-" + name + ".mp4");
        const QString signedExport = dir.filePath("signed-" + name + ".mp4");
        // The script is handed to bash as an argument, so it needs no execute permission. Unlike a
        // seed, the clip is made anew on each call, and it is removed only after the signing
        // succeeded.
        if (!run("bash", { ZELVAR_MAKE_CLIP, codec, "audio", QString::number(seconds), clip, size })
            || !run(ZELVAR_MAKE_SIGNED_EXPORT, { clip, signedExport }))
            return {};
        QFile::remove(clip);
        return signedExport;
    }

    // Lets the next read of the file come from the disk rather than from memory. True means that
    // the kernel took the advice, not that every page is gone: pages that another process has
    // mapped can stay cached. In posix_fadvise() the length 0 means up to the end of the file, and
    // a failure is returned as an error number, not as -1.
    bool dropFromPageCache(const QString& path)
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        // Dirty pages stay cached: write them first.
        const bool dropped = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
        ::close(fd);
        return dropped;
    }
}
