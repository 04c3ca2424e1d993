#pragma once

// What the player facade's benchmarks share: their environment and application, the export they
// play, waiting in the event loop, and the figures of their rounds.

#include "LargeSignedExport.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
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

    // The options by which a facade benchmark is given its export: a file, or the size of one to
    // write and where.
    inline void addExportOptions(QCommandLineParser& options, const QString& defaultMiB)
    {
        options.addPositionalArgument("MiB", QStringLiteral("size of the export (default %1)").arg(defaultMiB));
        options.addOption({ "folder", "where the export is written", "DIR" });
        options.addOption({ "file", "a signed export to use instead of writing one", "FILE" });
    }

    // The export that the options name, or one written into the folder, which must outlive its
    // use; an empty text when writing failed.
    inline QString exportFromOptions(const QCommandLineParser& options, const QTemporaryDir& folder,
                                     const QString& defaultMiB)
    {
        QString path = options.value("file");
        if (path.isEmpty())
        {
            const qint64 mib = options.positionalArguments().value(0, defaultMiB).toLongLong();
            std::printf("writing a signed export of %lld MiB\n", mib);
            std::fflush(stdout);
            path = folder.isValid() ? makeLargeSignedExport(folder.path(), mib) : QString();
            if (path.isEmpty())
                return {};
        }
        std::printf("file: %s, %lld bytes\n", qPrintable(path), QFileInfo(path).size());
        return path;
    }

    // The folder where an export is written: under --folder, or the system's temporary folder.
    inline QString exportFolderTemplate(const QCommandLineParser& options)
    {
        return options.isSet("folder") ? options.value("folder") + "/bench-XXXXXX" : QString();
    }

    // The figures of the rounds, and their median.
    inline qint64 median(std::vector<qint64> values)
    {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    inline QString joined(const std::vector<qint64>& values)
    {
        QStringList texts;
        for (const qint64 value : values)
            texts << QString::number(value);
        return texts.join(' ');
    }
}
