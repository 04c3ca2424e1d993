#pragma once

#include <isobmff/Container.h>
#include <isobmff/FTYP.h>
#include <isobmff/File.h>
#include <isobmff/META.h>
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

    // The first track of a parsed movie (the file needs an ftyp box), or empty with the message
    // of the first missing step logged at info level.
    inline std::shared_ptr<ISOBMFF::ContainerBox> firstTrack(const ISOBMFF::Parser& parser)
    {
        const auto file = parsedFile(parser, MissingLevel::Info);
        if (!file || !childBox<ISOBMFF::FTYP>(file, ISOBMFF::FTYP::FourCC, "Ftyp box not found.", MissingLevel::Info))
            return {};
        const auto moov = childBox<ISOBMFF::ContainerBox>(file, "moov", "Moov box not found.", MissingLevel::Info);
        if (!moov)
            return {};
        return childBox<ISOBMFF::ContainerBox>(moov, "trak", "Trak box not found.", MissingLevel::Info);
    }

    // The top-level meta box, which holds the signature block and the device record, or empty
    // with the message of the first missing step logged at debug level.
    inline std::shared_ptr<ISOBMFF::META> topLevelMeta(const ISOBMFF::Parser& parser)
    {
        const auto file = parsedFile(parser, MissingLevel::Debug);
        if (!file)
            return {};
        return childBox<ISOBMFF::META>(file, ISOBMFF::META::FourCC, "Meta box not found.");
    }
}
