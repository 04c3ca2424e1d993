/*
 * Parses one item information entry and holds its fields. ReadData follows one of two layouts
 * chosen by the box version: the older one has a name and MIME strings but no item type, while the
 * newer one has a four-character type that decides which strings come after the name. The fields
 * are packed in sequence, so each read depends on the previous ones having consumed the right
 * number of bytes. Getters and setters work on the stored values alone.
 */
#include "INFE.h"

#include "BinaryStream.h"
#include "detail/BoxString.h"

namespace ISOBMFF
{
    class INFE::IMPL
    {
    public:
        uint32_t itemID = 0;
        uint16_t itemProtectionIndex = 0;
        // Filled by parsing from version 2 on; an entry newly read from an older version leaves it
        // empty.
        std::string itemType;
        std::string itemName;
        std::string contentType;
        std::string contentEncoding;
        // Read only for items of type "uri ".
        std::string itemURIType;
    };

    INFE::INFE() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(INFE, FullBox)

    void INFE::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint8_t version = GetVersion();
        // Each call takes the next string from the stream, so the order of the calls below is the
        // order of the fields in the box.
        const auto readString = [&] { return Detail::ReadBoxString(parser, stream); };

        if (version < 2)
        {
            m_impl->itemID = stream.ReadBigEndianUInt16();
            m_impl->itemProtectionIndex = stream.ReadBigEndianUInt16();
            m_impl->itemName = readString();
            m_impl->contentType = readString();
            m_impl->contentEncoding = readString();
            // Stops here because the older layout has no type field; going on would read past its
            // end.
            return;
        }

        // Version 3 differs from version 2 only in the wider ID: 8 bytes come before the name in
        // version 2 (2 + 2 + 4) and 10 in version 3.
        if (version == 2)
            m_impl->itemID = stream.ReadBigEndianUInt16();
        else if (version == 3)
            m_impl->itemID = stream.ReadBigEndianUInt32();
        m_impl->itemProtectionIndex = stream.ReadBigEndianUInt16();
        m_impl->itemType = stream.ReadFourCC();
        m_impl->itemName = readString();
        // The type must be known before these strings are read, since other types do not carry
        // them.
        if (m_impl->itemType == "mime")
        {
            m_impl->contentType = readString();
            m_impl->contentEncoding = readString();
        }
        else if (m_impl->itemType == "uri ")
            m_impl->itemURIType = readString();
    }

    DisplayableObject::Properties INFE::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Item ID", std::to_string(m_impl->itemID));
        properties.emplace_back("Item protection index", std::to_string(m_impl->itemProtectionIndex));
        properties.emplace_back("Item type", m_impl->itemType);
        properties.emplace_back("Item name", m_impl->itemName);
        properties.emplace_back("Content type", m_impl->contentType);
        properties.emplace_back("Content encoding", m_impl->contentEncoding);
        // Every field is listed whatever the version or type, so those that do not apply show up
        // empty.
        properties.emplace_back("Item URI type", m_impl->itemURIType);
        return properties;
    }

    uint32_t INFE::GetItemID() const { return m_impl->itemID; }
    uint16_t INFE::GetItemProtectionIndex() const { return m_impl->itemProtectionIndex; }
    std::string INFE::GetItemType() const { return m_impl->itemType; }
    std::string INFE::GetItemName() const { return m_impl->itemName; }
    std::string INFE::GetContentType() const { return m_impl->contentType; }
    std::string INFE::GetContentEncoding() const { return m_impl->contentEncoding; }
    std::string INFE::GetItemURIType() const { return m_impl->itemURIType; }
    void INFE::SetItemID(uint32_t value) { m_impl->itemID = value; }
    void INFE::SetItemProtectionIndex(uint16_t value) { m_impl->itemProtectionIndex = value; }
    // Changes the type alone; the MIME and URI strings stay as they were, so a caller switching
    // types sets them too.
    void INFE::SetItemType(const std::string& value) { m_impl->itemType = value; }
    void INFE::SetItemName(const std::string& value) { m_impl->itemName = value; }
    void INFE::SetContentType(const std::string& value) { m_impl->contentType = value; }
    void INFE::SetContentEncoding(const std::string& value) { m_impl->contentEncoding = value; }
    void INFE::SetItemURIType(const std::string& value) { m_impl->itemURIType = value; }
}
