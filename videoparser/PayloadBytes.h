#pragma once

#include <isobmff/BinaryStream.h>

#include <QByteArray>

namespace ISOBMFF
{
    // Everything left in the stream, as a QByteArray.
    inline QByteArray ReadAllAsByteArray(BinaryStream& stream)
    {
        const std::vector<uint8_t> bytes = stream.ReadAllData();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    }
}
