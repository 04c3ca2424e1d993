/*
 * Sets up spdlog: a default logger that writes to a rotating file and, if asked, the console, a
 * background flush and a single report of write failures. createDefaultLogger has to run before
 * configureLogging, which lays its level, flush rule and error handler on the loggers already
 * registered; set_default_logger does not give them to a logger it installs later.
 */
#include "LogSetup.h"

#include <platform/ThreadSignalStack.h>

#include <QDir>
#include <QStandardPaths>

#include <spdlog/common.h> // periodic_worker.h needs it first
#include <spdlog/details/periodic_worker.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace Vestiq
{
    namespace
    {
        // With five rotated files beside the current one, the log takes about 6 x 5 MiB = 30 MiB
        // at most.
        constexpr std::size_t kMaxLogFileSize = 5 * 1024 * 1024;
        constexpr std::size_t kMaxLogFiles = 5;

        // Called by the library, on the logging thread, for a line it could not write or flush.
        void reportFirstWriteFailure(const std::string& error)
        {
            static std::atomic_flag reported;
            // test_and_set returns the flag's earlier value, so one caller prints even when
            // several threads fail together.
            if (!reported.test_and_set())
                std::fprintf(stderr, "The log file is no longer written: %s\n", error.c_str());
        }

        // The thread that flushes the logs now and then. The library's own (flush_every) calls
        // nothing of ours on it, and every thread of the player takes a signal stack. Made after
        // the library's registry, so destroyed (and joined) before it.
        std::unique_ptr<spdlog::details::periodic_worker>& periodicFlusher()
        {
            static std::unique_ptr<spdlog::details::periodic_worker> flusher;
            return flusher;
        }
    }

    std::string getLoggerPath(const QString& applicationName)
    {
        const QDir home(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
        const QDir logFolder(home.filePath(QStringLiteral("Library/Logs/") + applicationName));
        if (!logFolder.exists())
            logFolder.mkpath(QStringLiteral("."));
        return logFolder.filePath(applicationName + QStringLiteral(".log")).toLocal8Bit().toStdString();
    }

    std::shared_ptr<spdlog::logger> createDefaultLogger(const std::string& logFilePath, ConsoleLog console)
    {
        std::vector<spdlog::sink_ptr> sinks;
        if (console == ConsoleLog::StandardOutput)
            sinks.push_back(std::make_shared<spdlog::sinks::stdout_color_sink_mt>());
        std::string fileError;
        try
        {
            // The last argument, false, keeps the file from being rotated on opening, so a new
            // start appends to it.
            sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(logFilePath, kMaxLogFileSize,
                                                                                   kMaxLogFiles, false));
        }
        catch (const std::exception& error)
        {
            fileError = error.what();
        }

        if (!fileError.empty())
            std::fprintf(stderr, "Cannot open the log file, logging %s: %s\n",
                         console == ConsoleLog::StandardOutput ? "to the console only" : "nowhere", fileError.c_str());
        // With no sink at all the logger still exists and drops its lines, so callers need no null
        // check.
        auto logger = std::make_shared<spdlog::logger>("default", sinks.begin(), sinks.end());
        spdlog::set_default_logger(logger);
        return logger;
    }

    void configureLogging(std::chrono::seconds flushInterval)
    {
        // These calls make sure the library's registry exists before periodicFlusher is first
        // entered, which the order of destruction rests on.
        spdlog::set_automatic_registration(true);
        spdlog::set_level(spdlog::level::trace);
        spdlog::flush_on(spdlog::level::err);
        periodicFlusher() = std::make_unique<spdlog::details::periodic_worker>(
            [] {
                // The worker has no hook for its thread's start, so this is repeated at each
                // flush.
                Platform::useSignalStack();
                flushLogs();
            },
            flushInterval);
        spdlog::set_error_handler(reportFirstWriteFailure);
    }

    void flushLogs()
    {
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
    }
}
