// Process start to the first frame on screen: the real player started on a signed export against
// a bare Qt Quick window with a MediaPlayer and a VideoOutput on the same file, rounds alternating
// between the two. The screen is polled as the end-to-end check looks at it: a frame is on screen
// once enough of it shows the test pattern's saturated colours, which neither program draws
// otherwise. Goal: player / bare <= 1.50. Needs an X server with a window manager:
// tests/qml/Orvane/Windows/with-window-manager.sh bench_first_frame [--folder DIR] [--rounds N]
//     [--file FILE | MiB (default 2048)]

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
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
    // Every fourth pixel of every fourth row is looked at; a frame of the pattern in a window of
    // 1024 × 712 shows tens of thousands of such pixels, a badge or a spinner a few hundred.
    constexpr int kStep = 4;
    constexpr int kSaturatedPixels = 2000;

    bool showsFrame(const QImage& screen)
    {
        int saturated = 0;
        for (int y = 0; y < screen.height(); y += kStep)
        {
            const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            for (int x = 0; x < screen.width(); x += kStep)
            {
                const int r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
                if (std::max({ r, g, b }) - std::min({ r, g, b }) > 150)
                    ++saturated;
            }
        }
        return saturated >= kSaturatedPixels;
    }

    // From the program's start until the screen shows a frame; -1 when none came.
    qint64 firstFrame(const QString& program, const QString& path, const QTemporaryDir& home)
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const auto onScreen = [screen] {
            return showsFrame(screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32));
        };
        // The window of the program before goes when the X server has seen that program exit.
        QElapsedTimer cleared;
        cleared.start();
        while (onScreen())
        {
            if (cleared.elapsed() > 10000)
            {
                std::fprintf(stderr, "the screen shows a frame before the start\n");
                return -1;
            }
            QThread::msleep(20);
        }
        Bench::StartedProgram started(program, { path }, home);
        started.process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        if (!started.start())
            return -1;
        while (timer.elapsed() < kTimeoutMs && started.process.state() == QProcess::Running)
        {
            if (onScreen())
                return timer.elapsed();
            // Each look costs the X server a copy of the screen: often enough to place the frame
            // within a few hundredths of a second, seldom enough to leave the server to the programs.
            QThread::msleep(20);
        }
        std::fprintf(stderr, "no frame on screen from %s\n", qPrintable(program));
        return -1;
    }
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
    {
        std::fprintf(stderr, "run on an X server: with-window-manager.sh bench_first_frame ...\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const Bench::SignedExport signedExport = Bench::signedExportFromOptions(application);
    if (signedExport.path.isEmpty())
        return 1;
    const QString& path = signedExport.path;

    // Once each, to bring the file's head, the libraries and the plugins into memory, and to fill
    // each program's home.
    const QTemporaryDir bareHome, playerHome;
    if (firstFrame(ZELVAR_BARE_PLAYER, path, bareHome) < 0 || firstFrame(ZELVAR_PLAYER, path, playerHome) < 0)
        return 1;
    std::vector<qint64> bare, player;
    for (int round = 0; round < signedExport.rounds; ++round)
    {
        const qint64 bareMs = firstFrame(ZELVAR_BARE_PLAYER, path, bareHome);
        const qint64 playerMs = firstFrame(ZELVAR_PLAYER, path, playerHome);
        if (bareMs < 0 || playerMs < 0)
            return 1;
        bare.push_back(bareMs);
        player.push_back(playerMs);
    }
    std::printf("bare Qt Quick MediaPlayer + VideoOutput, start to first frame on screen ms: %s\n",
                qPrintable(Bench::joined(bare)));
    std::printf("player, start to first frame on screen ms:                                %s\n",
                qPrintable(Bench::joined(player)));
    std::printf("median: bare %lld ms, player %lld ms, player / bare = %.3f (goal <= 1.50); load average %.2f\n",
                Bench::median(bare), Bench::median(player), double(Bench::median(player)) / double(Bench::median(bare)),
                Bench::loadAverage());
    return 0;
}
