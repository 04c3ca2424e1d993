#pragma once

#include <QString>

#include <chrono>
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

    // Where the log's console copy goes: standard output, or nowhere when standard output carries
    // the program's own results (`--verify`).
    enum class ConsoleLog
    {
        StandardOutput,
        None
    };

    // Creates the logger "default" (coloured console, then the rotating file at logFilePath) and
    // makes it the library's default logger. When the file cannot be opened (read-only home, full
    // disk, a folder in its place) the logger writes to the console alone, if it has one, and one
    // line on standard error says so: the console copy on standard output may be going nowhere.
    std::shared_ptr<spdlog::logger> createDefaultLogger(const std::string& logFilePath,
                                                        ConsoleLog console = ConsoleLog::StandardOutput);

    // Library-wide settings: automatic registration, no level filtering, flush on errors and
    // once every flushInterval, on a thread of its own. The first line that cannot be written (a
    // full disk) is reported once on standard error; the library would otherwise repeat its
    // report every second, or say nothing at all when no line is logged after it.
    void configureLogging(std::chrono::seconds flushInterval = std::chrono::minutes(1));

    // Writes out what every logger holds: before the process ends, so that its last lines are
    // in the file and not only in a buffer.
    void flushLogs();
}
