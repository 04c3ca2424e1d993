#pragma once

// The window of a program that a benchmark started, driven as the end-to-end checks drive the
// player: found by the program's process, activated, made full screen, and given pointer moves
// and clicks with xdotool on the benchmark's X server.

#include "FacadeBenchEnvironment.h"
#include "ProcessStart.h"
#include "ScreenFrame.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QSize>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace Bench
{
    // xdotool's output, or nothing when it failed.
    inline std::optional<QString> xdotool(const QStringList& arguments)
    {
        QProcess process;
        process.start("xdotool", arguments);
        if (!process.waitForFinished() || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    // The program's visible window, activated, and where it lies on the screen; nothing when it
    // has none.
    // The program's visible window's id; empty when it has none.
    inline QString windowOf(qint64 pid)
    {
        return xdotool({ "search", "--onlyvisible", "--pid", QString::number(pid) })
            .value_or(QString())
            .section('\n', 0, 0);
    }

    inline std::optional<QRect> activateWindowOf(qint64 pid)
    {
        const QString window = windowOf(pid);
        if (window.isEmpty() || !xdotool({ "windowactivate", "--sync", window }))
            return std::nullopt;
        const QStringList geometry =
            xdotool({ "getwindowgeometry", "--shell", window }).value_or(QString()).split('\n');
        const auto value = [&geometry](const QString& name) {
            return geometry.filter(QRegularExpression("^" + name + "=")).value(0).section('=', 1).toInt();
        };
        const QRect rect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
        if (rect.isEmpty())
            return std::nullopt;
        return rect;
    }

    // Moves the pointer to a point of the screen.
    inline bool movePointer(QPoint point)
    {
        return xdotool({ "mousemove", QString::number(point.x()), QString::number(point.y()) }).has_value();
    }

    // Activates the program's visible window, clicks the middle of it (the picture) and moves the
    // pointer away from it.
    inline bool clickPicture(qint64 pid)
    {
        const std::optional<QRect> window = activateWindowOf(pid);
        if (!window)
            return false;
        const int x = window->x() + window->width() / 2, y = window->y() + window->height() / 2;
        return xdotool({ "mousemove", QString::number(x), QString::number(y), "click", "1", "mousemove", "0", "0" })
            .has_value();
    }

    // Where the program's window lies once it is placed as the benchmark asks: as it opened, or
    // covering the screen; with `keyF`, the window is made full screen by the key F, as a user
    // does in the player. Nothing when the window is missing or does not cover the screen in time.
    inline std::optional<QRect> placeWindowOf(qint64 pid, bool fullScreen, bool keyF)
    {
        std::optional<QRect> window = activateWindowOf(pid);
        if (!window || !fullScreen)
            return window;
        if (keyF && !xdotool({ "key", "--window", windowOf(pid), "f" }))
            return std::nullopt;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (waitFor(
                [&] {
                    window = activateWindowOf(pid);
                    return window == screen;
                },
                10000))
            return window;
        std::fprintf(stderr, "the window of process %lld does not cover the screen\n", pid);
        return std::nullopt;
    }

    // mpv's options for the picture the benchmark compares: full screen, or a window of the
    // player's size (mpv opens at the video's own size, 1920 × 1080, and would draw more pixels).
    inline QStringList mpvPictureOptions(bool fullScreen, QSize playerWindow)
    {
        if (fullScreen)
            return { "--fs" };
        return { QStringLiteral("--geometry=%1x%2").arg(playerWindow.width()).arg(playerWindow.height()) };
    }

    // The size of the window the program opens on the file, once its picture is on screen; this
    // run also brings the file and the program's libraries into memory and fills its home.
    inline std::optional<QSize> shownWindowSize(const QString& program, const QString& path, const QTemporaryDir& home)
    {
        if (!waitUntilScreenClear())
            return std::nullopt;
        StartedProgram started(program, { path }, home);
        started.process.setStandardOutputFile(QProcess::nullDevice());
        if (!started.start() || !waitForFrame(started.process, 60000))
            return std::nullopt;
        const std::optional<QRect> window = activateWindowOf(started.process.processId());
        return window ? std::optional<QSize>(window->size()) : std::nullopt;
    }

    // What the benchmark compares, said once before its rounds.
    inline void printPictureMode(bool fullScreen, QSize playerWindow)
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        if (fullScreen)
            std::printf("all full screen on a screen of %d x %d%s\n", screen.width(), screen.height(),
                        screen == QSize(1920, 1200) ? ""
                                                    : " (ZELVAR_SCREEN_SIZE=1920x1200 gives the one of the goals)");
        else
            std::printf("the player's window %d x %d, mpv %s, on a screen of %d x %d\n", playerWindow.width(),
                        playerWindow.height(), qPrintable(mpvPictureOptions(false, playerWindow).join(' ')),
                        screen.width(), screen.height());
    }
}
