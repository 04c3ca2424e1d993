/*
 * Declares the entry that gives an item its ID, type and name. ReadData fills it from a box, or
 * the setters fill it by hand; which fields carry data depends on the version and the item type.
 */
#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // One item information entry: item ID, protection index, type, name and MIME or URI details.
    class INFE : public FullBox
    {
    public:
        static constexpr char FourCC[] = "infe";

        INFE();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;

        uint32_t GetItemID() const;
        uint16_t GetItemProtectionIndex() const;
        // Four characters, padded with a space where needed, as in "uri ".
        std::string GetItemType() const;
        std::string GetItemName() const;
        std::string GetContentType() const;
        std::string GetContentEncoding() const;
        std::string GetItemURIType() const;
        void SetItemID(uint32_t value);
        void SetItemProtectionIndex(uint16_t value);
        void SetItemType(const std::string& value);
        void SetItemName(const std::string& value);
        void SetContentType(const std::string& value);
        void SetContentEncoding(const std::string& value);
        void SetItemURIType(const std::string& value);

        ISOBMFF_VALUE_SEMANTICS(INFE)
    };
}
