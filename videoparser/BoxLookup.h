#pragma once

#include <isobmff/Container.h>
#include <isobmff/File.h>
#include <isobmff/Parser.h>

#include <QDebug>

#include <memory>
#include <string>

namespace TavroParser
{
    enum class MissingLevel
    {
        Debug,
        Info
    };

    inline void logMissing(const char* message, MissingLevel level)
    {
        if (level == MissingLevel::Info)
            qInfo() << message;
        else
            qDebug() << message;
    }

    // The parsed file's root, or empty with the message logged.
    inline std::shared_ptr<ISOBMFF::File> parsedFile(const ISOBMFF::Parser& parser, MissingLevel level)
    {
        auto file = parser.GetFile();
        if (!file)
            logMissing("File does not exist.", level);
        return file;
    }

    // The first child of the type, when it is of class T; otherwise empty with the message logged
    // (no message when it is null).
    template <typename T, typename Parent>
    std::shared_ptr<T> childBox(const Parent& parent, const std::string& type, const char* missingMessage,
                                MissingLevel level = MissingLevel::Debug)
    {
        auto box = std::dynamic_pointer_cast<T>(parent->GetBox(type));
        if (!box && missingMessage)
            logMissing(missingMessage, level);
        return box;
    }
}
