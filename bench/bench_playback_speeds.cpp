// Frames shown per second at the speeds 1, 2, 4 and 8 of the bottom bar, with the decoders' thread
// policy that start-up installs and without it (each decoder then takes a thread per core, as Qt
// leaves it), on a 1080p H.264 export and a 4K H.265 export with sound made by the fixture builder.
// Each measuring process opens an export through the player facade as the player page does
// (outputs attached once the file is valid), and for each speed plays it from its start at that
// speed, counting the frames that reach the video sink over 4 s after a second of warm-up. Rounds
// alternate between the policy on and off. Goal: at each speed no fewer frames with the policy.
// Runs offscreen. At 16 and 32 no decoder keeps up with 25 fps exports on this machine.
// bench_playback_speeds [--rounds N] [--h264 FILE] [--h265 FILE]

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"
#include "ProcessStart.h"

#include <player/DecoderPolicy.h>
#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QCommandLineParser>
#include <QVideoSink>

#include <array>
#include <cstdio>
#include <map>
#include <vector>

namespace
{
    constexpr std::array kSpeeds { 1.0, 2.0, 4.0, 8.0 };
    constexpr int kWarmUpMs = 1000;
    constexpr int kCountMs = 4000;
    // Long enough for the fastest speed's warm-up and count.
    constexpr int kExportSeconds = 48;
    constexpr int kProcessTimeoutMs = 120000;

    using Vestiq::PlayerController;

    void rest(int ms)
    {
        Bench::waitFor([] { return false; }, ms);
    }

    // One process: opens the file and prints, for each speed, "speed frames-per-second".
    int measure(const QString& path)
    {
        QVideoSink sink;
        QAudioOutput audio;
        PlayerController controller;
        qint64 frames = 0;
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&frames](const QVideoFrame& frame) {
            if (frame.isValid())
                ++frames;
        });
        QObject::connect(&controller, &PlayerController::sourceStatusChanged, &controller,
                         [&](Vestiq::SourceStatusClass::SourceStatus status) {
                             if (status == Vestiq::SourceStatusClass::Valid)
                                 controller.setOutputs(&sink, &audio);
                         });
        controller.changeSource(QUrl::fromLocalFile(path));
        if (!Bench::waitFor([&frames] { return frames > 0; }))
        {
            std::fprintf(stderr, "no first frame\n");
            return 1;
        }
        for (const double speed : kSpeeds)
        {
            controller.advancePosition(-kExportSeconds);
            controller.setPlaybackSpeed(speed);
            if (!controller.playing())
                controller.togglePlay();
            rest(kWarmUpMs);
            const qint64 before = frames;
            rest(kCountMs);
            std::printf("%g %.1f\n", speed, double(frames - before) * 1000 / kCountMs);
            std::fflush(stdout);
            controller.togglePlay();
        }
        return 0;
    }

    // Runs one measuring process; frames per second by speed, or none when it failed.
    std::map<double, double> measureInChild(const QString& path, bool policy)
    {
        std::map<double, double> fps;
        for (const QList<QByteArray>& fields :
             Bench::measuringProcessLines({ "--measure", policy ? "on" : "off", "--file", path }, kProcessTimeoutMs))
            if (fields.size() == 2)
                fps[fields[0].toDouble()] = fields[1].toDouble();
        return fps;
    }

    // Tenths of frames per second, so that the medians stay exact.
    qint64 tenths(double fps) { return qRound64(fps * 10); }
}

int main(int argc, char* argv[])
{
    const QTemporaryDir home;
    const auto application = Bench::startFacadeBench(argc, argv, home);

    QCommandLineParser options;
    options.addOption({ "rounds", "rounds (default 3)", "N", "3" });
    options.addOption({ "h264", "a signed 1080p H.264 export to use instead of writing one", "FILE" });
    options.addOption({ "h265", "a signed 4K H.265 export to use instead of writing one", "FILE" });
    options.addOption({ "measure", "measure in this process, the thread policy on or off", "on|off" });
    options.addOption({ "file", "the export a measuring process plays", "FILE" });
    options.process(*application);

    if (options.isSet("measure"))
    {
        if (options.value("measure") == "on")
            Vestiq::DecoderPolicy::install();
        return measure(options.value("file"));
    }

    const QTemporaryDir folder;
    struct Export
    {
        const char* name;
        QString path;
        // Frames per second (in tenths) by policy and speed, over the rounds.
        std::map<bool, std::map<double, std::vector<qint64>>> fps;
    };
    Export exports[] = { { "1080p H.264", options.value("h264"), {} }, { "4K H.265", options.value("h265"), {} } };
    const char* const codecs[] = { "h264", "h265" };
    const char* const sizes[] = { "1920x1080", "3840x2160" };
    for (std::size_t i = 0; i < std::size(exports); ++i)
        if (exports[i].path.isEmpty())
        {
            std::printf("writing a %d s %s export with sound\n", kExportSeconds, exports[i].name);
            std::fflush(stdout);
            exports[i].path =
                Bench::makeSignedClipExport(folder.path(), codecs[i], codecs[i], sizes[i], kExportSeconds);
            if (exports[i].path.isEmpty())
                return 1;
        }

    for (int round = 0; round < options.value("rounds").toInt(); ++round)
        for (Export& video : exports)
            // Policy first in one round, last in the next: neither always meets the machine as
            // the other left it.
            for (const bool policy : { round % 2 == 0, round % 2 != 0 })
            {
                const std::map<double, double> fps = measureInChild(video.path, policy);
                if (fps.size() != kSpeeds.size())
                {
                    std::fprintf(stderr, "a measuring process failed on %s\n", video.name);
                    return 1;
                }
                std::printf("round %d, %s, policy %s, frames/s at", round, video.name, policy ? "on " : "off");
                for (const auto& [speed, value] : fps)
                {
                    std::printf(" %gx %.1f", speed, value);
                    video.fps[policy][speed].push_back(tenths(value));
                }
                std::printf("; load average %.2f\n", Bench::loadAverage());
                std::fflush(stdout);
            }

    for (Export& video : exports)
    {
        std::printf("%s, median frames/s (policy off -> on):", video.name);
        for (const double speed : kSpeeds)
            std::printf(" %gx %.1f -> %.1f", speed, double(Bench::median(video.fps[false][speed])) / 10,
                        double(Bench::median(video.fps[true][speed])) / 10);
        std::printf(" (goal: no fewer with the policy)\n");
    }
    std::printf("load average %.2f\n", Bench::loadAverage());
    return 0;
}
