#include "QtMessageLog.h"

#include <spdlog/spdlog.h>

#include <mutex>
#include <optional>

namespace Vestiq
{
    namespace
    {
        constexpr char kQtLoggerName[] = "qt";

        std::shared_ptr<spdlog::logger> qtLogger()
        {
            if (auto logger = spdlog::get(kQtLoggerName))
                return logger;

            // Two threads may write their first message at the same moment; the registry throws on a
            // second logger of the same name, and a throw out of a message handler ends the process.
            static std::mutex creationMutex;
            const std::lock_guard lock(creationMutex);
            if (auto logger = spdlog::get(kQtLoggerName))
                return logger;

            // The sinks are given before registration so that no other thread can see the logger
            // without them.
            const auto& sinks = spdlog::default_logger()->sinks();
            auto logger = std::make_shared<spdlog::logger>(kQtLoggerName, sinks.begin(), sinks.end());
            spdlog::initialize_logger(logger);
            return logger;
        }

        std::optional<spdlog::level::level_enum> levelOf(QtMsgType type)
        {
            switch (type)
            {
            case QtDebugMsg:
                return spdlog::level::debug;
            case QtInfoMsg:
                return spdlog::level::info;
            case QtWarningMsg:
                return spdlog::level::warn;
            case QtCriticalMsg:
            case QtFatalMsg:
                return spdlog::level::critical;
            }
            return std::nullopt;
        }
    }

    void logQtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const auto logger = qtLogger();
        const std::string text = message.toLocal8Bit().toStdString();
        const char* category = context.category ? context.category : "";
        if (const auto level = levelOf(type))
            logger->log(*level, "[{}] {}", category, text);
    }
}
