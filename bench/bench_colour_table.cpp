// Every stream a camera may record, in every matrix and range, against ffmpeg's own conversion:
// H.264 and H.265, 8 and 10 bits, 4:2:0, 4:2:2 and 4:4:4, BT.601, BT.709, BT.2020, SMPTE 240M and
// an unspecified matrix, video and full range (clips of tests/fixtures/make_clip.sh in the fixture
// builder's signed wrapper, 320 x 240). For each it prints the pixel format that reached the
// player's sink, who drew it (Qt's video output or the player) and the greatest difference of a
// channel of the six colour stripes from ffmpeg's on screen, zoomed in, as a screenshot keeps it
// and as a hover preview shows it. Goal: 3 or less in every cell. Needs an X server:
// tests/support/with-window-manager.sh ./bench/bench_colour_table [--folder DIR]

#include <ColourStripes.h>
#include <VideoViewScene.h>

#include <player/ThumbnailController.h>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(vestiqPlugin)

#ifndef ZELVAR_MAKE_CLIP
#error "ZELVAR_MAKE_CLIP must name the clip script"
#endif
#ifndef ZELVAR_MAKE_SIGNED_EXPORT
#error "ZELVAR_MAKE_SIGNED_EXPORT must name the fixture builder's program"
#endif

namespace
{
    constexpr QSize kPicture(320, 240);
    // Zoomed in as far as the view lets the user, about the middle of the first stripe.
    constexpr double kZoom = 8;
    // A preview of a moment when no moving part of the pattern crosses the stripes' foot.
    constexpr qint64 kPreviewMs = 400;
    constexpr qint64 kFrameMs = 40;

    struct Matrix
    {
        // make_clip.sh's name, ffmpeg's name of the matrix it truly converts with, and the table's.
        const char* clip;
        const char* ffmpeg;
        const char* shown;
    };

    bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, arguments);
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    // The preview of the export at kPreviewMs, or a null image.
    QImage previewOf(const QString& path)
    {
        Vestiq::ThumbnailController controller("thumbnail");
        controller.setVideoFile(TavroParser::OpenVideoFile::open(path));
        controller.showThumbnail(kPreviewMs);
        const bool shown = QTest::qWaitFor(
            [&controller] {
                return !controller.preview().isEmpty()
                    && std::abs(controller.previewMediaTs() - kPreviewMs) <= kFrameMs;
            },
            VideoViewScene::kMediaTimeoutMs);
        return shown ? controller.requestImage({}, nullptr, {}).convertToFormat(QImage::Format_RGB32) : QImage();
    }

    QString cell(int difference) { return difference < 0 ? QStringLiteral("none") : QString::number(difference); }
}

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QCommandLineParser options;
    options.addOption({ "folder", "where the clips and exports are written", "DIR" });
    options.process(application);
    if (QGuiApplication::platformName() != "xcb")
    {
        std::fprintf(stderr, "draws only on a real renderer: run it under tests/support/with-window-manager.sh\n");
        return 2;
    }
    const QTemporaryDir folder(options.isSet("folder") ? options.value("folder") + "/colours-XXXXXX" : QString());
    VideoViewScene scene(kPicture);
    if (!folder.isValid() || !scene.show())
        return 2;

    const Matrix matrices[] = { { "smpte170m", "bt601", "BT.601" },
                                { "bt709", "bt709", "BT.709" },
                                { "bt2020nc", "bt2020", "BT.2020" },
                                { "smpte240m", "smpte240m", "SMPTE 240M" },
                                { "unspecified", "bt601", "unspecified (SD: BT.601)" } };
    const std::pair<const char*, const char*> formats[] = {
        { "yuv420p", "8-bit 4:2:0" },      { "yuv420p10le", "10-bit 4:2:0" }, { "yuv422p", "8-bit 4:2:2" },
        { "yuv422p10le", "10-bit 4:2:2" }, { "yuv444p", "8-bit 4:4:4" },      { "yuv444p10le", "10-bit 4:4:4" },
    };
    std::printf("| codec | stream | matrix | range | reaches the sink as | drawn by | screen | zoomed | saved | "
                "preview |\n|---|---|---|---|---|---|---|---|---|---|\n");
    int worst = 0;
    for (const char* codec : { "h264", "h265" })
        for (const auto& [pixels, stream] : formats)
            for (const Matrix& matrix : matrices)
                for (const char* range : { "tv", "pc" })
                {
                    const QString name = QStringLiteral("%1_%2_%3_%4").arg(codec, pixels, matrix.clip, range);
                    const QString clip = folder.filePath(name + ".mp4");
                    const QString signedExport = folder.filePath("signed_" + name + ".mp4");
                    if (!run("bash",
                             { ZELVAR_MAKE_CLIP, codec, "silent", "2", clip, "320x240",
                               QStringLiteral("%1:%2").arg(matrix.clip, range), pixels })
                        || !run(ZELVAR_MAKE_SIGNED_EXPORT, { clip, signedExport }))
                        return 1;
                    const QString conversion =
                        ColourStripes::conversion(matrix.ffmpeg, range == QLatin1String("tv") ? "limited" : "full");
                    const QImage ffmpeg = ColourStripes::ffmpegFrame(signedExport, 0, conversion);
                    const QImage ffmpegPreview = ColourStripes::ffmpegFrame(signedExport, kPreviewMs, conversion);

                    int screen = -1, zoomed = -1, saved = -1, preview = -1;
                    QString reached = "nothing", drawer = "-";
                    if (scene.open(signedExport))
                    {
                        const QImage picture = scene.drawn();
                        screen = ColourStripes::greatestDifference(picture, picture.rect(), ffmpeg);
                        const QPoint firstStripe = ColourStripes::stripeMiddle(0, picture.rect()).toPoint();
                        zoomed = ColourStripes::difference(scene.zoomed(firstStripe, kZoom).pixel(firstStripe),
                                                           ffmpeg.pixel(firstStripe));
                        const QVideoFrame frame = scene.sink()->videoFrame();
                        const QImage kept = Vestiq::frameImage(frame, scene.controller().fileColours());
                        saved = ColourStripes::greatestDifference(kept, kept.rect(), ffmpeg);
                        reached = QVideoFrameFormat::pixelFormatToString(frame.pixelFormat());
                        drawer = scene.active() ? "the player" : "Qt";
                    }
                    const QImage previewed = previewOf(signedExport);
                    if (!previewed.isNull())
                        preview = ColourStripes::greatestDifference(previewed, previewed.rect(), ffmpegPreview);
                    for (const int difference : { screen, zoomed, saved, preview })
                        worst = std::max(worst, difference < 0 ? 255 : difference);
                    std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n",
                                codec == QLatin1String("h264") ? "H.264" : "H.265", stream, matrix.shown,
                                range == QLatin1String("tv") ? "video" : "full", qPrintable(reached),
                                qPrintable(drawer), qPrintable(cell(screen)), qPrintable(cell(zoomed)),
                                qPrintable(cell(saved)), qPrintable(cell(preview)));
                    std::fflush(stdout);
                }
    std::printf("greatest difference from ffmpeg: %d (goal <= %d)\n", worst, ColourStripes::kTolerance);
    return worst <= ColourStripes::kTolerance ? 0 : 1;
}
