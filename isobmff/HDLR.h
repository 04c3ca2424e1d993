/*
 * Declares a full box with a handler type code and a handler name; ReadData chooses how to read
 * the name from the parser's preferred string type and from two values in the payload.
 */
#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Handler reference: what kind of media (or metadata) its container holds.
    class HDLR : public FullBox
    {
    public:
        static constexpr char FourCC[] = "hdlr";

        HDLR();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        std::string GetHandlerType() const;
        std::string GetHandlerName() const;
        void SetHandlerType(const std::string& value);
        void SetHandlerName(const std::string& value);

        ISOBMFF_VALUE_SEMANTICS(HDLR)
    };
}
