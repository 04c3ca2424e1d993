#pragma once

// Helpers of the box tests: parse bytes as a file and walk down to a typed box, and capture
// the message of a failure.

#include "BoxBytes.h"

#include <isobmff/Box.h>
#include <isobmff/Container.h>
#include <isobmff/File.h>
#include <isobmff/Parser.h>

#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ParsedBoxes
{
    // The message of the std::runtime_error that the action throws; empty when it succeeds.
    inline QString ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const std::runtime_error& error)
        {
            return QString::fromStdString(error.what());
        }
        return {};
    }

    // Whether the box was made as a plain Box (a type nobody registered), not a subclass.
    inline bool IsPlainBox(const std::shared_ptr<ISOBMFF::Box>& box)
    {
        const ISOBMFF::Box& object = *box;
        return typeid(object) == typeid(ISOBMFF::Box);
    }

    // Follows the path of box types from the container, taking the first child of each type.
    // Empty when a step is missing or the result is not a T.
    template <typename T>
    std::shared_ptr<T> Find(std::shared_ptr<ISOBMFF::Box> from, std::initializer_list<std::string> path)
    {
        for (const std::string& type : path)
        {
            const auto container = std::dynamic_pointer_cast<ISOBMFF::Container>(from);
            from = container ? container->GetBox(type) : nullptr;
        }
        return std::dynamic_pointer_cast<T>(from);
    }

    template <typename T>
    std::shared_ptr<T> ParseAndFind(ISOBMFF::Parser& parser, const BoxBytes::Bytes& file,
                                    std::initializer_list<std::string> path)
    {
        parser.Parse(file);
        return Find<T>(parser.GetFile(), path);
    }

    template <typename T>
    std::shared_ptr<T> ParseAndFind(const BoxBytes::Bytes& file, std::initializer_list<std::string> path)
    {
        ISOBMFF::Parser parser;
        return ParseAndFind<T>(parser, file, path);
    }

    // The first box of its type inside a moov box, parsed with the default registrations.
    template <typename T>
    std::shared_ptr<T> ParseInMoov(const BoxBytes::Bytes& box, const std::string& type)
    {
        return ParseAndFind<T>(BoxBytes::Box("moov", box), { "moov", type });
    }

    // The failure message of parsing the box inside a moov box; empty when it parses.
    inline QString ParseErrorInMoov(const BoxBytes::Bytes& box)
    {
        return ErrorOf([&] { ISOBMFF::Parser parser(BoxBytes::Box("moov", box)); });
    }

    // An ftyp box with the given major brand; "qt  " makes the parser read Pascal strings.
    inline BoxBytes::Bytes Ftyp(const std::string& majorBrand)
    {
        return BoxBytes::Box("ftyp", BoxBytes::Cat({ BoxBytes::Text(majorBrand), BoxBytes::U32(0) }));
    }

    // Lines joined by line feeds, the form of every text description.
    inline std::string Lines(std::initializer_list<std::string> lines)
    {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        return text;
    }
}
