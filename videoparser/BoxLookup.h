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

    // The message, and after it the file when the reader was told its name: a file refused for a
    // missing box is named in the line that says why.
    inline void logMissing(const char* message, const QString& fileName, MissingLevel level)
    {
        QDebug line = level == MissingLevel::Info ? qInfo() : qDebug();
        line << message;
        if (!fileName.isEmpty())
            line << fileName;
    }

    // The parsed file's root, or empty with the message logged.
    inline std::shared_ptr<ISOBMFF::File> parsedFile(const ISOBMFF::Parser& parser, const QString& fileName,
                                                     MissingLevel level)
    {
        auto file = parser.GetFile();
        if (!file)
            logMissing("File does not exist.", fileName, level);
        return file;
    }

    // The first child of the type, when it is of class T; otherwise empty with the message logged
    // (no message when it is null).
    template <typename T, typename Parent>
    std::shared_ptr<T> childBox(const Parent& parent, const std::string& type, const char* missingMessage,
                                const QString& fileName, MissingLevel level = MissingLevel::Debug)
    {
        auto box = std::dynamic_pointer_cast<T>(parent->GetBox(type));
        if (!box && missingMessage)
            logMissing(missingMessage, fileName, level);
        return box;
    }

    // The first track of a parsed movie (the file needs an ftyp box), or empty with the message
    // of the first missing step logged at info level.
    inline std::shared_ptr<ISOBMFF::ContainerBox> firstTrack(const ISOBMFF::Parser& parser, const QString& fileName)
    {
        const auto file = parsedFile(parser, fileName, MissingLevel::Info);
        if (!file
            || !childBox<ISOBMFF::FTYP>(file, ISOBMFF::FTYP::FourCC, "Ftyp box not found.", fileName,
                                        MissingLevel::Info))
            return {};
        const auto moov =
            childBox<ISOBMFF::ContainerBox>(file, "moov", "Moov box not found.", fileName, MissingLevel::Info);
        if (!moov)
            return {};
        return childBox<ISOBMFF::ContainerBox>(moov, "trak", "Trak box not found.", fileName, MissingLevel::Info);
    }

    // The top-level meta box, which holds the signature block and the device record, or empty
    // with the message of the first missing step logged at debug level.
    inline std::shared_ptr<ISOBMFF::META> topLevelMeta(const ISOBMFF::Parser& parser, const QString& fileName)
    {
        const auto file = parsedFile(parser, fileName, MissingLevel::Debug);
        if (!file)
            return {};
        return childBox<ISOBMFF::META>(file, ISOBMFF::META::FourCC, "Meta box not found.", fileName);
    }
}
