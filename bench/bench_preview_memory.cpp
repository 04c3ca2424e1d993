// Resident memory of the player with a 1080p signed export open and no hover, with the hover
// previews on and switched off, each in a process of its own, rounds alternating between the two.
// A process opens the export through the player facade as the player page does (outputs attached
// once the file is valid), waits for the first frame, the timeline and the verdict, lets the
// process settle and reads its resident memory. With previews on, it then asks for one preview,
// reads the memory again, waits until the preview player is let go after its idle period (30 s)
// and reads it a third time. Previews are off when the facade belongs to no QML engine, which is
// where the timeline registers its preview provider.
// Goal: no hover with previews on within 1.2 x previews off.
// bench_preview_memory [--folder DIR] [--rounds N] [--file FILE | MiB (default 256)]

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"

#include <ResidentMemory.h>

#include <player/DecoderPolicy.h>
#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVideoSink>

#include <cstdio>
#include <map>
#include <vector>

namespace
{
    // A measuring process opens the file, shows a preview and waits for its player's release.
    constexpr int kProcessTimeoutMs = 150000;
    // Longer than the preview player's idle period.
    constexpr int kReleaseTimeoutMs = 45000;
    constexpr int kSettleMs = 2000;

    using Vestiq::PlayerController;

    void settle()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < kSettleMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

    void report(const char* figure)
    {
        std::printf("%s %ld\n", figure, residentKiB() / 1024);
        std::fflush(stdout);
    }

    // One process: opens the file and prints "open", and with previews on "hovered" and
    // "released", each followed by the resident MiB. Returns the exit code.
    int measure(const QUrl& url, bool previews)
    {
        QQmlEngine engine;
        QVideoSink sink;
        QAudioOutput audio;
        PlayerController controller;
        if (previews)
            QQmlEngine::setContextForObject(&controller, engine.rootContext());
        bool shown = false;
        bool verdict = false;
        bool timeline = false;
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink,
                         [&shown](const QVideoFrame& frame) { shown = shown || frame.isValid(); });
        QObject::connect(&controller, &PlayerController::sourceStatusChanged, &controller,
                         [&](Vestiq::SourceStatusClass::SourceStatus status) {
                             if (status == Vestiq::SourceStatusClass::Valid)
                                 controller.setOutputs(&sink, &audio);
                         });
        QObject::connect(&controller, &PlayerController::verificationStatusChanged, &controller,
                         [&verdict](Vestiq::VerificationStatusClass::VerificationStatus status) {
                             verdict = verdict || status == Vestiq::VerificationStatusClass::Verified;
                         });
        Vestiq::TimelineController* timelineController = controller.timelineController();
        QObject::connect(timelineController, &Vestiq::TimelineController::timelineReady, &controller,
                         [&timeline] { timeline = true; });
        controller.changeSource(url);
        if (!Bench::waitFor([&] { return shown && verdict && timeline; }))
        {
            std::fprintf(stderr, "no first frame, timeline or verdict\n");
            return 1;
        }
        settle();
        report("open");
        if (!previews)
            return 0;

        Vestiq::ThumbnailController* thumbnails = timelineController->thumbnailController();
        if (!thumbnails)
        {
            std::fprintf(stderr, "no preview provider\n");
            return 1;
        }
        bool released = false;
        QObject::connect(thumbnails, &Vestiq::ThumbnailController::previewPlayerChanged, thumbnails,
                         [&released](bool exists) { released = !exists; });
        const QSizeF range = timelineController->range();
        timelineController->requestPreview(qint64((range.width() + range.height()) / 2));
        if (!Bench::waitFor([thumbnails] { return !thumbnails->preview().isEmpty(); }))
        {
            std::fprintf(stderr, "no preview\n");
            return 1;
        }
        settle();
        report("hovered");
        if (!Bench::waitFor([&released] { return released; }, kReleaseTimeoutMs))
        {
            std::fprintf(stderr, "the preview player was not let go\n");
            return 1;
        }
        settle();
        report("released");
        return 0;
    }

    // Runs one measuring process; its figures by name, in MiB, or none when it failed.
    std::map<QString, qint64> measureInChild(const QString& path, bool previews)
    {
        std::map<QString, qint64> figures;
        for (const QList<QByteArray>& fields :
             Bench::measuringProcessLines({ "--measure", previews ? "on" : "off", "--file", path }, kProcessTimeoutMs))
            if (fields.size() == 2)
                figures[QString::fromLatin1(fields[0])] = fields[1].toLongLong();
        return figures;
    }
}

int main(int argc, char* argv[])
{
    const QTemporaryDir home;
    const auto application = Bench::startFacadeBench(argc, argv, home);

    QCommandLineParser options;
    options.addPositionalArgument("MiB", "size of the export (default 256)");
    options.addOption({ "folder", "where the export is written", "DIR" });
    options.addOption({ "file", "a signed 1080p export to use instead of writing one", "FILE" });
    options.addOption({ "rounds", "rounds (default 3)", "N", "3" });
    options.addOption({ "measure", "measure in this process, previews on or off", "on|off" });
    options.process(*application);

    if (options.isSet("measure"))
    {
        // As start-up sets up the player's decoders.
        Vestiq::DecoderPolicy::install();
        return measure(QUrl::fromLocalFile(options.value("file")), options.value("measure") == "on");
    }

    const QTemporaryDir dir(options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString());
    QString path = options.value("file");
    if (path.isEmpty())
    {
        const qint64 mib = options.positionalArguments().value(0, "256").toLongLong();
        std::printf("writing a 1080p signed export of %lld MiB\n", mib);
        std::fflush(stdout);
        path = dir.isValid() ? Bench::makeLargeSignedExport(dir.path(), mib) : QString();
        if (path.isEmpty())
            return 1;
    }
    std::printf("file: %s\n", qPrintable(path));

    std::vector<qint64> off, on, hovered, released;
    for (int round = 0; round < options.value("rounds").toInt(); ++round)
    {
        const std::map<QString, qint64> withoutPreviews = measureInChild(path, false);
        const std::map<QString, qint64> withPreviews = measureInChild(path, true);
        if (!withoutPreviews.count("open") || !withPreviews.count("released"))
        {
            std::fprintf(stderr, "a measuring process failed\n");
            return 1;
        }
        off.push_back(withoutPreviews.at("open"));
        on.push_back(withPreviews.at("open"));
        hovered.push_back(withPreviews.at("hovered"));
        released.push_back(withPreviews.at("released"));
    }
    std::printf("resident MiB, file open, no hover, previews off: %s\n", qPrintable(Bench::joined(off)));
    std::printf("resident MiB, file open, no hover, previews on:  %s\n", qPrintable(Bench::joined(on)));
    std::printf("resident MiB, previews on, after one preview:    %s\n", qPrintable(Bench::joined(hovered)));
    std::printf("resident MiB, previews on, preview player let go: %s\n", qPrintable(Bench::joined(released)));
    std::printf("median: off %lld MiB, on %lld MiB, on / off = %.3f (goal <= 1.20); after a preview %lld MiB, "
                "let go %lld MiB\n",
                Bench::median(off), Bench::median(on), double(Bench::median(on)) / double(Bench::median(off)),
                Bench::median(hovered), Bench::median(released));
    return 0;
}
