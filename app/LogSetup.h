#pragma once

#include <QString>

#include <memory>
#include <string>

namespace spdlog
{
    class logger;
}

namespace Vestiq
{
    // Full path, in the local 8-bit encoding, of the log file of an application:
    // ~/Library/Logs/<name>/<name>.log. Creates the folder when it is missing.
    std::string getLoggerPath(const QString& applicationName);

    // Creates the logger "default" (coloured console, then the rotating file at logFilePath) and
    // makes it the library's default logger. When the file cannot be opened (read-only home, full
    // disk, a folder in its place) the logger writes to the console alone and says so there.
    std::shared_ptr<spdlog::logger> createDefaultLogger(const std::string& logFilePath);

    // Library-wide settings: automatic registration, no level filtering, flush on errors and
    // once a minute.
    void configureLogging();
}
