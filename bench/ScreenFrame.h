#pragma once

// Whether the screen shows a frame of the benchmarks' video: the screen is looked at as the
// end-to-end check looks at it. A frame is on screen once enough of it shows the test pattern's
// saturated colours, which neither the player nor the programs it is compared with draw otherwise.

#include "FacadeBenchEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace Bench
{
    // The application of a benchmark that looks at the screen of its X server; none, and a line
    // on how to run it, without one.
    inline std::unique_ptr<QGuiApplication> startScreenBench(int& argc, char** argv, const char* name)
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
        {
            std::fprintf(stderr, "run on an X server: with-window-manager.sh %s ...\n", name);
            return nullptr;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        return std::make_unique<QGuiApplication>(argc, argv);
    }

    inline bool showsFrame(const QImage& screen)
    {
        // Every fourth pixel of every fourth row is looked at; a frame of the pattern in a window
        // of 1024 × 712 shows tens of thousands of such pixels, a badge or a spinner a few hundred.
        constexpr int kStep = 4;
        constexpr int kSaturatedPixels = 2000;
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

    // Each look costs the X server a copy of the screen: looks this far apart place a frame within
    // a few hundredths of a second and leave the server to the programs.
    constexpr int kScreenLookIntervalMs = 20;

    inline bool screenShowsFrame()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        return showsFrame(screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The window of the program before goes when the X server has seen that program exit; false
    // when a frame stays on screen.
    inline bool waitUntilScreenClear()
    {
        QElapsedTimer cleared;
        cleared.start();
        while (screenShowsFrame())
        {
            if (cleared.elapsed() > 10000)
            {
                std::fprintf(stderr, "the screen shows a frame before the start\n");
                return false;
            }
            QThread::msleep(kScreenLookIntervalMs);
        }
        return true;
    }

    // Until the screen shows a frame while the process runs, handling events meanwhile; false
    // when the process ended or no frame came in time.
    inline bool waitForFrame(const QProcess& process, int timeoutMs)
    {
        return waitFor([&process] { return process.state() != QProcess::Running || screenShowsFrame(); }, timeoutMs)
            && process.state() == QProcess::Running;
    }
}
