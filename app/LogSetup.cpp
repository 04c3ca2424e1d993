#include "LogSetup.h"

#include <QDir>
#include <QStandardPaths>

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
        constexpr std::size_t kMaxLogFileSize = 5 * 1024 * 1024;
        constexpr std::size_t kMaxLogFiles = 5;

        // Called by the library, on the logging thread, for a line it could not write or flush.
        void reportFirstWriteFailure(const std::string& error)
        {
            static std::atomic_flag reported;
            if (!reported.test_and_set())
                std::fprintf(stderr, "The log file is no longer written: %s\n", error.c_str());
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
        auto logger = std::make_shared<spdlog::logger>("default", sinks.begin(), sinks.end());
        spdlog::set_default_logger(logger);
        return logger;
    }

    void configureLogging()
    {
        spdlog::set_automatic_registration(true);
        spdlog::set_level(spdlog::level::trace);
        spdlog::flush_on(spdlog::level::err);
        spdlog::flush_every(std::chrono::minutes(1));
        spdlog::set_error_handler(reportFirstWriteFailure);
    }

    void flushLogs()
    {
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
    }
}
