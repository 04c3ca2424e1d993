// Hover-preview latency on a real 1080p H.264 clip. Makes a clip of ZELVAR_BENCH_SECONDS seconds
// (default 180, or the first argument) with ffmpeg in a temporary folder, as a camera records
// it (25 frames per second, a key frame every 2 s, no B-frames), or takes the file given as the
// second argument. Then asks a new thumbnail controller for one preview while its worker still
// opens the clip, and for 50 more at positions spread over the clip, in a shuffled order so that
// no request profits from the one before, one at a time as a resting pointer does. It prints the
// latency from request to frame on the GUI thread (p50, p95, worst), how far the frames lie from
// the requested times, and the process's memory before the preview worker exists, after its
// first frame and after the 50. Then, five times, the pointer leaves the bars (the preview
// hidden), rests elsewhere for 3.5 s, and one more preview is asked for: the latency of a preview
// after the worker let its player go (the file opened again), and the memory after the last leave.
// Every request must be answered, once, with the frame at its own time (within one frame):
// a request without a frame, or a frame of another time, fails the run (exit code 1).
// With --busy-loops N, N busy loops on each core the benchmark may use run while it measures: the
// previews of a machine that something else keeps busy (goal with one per core on four cores: p50
// at most 100 ms). The load average is printed with the figures.
// Goal: p50 under 100 ms, p95 under 250 ms; a preview after the pointer left, under 250 ms.
// ./bench/bench_thumbnails [--busy-loops N] [seconds] [clip]

#include "MachineLoad.h"

#include <ResidentMemory.h>
#include <platform/HeapArenas.h>
#include <player/DecoderPolicy.h>
#include <player/ThumbnailController.h>

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
    constexpr int kRequests = 50;
    constexpr int kReturns = 5;
    // Longer than the worker waits after the pointer left before it lets its player go.
    constexpr int kLeftMs = 3500;
    constexpr int kFrameTimeoutMs = 10000;
    constexpr double kFps = 25;
    constexpr qint64 kFrameMs = 40;

    bool makeClip(const QString& path, int seconds)
    {
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ffmpeg.start("ffmpeg",
                     { "-nostdin",
                       "-hide_banner",
                       "-loglevel",
                       "error",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       QString("testsrc2=size=1920x1080:rate=%1:duration=%2").arg(kFps).arg(seconds),
                       "-c:v",
                       "libx264",
                       "-preset",
                       "ultrafast",
                       "-g",
                       "50",
                       "-bf",
                       "0",
                       "-pix_fmt",
                       "yuv420p",
                       "-threads",
                       "3",
                       path });
        return ffmpeg.waitForFinished(-1) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    }

    // The time from the request to the first frame that reaches the GUI thread after it, or -1
    // when none comes.
    double requestFrame(Vestiq::ThumbnailController& controller, qint64 position)
    {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
        QObject::connect(&controller, &Vestiq::ThumbnailController::previewChanged, &loop, [&loop] { loop.exit(0); });
        QElapsedTimer clock;
        clock.start();
        timeout.start(kFrameTimeoutMs);
        controller.showThumbnail(position);
        if (loop.exec() != 0)
            return -1;
        return clock.nsecsElapsed() / 1e6;
    }

    // Prints why a request failed; false when it did.
    bool answered(const Vestiq::ThumbnailController& controller, qint64 position, double latency)
    {
        if (latency < 0)
        {
            std::fprintf(stderr, "FAIL: no frame for %lld ms\n", static_cast<long long>(position));
            return false;
        }
        if (std::abs(controller.previewMediaTs() - position) > kFrameMs)
        {
            std::fprintf(stderr, "FAIL: the frame of %lld ms answered the request for %lld ms\n",
                         static_cast<long long>(controller.previewMediaTs()), static_cast<long long>(position));
            return false;
        }
        return true;
    }

    double percentile(std::vector<double> values, double fraction)
    {
        std::sort(values.begin(), values.end());
        const auto index = static_cast<std::size_t>(std::ceil(fraction * double(values.size()))) - 1;
        return values[std::min(index, values.size() - 1)];
    }
}

int main(int argc, char* argv[])
{
    // The player's back end and a platform without a display, as in the tests.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As start-up sets up the heaps and the preview player's decoder.
    Vestiq::Platform::shareHeapArenas();
    QGuiApplication application(argc, argv);
    Vestiq::DecoderPolicy::install();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({ "busy-loops", "busy loops per core while measuring", "N", "0" });
    parser.addPositionalArgument("seconds", "the clip's length to make (default 180)", "[seconds]");
    parser.addPositionalArgument("clip", "a clip of that length to take instead", "[clip]");
    parser.process(application);
    const QStringList arguments = parser.positionalArguments();
    const int seconds = !arguments.isEmpty() ? arguments.at(0).toInt()
        : qEnvironmentVariableIntValue("ZELVAR_BENCH_SECONDS") > 0
        ? qEnvironmentVariableIntValue("ZELVAR_BENCH_SECONDS")
        : 180;
    QTemporaryDir dir;
    const QString clip = arguments.size() > 1 ? arguments.at(1) : dir.filePath("clip-1080p.mp4");
    if (arguments.size() <= 1)
    {
        std::printf("making a %d s 1920x1080 H.264 clip (25 fps, key frame every 2 s, no B-frames)...\n", seconds);
        std::fflush(stdout);
        if (!makeClip(clip, seconds))
        {
            std::fprintf(stderr, "ffmpeg could not make the clip\n");
            return 1;
        }
    }
    const qint64 durationMs = qint64(seconds) * 1000;

    std::vector<qint64> positions;
    for (int i = 0; i < kRequests; ++i)
        positions.push_back(qint64((i + 0.5) * double(durationMs) / kRequests));
    std::shuffle(positions.begin(), positions.end(), std::mt19937(20240315));

    const int busyLoops = parser.value("busy-loops").toInt();
    const Bench::BusyLoops busy(busyLoops);
    if (busy.threads() > 0)
        std::printf("%d busy loops on each of %d cores\n", busyLoops, busy.cores());
    const double memoryBefore = double(residentKiB()) / 1024;
    Vestiq::ThumbnailController controller("thumbnail");
    controller.setVideoFile(TavroParser::OpenVideoFile::open(clip));

    // Asked for once, while the worker's player still opens the file; not the clip's first frame,
    // which the player would show anyway.
    const qint64 firstPosition = qint64(0.61 * double(durationMs));
    const double first = requestFrame(controller, firstPosition);
    if (!answered(controller, firstPosition, first))
        return 1;
    std::printf("first frame, asked for while the preview player opens the clip: %.0f ms\n", first);
    const double memoryFirst = double(residentKiB()) / 1024;

    std::vector<double> latencies;
    qint64 worstOffset = 0;
    QSize frameSize;
    for (qint64 position : positions)
    {
        const double latency = requestFrame(controller, position);
        if (!answered(controller, position, latency))
            return 1;
        latencies.push_back(latency);
        worstOffset = std::max(worstOffset, std::abs(controller.previewMediaTs() - position));
        frameSize = controller.requestImage({}, nullptr, {}).size();
    }
    const double memoryAfter = double(residentKiB()) / 1024;

    // The pointer leaves the bars, rests elsewhere and comes back.
    std::vector<double> afterLeaving;
    double memoryLeft = 0;
    for (int i = 0; i < kReturns; ++i)
    {
        controller.resetSource();
        QEventLoop resting;
        QTimer::singleShot(kLeftMs, &resting, &QEventLoop::quit);
        resting.exec();
        memoryLeft = double(residentKiB()) / 1024;
        const qint64 position = positions[std::size_t(i) % positions.size()];
        const double latency = requestFrame(controller, position);
        if (!answered(controller, position, latency))
            return 1;
        afterLeaving.push_back(latency);
    }

    std::printf("%d previews at spread positions of a %d s clip: p50 %.1f ms, p95 %.1f ms, worst %.1f ms "
                "(goal: p50 < 100 ms, p95 < 250 ms)\n",
                kRequests, seconds, percentile(latencies, 0.5), percentile(latencies, 0.95),
                *std::max_element(latencies.begin(), latencies.end()));
    std::printf("%d previews each %d ms after the pointer left the bars: p50 %.1f ms, worst %.1f ms (goal: under "
                "250 ms)\n",
                kReturns, kLeftMs, percentile(afterLeaving, 0.5),
                *std::max_element(afterLeaving.begin(), afterLeaving.end()));
    std::printf("frames of %dx%d, at most %lld ms from the requested media time\n", frameSize.width(),
                frameSize.height(), static_cast<long long>(worstOffset));
    std::printf("resident memory: %.0f MiB before the preview worker, %.0f MiB after its first frame, "
                "%.0f MiB after the %d previews (the worker: +%.0f MiB), %.0f MiB %d ms after the pointer left\n",
                memoryBefore, memoryFirst, memoryAfter, kRequests, memoryAfter - memoryBefore, memoryLeft, kLeftMs);
    std::printf("%d busy loops per core; load average %.2f\n", busyLoops, Bench::loadAverage());
    return 0;
}
