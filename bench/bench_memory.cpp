// Resident memory of the real player against mpv (Debian's package, with its defaults) and a bare
// Qt Quick window with a MediaPlayer and a VideoOutput (bare_quick_player), each started on the
// same 1080p signed export, rounds alternating between them:
// - paused on the first frame: the player as it opens a file, `mpv --pause`, `bare_quick_player
//   --pause`;
// - playing: the player after a click on the picture, mpv and the bare player as they start;
// - the player's window after two hover previews on its timeline, and 6 s after the pointer left
//   the timeline (the preview player let go 3 s after the pointer left, and what it held given
//   back), hovered as the end-to-end check hovers it.
// All draw the same picture: mpv in a window of the player's window's size (--geometry), the bare
// player's window is of that size too; or, with --full-screen, all full screen (the player by its
// key F; on a 1920 × 1200 screen, ZELVAR_SCREEN_SIZE=1920x1200).
// Each figure is read from /proc/PID/smaps_rollup once the picture is on screen and the program
// has settled. Goals: player paused <= 1.15 x mpv paused; right after the previews <= 1.40 x,
// 6 s after the pointer left <= 1.30 x mpv paused.
// Needs an X server with a window manager:
// [ZELVAR_SCREEN_SIZE=1920x1200] tests/support/with-window-manager.sh bench_memory [--rounds N]
//     [--full-screen] [--player PROGRAM] [--file FILE]
// Without --file it writes a 60 s 1080p H.264 export with sound by the fixture builder.

#include "FacadeBenchEnvironment.h"
#include "LargeSignedExport.h"
#include "ProcessStart.h"
#include "ProgramWindow.h"
#include "ScreenFrame.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#ifndef ZELVAR_PLAYER
#error "ZELVAR_PLAYER must name the player's program"
#endif
#ifndef ZELVAR_BARE_PLAYER
#error "ZELVAR_BARE_PLAYER must name the bare Qt Quick player's program"
#endif

namespace
{
    constexpr int kTimeoutMs = 60000;
    // Long enough for the player's verdict on the export and for the decoders to fill their queues.
    constexpr int kSettleMs = 5000;
    // A preview comes well within this, also on a loaded machine.
    constexpr int kPreviewTimeoutMs = 20000;
    constexpr int kAfterPreviewMs = 2000;
    constexpr int kAfterLeavingMs = 6000;
    constexpr int kExportSeconds = 60;

    // The window's layout (as the end-to-end check reads it): the timeline is its bottom 64 px,
    // its bars 12 to 36 px below the timeline's top; a preview's thumbnail stands 92 to 152 px
    // above the window's bottom, centred on the pointer.
    constexpr int kTimelineHeight = 64, kBarsY = 24;
    constexpr int kThumbnailTop = 152, kThumbnailWidth = 80, kThumbnailHeight = 60;
    // A thumbnail shows where this many of its pixels changed.
    constexpr int kThumbnailChangedPixels = 1000;

    void rest(int ms)
    {
        Bench::waitFor([] { return false; }, ms);
    }

    QImage screenRegion(const QRect& region)
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, region.x(), region.y(), region.width(), region.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    int changedPixels(const QImage& before, const QImage& now)
    {
        int changed = 0;
        for (int y = 0; y < std::min(before.height(), now.height()); ++y)
            for (int x = 0; x < std::min(before.width(), now.width()); ++x)
                changed += before.pixel(x, y) != now.pixel(x, y);
        return changed;
    }

    // Hovers the timeline at x until a preview shows there; false when none comes.
    bool hoverPreview(const QRect& window, int x)
    {
        const QRect thumbnail(window.x() + x - kThumbnailWidth / 2, window.bottom() + 1 - kThumbnailTop,
                              kThumbnailWidth, kThumbnailHeight);
        // The bars show while the pointer moves over the picture: the region as it is without a
        // preview.
        Bench::movePointer(window.center());
        rest(500);
        Bench::movePointer(window.center() + QPoint(4, 4));
        rest(300);
        const QImage before = screenRegion(thumbnail);
        const int barsY = window.bottom() + 1 - kTimelineHeight + kBarsY;
        int nudge = 0;
        return Bench::waitFor(
            [&] {
                // The pointer keeps moving a little, so that the bars do not fade meanwhile.
                Bench::movePointer({ window.x() + x + (nudge++ % 3), barsY });
                rest(200);
                return changedPixels(before, screenRegion(thumbnail)) > kThumbnailChangedPixels;
            },
            kPreviewTimeoutMs);
    }

    // The figures of all rounds by name, in MiB.
    std::map<QString, std::vector<qint64>> figures;

    bool record(const char* name, qint64 pid)
    {
        const long kib = Bench::residentOf(pid).rssKiB;
        if (kib < 0)
            return false;
        figures[name].push_back(kib / 1024);
        return true;
    }

    // Starts the program, waits for its picture on screen and then takes its steps; false on any
    // failure. The program ends when this returns.
    bool run(const QString& program, const QStringList& arguments, const QTemporaryDir& home,
             const std::function<bool(qint64 pid)>& steps)
    {
        if (!Bench::waitUntilScreenClear())
            return false;
        Bench::StartedProgram started(program, arguments, home);
        started.process.setStandardOutputFile(QProcess::nullDevice());
        if (!started.start() || !Bench::waitForFrame(started.process, kTimeoutMs))
        {
            std::fprintf(stderr, "no picture from %s\n", qPrintable(program));
            return false;
        }
        return steps(started.process.processId());
    }

    // Settles, then reads the memory; with `fullScreen`, once the window covers the screen.
    std::function<bool(qint64)> settleAndRecord(const char* name, bool fullScreen)
    {
        return [name, fullScreen](qint64 pid) {
            if (fullScreen && !Bench::placeWindowOf(pid, true, false))
                return false;
            rest(kSettleMs);
            return record(name, pid);
        };
    }

    double ratio(const char* figure, const char* reference)
    {
        return double(Bench::median(figures[figure])) / double(Bench::median(figures[reference]));
    }
}

int main(int argc, char* argv[])
{
    const auto application = Bench::startScreenBench(argc, argv, "bench_memory");
    if (!application || !Bench::mpvInstalled())
        return 2;
    QCommandLineParser options;
    options.addOption({ "file", "a signed 1080p export to use instead of writing one", "FILE" });
    options.addOption({ "rounds", "rounds (default 3)", "N", "3" });
    options.addOption({ "player", "another build's player program", "PROGRAM" });
    options.addOption({ "full-screen", "all full screen (on a 1920x1200 screen: ZELVAR_SCREEN_SIZE)" });
    options.process(*application);
    const bool fullScreen = options.isSet("full-screen");

    const QTemporaryDir folder;
    QString path = options.value("file");
    if (path.isEmpty())
    {
        std::printf("writing a %d s 1080p H.264 export with sound\n", kExportSeconds);
        std::fflush(stdout);
        path = Bench::makeSignedClipExport(folder.path(), "1080p", "h264", "1920x1080", kExportSeconds);
        if (path.isEmpty())
            return 1;
    }
    std::printf("file: %s; load average %.2f\n", qPrintable(path), Bench::loadAverage());
    const QString player = options.isSet("player") ? options.value("player") : QStringLiteral(ZELVAR_PLAYER);
    // One home per program for all rounds, filled by a first run of each, which also brings the
    // file and the libraries into memory; the player's tells the size of its window.
    const QTemporaryDir mpvHome, bareHome, playerHome;
    const std::optional<QSize> playerWindow = Bench::shownWindowSize(player, path, playerHome);
    if (!playerWindow)
    {
        std::fprintf(stderr, "no window from the player\n");
        return 1;
    }
    Bench::printPictureMode(fullScreen, *playerWindow);
    // The programs' arguments, paused or playing.
    const QStringList mpvPicture = Bench::mpvPictureOptions(fullScreen, *playerWindow);
    const QStringList bareWindow = fullScreen ? QStringList { "--full-screen" } : QStringList();
    const auto mpvArguments = [&](const QStringList& state) {
        return QStringList { "--no-terminal" } + state + mpvPicture + QStringList { path };
    };
    const auto bareArguments = [&](const QStringList& state) { return state + bareWindow + QStringList { path }; };
    const QStringList mpvPaused = mpvArguments({ "--pause" }), mpvPlaying = mpvArguments({});
    const QStringList barePaused = bareArguments({ "--pause" }), barePlaying = bareArguments({});
    const auto warm = [](qint64) {
        rest(1000);
        return true;
    };
    if (!run("mpv", mpvPaused, mpvHome, warm) || !run(ZELVAR_BARE_PLAYER, barePaused, bareHome, warm))
        return 1;

    const auto playerPaused = [fullScreen](qint64 pid) {
        const std::optional<QRect> window = Bench::placeWindowOf(pid, fullScreen, true);
        if (!window)
            return false;
        rest(kSettleMs);
        if (!record("player paused", pid))
            return false;
        // Two previews, as the end-to-end check asks for them: left of the middle, then the middle.
        if (!hoverPreview(*window, window->width() / 2 - 100) || !hoverPreview(*window, window->width() / 2))
        {
            std::fprintf(stderr, "no preview on the timeline\n");
            return false;
        }
        rest(kAfterPreviewMs);
        if (!record("player after two previews", pid))
            return false;
        Bench::movePointer(window->center());
        rest(kAfterLeavingMs);
        return record("player 6 s after the pointer left", pid);
    };
    const auto playerPlaying = [fullScreen](qint64 pid) {
        return Bench::placeWindowOf(pid, fullScreen, true) && Bench::clickPicture(pid)
            && settleAndRecord("player playing", false)(pid);
    };

    for (int round = 0; round < options.value("rounds").toInt(); ++round)
    {
        const bool measured = run("mpv", mpvPaused, mpvHome, settleAndRecord("mpv paused", fullScreen))
            && run(ZELVAR_BARE_PLAYER, barePaused, bareHome, settleAndRecord("bare paused", fullScreen))
            && run(player, { path }, playerHome, playerPaused)
            && run("mpv", mpvPlaying, mpvHome, settleAndRecord("mpv playing", fullScreen))
            && run(ZELVAR_BARE_PLAYER, barePlaying, bareHome, settleAndRecord("bare playing", fullScreen))
            && run(player, { path }, playerHome, playerPlaying);
        if (!measured)
        {
            std::fprintf(stderr, "round %d failed\n", round);
            return 1;
        }
        std::printf("round %d done; load average %.2f\n", round, Bench::loadAverage());
        std::fflush(stdout);
    }

    std::printf("resident memory (RSS, MiB) per round:\n");
    for (const auto& [name, values] : figures)
        std::printf("  %-36s %s\n", qPrintable(name), qPrintable(Bench::joined(values)));
    std::printf("medians, paused: player / mpv = %.3f (goal <= 1.15), bare / mpv = %.3f, player / bare = %.3f\n",
                ratio("player paused", "mpv paused"), ratio("bare paused", "mpv paused"),
                ratio("player paused", "bare paused"));
    std::printf("medians, playing: player / mpv = %.3f, bare / mpv = %.3f, player / bare = %.3f\n",
                ratio("player playing", "mpv playing"), ratio("bare playing", "mpv playing"),
                ratio("player playing", "bare playing"));
    std::printf("medians, previews: after two / mpv paused = %.3f, 6 s after the pointer left / mpv paused = %.3f "
                "(goals <= 1.40, <= 1.30); load average %.2f\n",
                ratio("player after two previews", "mpv paused"),
                ratio("player 6 s after the pointer left", "mpv paused"), Bench::loadAverage());
    return 0;
}
