#pragma once

#include <string>

namespace ISOBMFF
{
    class BinaryStream;
    class Parser;
}

namespace ISOBMFF::Detail
{
    // The trailing strings of hdlr, infe and schm: a length byte and that many bytes (QuickTime),
    // or the bytes up to a zero byte.
    std::string ReadBoxString(BinaryStream& stream, bool pascal);
    // The same in the string type the parser prefers for the file being read.
    std::string ReadBoxString(const Parser& parser, BinaryStream& stream);
}
