#pragma once

#include "DisplayableObject.h"
#include "ImplPointer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ISOBMFF
{
    class BinaryStream;
    class Parser;

    // Base of every box. A type nobody registered is made as a plain Box that keeps its payload.
    class Box : public DisplayableObject
    {
    public:
        explicit Box(const std::string& type);

        Properties GetDisplayableProperties() const override;
        std::string GetName() const override;
        // The payload's absolute file offset minus 8: the box start for a 32-bit size.
        virtual uint64_t GetOffset() const;
        virtual void SetOffset(uint64_t offset);
        // Reads the payload from a stream that holds exactly the payload.
        virtual void ReadData(Parser& parser, BinaryStream& stream);
        virtual std::vector<uint8_t> GetData() const;

        ISOBMFF_VALUE_SEMANTICS(Box)
    };
}
