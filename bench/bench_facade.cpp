// Open to first frame through the player facade against a bare QMediaPlayer on the same large
// signed export, in the same run, rounds alternating between the two. The facade verifies the
// file while it plays: the first frame must come before the verdict, and the facade's time to the
// first frame must stay within 10% of the bare player's.
// Both open the file as the player page does: the source is set, and once it has loaded the video
// and audio outputs are attached and the first frame is asked for.
// bench_facade [--folder DIR] [--rounds N] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"

#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoSink>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
    using Vestiq::PlayerController;

    struct Outputs
    {
        QVideoSink sink;
        QAudioOutput audio;
    };

    qint64 bareFirstFrame(const QUrl& url)
    {
        Outputs outputs;
        QMediaPlayer player;
        QElapsedTimer timer;
        qint64 frameAt = -1;
        QObject::connect(&outputs.sink, &QVideoSink::videoFrameChanged, &outputs.sink, [&](const QVideoFrame& frame) {
            if (frameAt < 0 && frame.isValid())
                frameAt = timer.elapsed();
        });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player, [&](QMediaPlayer::MediaStatus status) {
            if (status != QMediaPlayer::LoadedMedia || player.videoSink())
                return;
            player.setVideoSink(&outputs.sink);
            player.setAudioOutput(&outputs.audio);
            player.pause();
        });
        timer.start();
        player.setSource(url);
        const bool shown = Bench::waitFor([&] { return frameAt >= 0; });
        player.stop();
        player.setVideoSink(nullptr);
        player.setAudioOutput(nullptr);
        return shown ? frameAt : -1;
    }

    struct FacadeTimes
    {
        qint64 firstFrame = -1;
        qint64 verdict = -1;
    };

    FacadeTimes facadeFirstFrame(const QUrl& url)
    {
        Outputs outputs;
        FacadeTimes times;
        QElapsedTimer timer;
        auto controller = std::make_unique<PlayerController>();
        QObject::connect(&outputs.sink, &QVideoSink::videoFrameChanged, &outputs.sink, [&](const QVideoFrame& frame) {
            if (times.firstFrame < 0 && frame.isValid())
                times.firstFrame = timer.elapsed();
        });
        QObject::connect(controller.get(), &PlayerController::sourceStatusChanged, controller.get(),
                         [&](Vestiq::SourceStatusClass::SourceStatus status) {
                             if (status == Vestiq::SourceStatusClass::Valid)
                                 controller->setOutputs(&outputs.sink, &outputs.audio);
                         });
        QObject::connect(controller.get(), &PlayerController::verificationStatusChanged, controller.get(),
                         [&](Vestiq::VerificationStatusClass::VerificationStatus status) {
                             if (status == Vestiq::VerificationStatusClass::Verified)
                                 times.verdict = timer.elapsed();
                         });
        timer.start();
        controller->changeSource(url);
        if (!Bench::waitFor([&] { return times.firstFrame >= 0 && times.verdict >= 0; }))
            return {};
        return times;
    }
}

int main(int argc, char* argv[])
{
    const QTemporaryDir home;
    const auto application = Bench::startFacadeBench(argc, argv, home);

    QCommandLineParser options;
    Bench::addExportOptions(options, "2048");
    options.addOption({ "rounds", "rounds (default 7)", "N", "7" });
    options.process(*application);

    const QTemporaryDir dir(Bench::exportFolderTemplate(options));
    const QString path = Bench::exportFromOptions(options, dir, "2048");
    if (path.isEmpty())
        return 1;
    const QUrl url = QUrl::fromLocalFile(path);

    // Once each to warm the file's head, the decoder and the plugins.
    bareFirstFrame(url);
    facadeFirstFrame(url);

    std::vector<qint64> bare, facade, verdicts;
    bool framesFirst = true;
    for (int round = 0; round < options.value("rounds").toInt(); ++round)
    {
        const qint64 bareMs = bareFirstFrame(url);
        const FacadeTimes facadeMs = facadeFirstFrame(url);
        if (bareMs < 0 || facadeMs.firstFrame < 0)
        {
            std::fprintf(stderr, "no first frame or no verdict\n");
            return 1;
        }
        bare.push_back(bareMs);
        facade.push_back(facadeMs.firstFrame);
        verdicts.push_back(facadeMs.verdict);
        framesFirst = framesFirst && facadeMs.firstFrame < facadeMs.verdict;
    }
    std::printf("bare QMediaPlayer, open to first frame ms: %s\n", qPrintable(Bench::joined(bare)));
    std::printf("facade, open to first frame ms:            %s\n", qPrintable(Bench::joined(facade)));
    std::printf("facade, open to verdict ms:                %s\n", qPrintable(Bench::joined(verdicts)));
    std::printf("median: bare %lld ms, facade %lld ms, facade / bare = %.3f (goal <= 1.10); verdict %lld ms\n",
                Bench::median(bare), Bench::median(facade), double(Bench::median(facade)) / double(Bench::median(bare)),
                Bench::median(verdicts));
    std::printf("first frame before the verdict in every round: %s\n", framesFirst ? "yes" : "no");
    return 0;
}
