#pragma once

// What the player facade's benchmarks share: their environment and application, waiting in the
// event loop, and the figures of their rounds.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace Bench
{
    // The player facade's benchmarks run as its tests do: on the GStreamer back end, offscreen
    // unless a platform is given, and with a home of their own, where the facade's settings
    // database goes. Their log is silenced: the facade logs every status.
    inline std::unique_ptr<QGuiApplication> startFacadeBench(int& argc, char** argv, const QTemporaryDir& home)
    {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto application = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return application;
    }

    // Runs the event loop until the condition holds; false on timeout.
    template <typename Condition>
    bool waitFor(Condition condition, int timeoutMs = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition())
        {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        return true;
    }

    // Runs this program again with the arguments, as a measuring process of its own whose errors
    // are passed on, and returns the lines it printed, each split at its blanks; none when it
    // failed.
    inline std::vector<QList<QByteArray>> measuringProcessLines(const QStringList& arguments, int timeoutMs)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        std::vector<QList<QByteArray>> lines;
        if (!child.waitForFinished(timeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return lines;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                lines.push_back(line.split(' '));
        return lines;
    }

    // The figures of the rounds, and their median.
    inline qint64 median(std::vector<qint64> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    // The mean of the middle half: steadier than the median over a few dozen rounds whose
    // openings scatter by a quarter, and deaf to the odd stalled one.
    inline double interquartileMean(std::vector<qint64> values)
    {
        std::sort(values.begin(), values.end());
        const auto quarter = std::ptrdiff_t(values.size() / 4);
        const std::vector<qint64> middle(values.begin() + quarter, values.end() - quarter);
        double sum = 0;
        for (const qint64 value : middle)
            sum += double(value);
        return middle.empty() ? 0 : sum / double(middle.size());
    }

    inline QString joined(const std::vector<qint64>& values)
    {
        QStringList texts;
        for (const qint64 value : values)
            texts << QString::number(value);
        return texts.join(' ');
    }
}
