#pragma once

#include <BoxBytes.h>

#include <videoparser/ParserSetup.h>

#include <isobmff/File.h>
#include <isobmff/Parser.h>

#include <QString>

#include <memory>
#include <stdexcept>

// A parser of the video reader's kind after parsing the bytes; parse errors propagate.
inline std::shared_ptr<ISOBMFF::Parser> parsed(const BoxBytes::Bytes& bytes)
{
    auto parser = TavroParser::prepareISOParser();
    parser->Parse(bytes);
    return parser;
}

// The message of the parse's exception, empty when the bytes parse.
inline QString parseError(const BoxBytes::Bytes& bytes)
{
    try
    {
        parsed(bytes);
    }
    catch (const std::exception& error)
    {
        return QString::fromStdString(error.what());
    }
    return {};
}

// The first top-level box of the type, as class T.
template <typename T>
std::shared_ptr<T> topLevel(const BoxBytes::Bytes& bytes, const std::string& type)
{
    return std::dynamic_pointer_cast<T>(parsed(bytes)->GetFile()->GetBox(type));
}
