#pragma once

// The window of a program that a benchmark started, driven as the end-to-end checks drive the
// player: found by the program's process, activated, and given pointer moves and clicks with
// xdotool on the benchmark's X server.

#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>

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
    inline std::optional<QRect> activateWindowOf(qint64 pid)
    {
        const QString window = xdotool({ "search", "--onlyvisible", "--pid", QString::number(pid) })
                                   .value_or(QString())
                                   .section('\n', 0, 0);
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
}
