/*
 * Reads a string in one of two layouts; the parser overload only turns the preferred string type
 * into the flag and delegates.
 */
#include "BoxString.h"

#include <isobmff/BinaryStream.h>
#include <isobmff/Parser.h>

namespace ISOBMFF::Detail
{
    std::string ReadBoxString(BinaryStream& stream, bool pascal)
    {
        return pascal ? stream.ReadPascalString() : stream.ReadNULLTerminatedString();
    }

    std::string ReadBoxString(const Parser& parser, BinaryStream& stream)
    {
        return ReadBoxString(stream, parser.GetPreferredStringType() == Parser::StringType::Pascal);
    }
}
