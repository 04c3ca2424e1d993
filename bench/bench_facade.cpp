// Open to first frame through the player facade against a bare QMediaPlayer on the same signed
// export, in the same run, rounds alternating between the two, on a large export and on a
// day-long export of many fragments. The facade parses the file before the media player gets it
// and verifies it while it plays: the first frame must come before the verdict, and the facade's
// time to the first frame must stay within 10% of the bare player's.
// Both open the file as the player page does: the source is set, and once it has loaded the video
// and audio outputs are attached and the first frame is asked for.
// bench_facade [--folder DIR] [--rounds N] [--fragments N] [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"

#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoSink>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
    using Vestiq::PlayerController;

    constexpr int kWarmUpRounds = 3;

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

    double loadAverage()
    {
        double load = 0;
        return getloadavg(&load, 1) == 1 ? load : -1;
    }

    // Rounds of both openings on one file; false when a round saw no first frame or no verdict.
    bool measure(const QString& path, int rounds)
    {
        const QUrl url = QUrl::fromLocalFile(path);
        std::printf("\nfile: %s, %lld bytes\n", qPrintable(path), QFileInfo(path).size());

        // A few of each to warm the file's head, the decoder, the plugins and the process: the
        // first openings through the facade in a process are slower by up to half, and only for
        // some rounds.
        for (int round = 0; round < kWarmUpRounds; ++round)
        {
            bareFirstFrame(url);
            facadeFirstFrame(url);
        }

        std::vector<qint64> bare, facade, verdicts;
        bool framesFirst = true;
        for (int round = 0; round < rounds; ++round)
        {
            const qint64 bareMs = bareFirstFrame(url);
            const FacadeTimes facadeMs = facadeFirstFrame(url);
            if (bareMs < 0 || facadeMs.firstFrame < 0)
            {
                std::fprintf(stderr, "no first frame or no verdict\n");
                return false;
            }
            bare.push_back(bareMs);
            facade.push_back(facadeMs.firstFrame);
            verdicts.push_back(facadeMs.verdict);
            framesFirst = framesFirst && facadeMs.firstFrame < facadeMs.verdict;
        }
        std::printf("bare QMediaPlayer, open to first frame ms: %s\n", qPrintable(Bench::joined(bare)));
        std::printf("facade, open to first frame ms:            %s\n", qPrintable(Bench::joined(facade)));
        std::printf("facade, open to verdict ms:                %s\n", qPrintable(Bench::joined(verdicts)));
        const double bareMean = Bench::interquartileMean(bare);
        const double facadeMean = Bench::interquartileMean(facade);
        std::printf("median: bare %lld ms, facade %lld ms; verdict %lld ms; load average %.2f\n", Bench::median(bare),
                    Bench::median(facade), Bench::median(verdicts), loadAverage());
        std::printf("mean of the middle half: bare %.1f ms, facade %.1f ms, facade / bare = %.3f (goal <= 1.10)\n",
                    bareMean, facadeMean, facadeMean / bareMean);
        std::printf("first frame before the verdict in every round: %s\n", framesFirst ? "yes" : "no");
        return true;
    }
}

int main(int argc, char* argv[])
{
    const QTemporaryDir home;
    const auto application = Bench::startFacadeBench(argc, argv, home);

    QCommandLineParser options;
    options.addPositionalArgument("MiB", "size of the large export (default 2048)");
    options.addOption({ "folder", "where the exports are written", "DIR" });
    options.addOption({ "file", "a signed export to use instead of writing two", "FILE" });
    options.addOption({ "rounds", "rounds (default 15)", "N", "15" });
    options.addOption({ "fragments", "recorded fragments of the day-long export (default 1440)", "N", "1440" });
    options.process(*application);

    const QTemporaryDir dir(options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
    QStringList paths;
    if (options.isSet("file"))
        paths << options.value("file");
    else
    {
        const qint64 mib = options.positionalArguments().value(0, "2048").toLongLong();
        const int fragments = options.value("fragments").toInt();
        std::printf("writing a signed export of %lld MiB and a day-long one of %d fragments\n", mib, fragments);
        std::fflush(stdout);
        paths << (dir.isValid() ? Bench::makeLargeSignedExport(dir.path(), mib) : QString())
              << (dir.isValid() ? Bench::makeDayLongSignedExport(dir.path(), fragments) : QString());
        if (paths.contains(QString()))
            return 1;
    }
    for (const QString& path : paths)
        if (!measure(path, options.value("rounds").toInt()))
            return 1;
    return 0;
}
