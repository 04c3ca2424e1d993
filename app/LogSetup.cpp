#include "LogSetup.h"

#include <QDir>
#include <QStandardPaths>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>

namespace Vestiq
{
    namespace
    {
        constexpr std::size_t kMaxLogFileSize = 5 * 1024 * 1024;
        constexpr std::size_t kMaxLogFiles = 5;
    }

    std::string getLoggerPath(const QString& applicationName)
    {
        const QDir home(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
        const QDir logFolder(home.filePath(QStringLiteral("Library/Logs/") + applicationName));
        if (!logFolder.exists())
            logFolder.mkpath(QStringLiteral("."));
        return logFolder.filePath(applicationName + QStringLiteral(".log")).toLocal8Bit().toStdString();
    }

    std::shared_ptr<spdlog::logger> createDefaultLogger(const std::string& logFilePath)
    {
        std::vector<spdlog::sink_ptr> sinks { std::make_shared<spdlog::sinks::stdout_color_sink_mt>() };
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

        auto logger = std::make_shared<spdlog::logger>("default", sinks.begin(), sinks.end());
        spdlog::set_default_logger(logger);
        if (!fileError.empty())
            logger->error("Cannot open the log file, logging to the console only: {}", fileError);
        return logger;
    }

    void configureLogging()
    {
        spdlog::set_automatic_registration(true);
        spdlog::set_level(spdlog::level::trace);
        spdlog::flush_on(spdlog::level::err);
        spdlog::flush_every(std::chrono::minutes(1));
    }
}
