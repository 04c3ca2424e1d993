#pragma once

// What the benchmarks that start whole programs share: a program started as a user starts it
// (in a home that it has used before, so that its settings and GStreamer's plugin registry exist;
// the GStreamer back end; English; on the benchmark's X server if it has one), and the load
// average printed beside each figure.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdlib>
#include <signal.h>

namespace Bench
{
    // A program started in `home`; it is ended with a termination signal and waited for when this
    // goes. The benchmarks keep one home per program for all their rounds: the warm-up round fills
    // it.
    class StartedProgram
    {
    public:
        StartedProgram(const QString& program, const QStringList& arguments, const QTemporaryDir& home)
        {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("HOME", home.path());
            environment.insert("QT_MEDIA_BACKEND", "gstreamer");
            environment.insert("LANGUAGE", "en");
            // On the X server the benchmark runs on, else offscreen.
            if (!environment.contains("QT_QPA_PLATFORM"))
                environment.insert("QT_QPA_PLATFORM", environment.contains("DISPLAY") ? "xcb" : "offscreen");
            process.setProcessEnvironment(environment);
            process.setProgram(program);
            process.setArguments(arguments);
            process.setStandardErrorFile(QProcess::nullDevice());
        }

        ~StartedProgram()
        {
            if (process.state() == QProcess::NotRunning)
                return;
            ::kill(pid_t(process.processId()), SIGTERM);
            if (!process.waitForFinished(10000))
            {
                process.kill();
                process.waitForFinished();
            }
        }

        // Starts the program; false when it could not be started.
        bool start()
        {
            process.start();
            return process.waitForStarted();
        }

        QProcess process;
    };

    inline double loadAverage()
    {
        double load = 0;
        return getloadavg(&load, 1) == 1 ? load : -1;
    }
}
