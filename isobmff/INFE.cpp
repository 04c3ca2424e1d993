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
        std::string itemType;
        std::string itemName;
        std::string contentType;
        std::string contentEncoding;
        std::string itemURIType;
    };

    INFE::INFE() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(INFE, FullBox)

    void INFE::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint8_t version = GetVersion();
        const auto readString = [&] { return Detail::ReadBoxString(parser, stream); };

        if (version < 2)
        {
            impl->itemID = stream.ReadBigEndianUInt16();
            impl->itemProtectionIndex = stream.ReadBigEndianUInt16();
            impl->itemName = readString();
            impl->contentType = readString();
            impl->contentEncoding = readString();
            return;
        }

        if (version == 2)
            impl->itemID = stream.ReadBigEndianUInt16();
        else if (version == 3)
            impl->itemID = stream.ReadBigEndianUInt32();
        impl->itemProtectionIndex = stream.ReadBigEndianUInt16();
        impl->itemType = stream.ReadFourCC();
        impl->itemName = readString();
        if (impl->itemType == "mime")
        {
            impl->contentType = readString();
            impl->contentEncoding = readString();
        }
        else if (impl->itemType == "uri ")
            impl->itemURIType = readString();
    }

    DisplayableObject::Properties INFE::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Item ID", std::to_string(impl->itemID));
        properties.emplace_back("Item protection index", std::to_string(impl->itemProtectionIndex));
        properties.emplace_back("Item type", impl->itemType);
        properties.emplace_back("Item name", impl->itemName);
        properties.emplace_back("Content type", impl->contentType);
        properties.emplace_back("Content encoding", impl->contentEncoding);
        properties.emplace_back("Item URI type", impl->itemURIType);
        return properties;
    }

    uint32_t INFE::GetItemID() const { return impl->itemID; }
    uint16_t INFE::GetItemProtectionIndex() const { return impl->itemProtectionIndex; }
    std::string INFE::GetItemType() const { return impl->itemType; }
    std::string INFE::GetItemName() const { return impl->itemName; }
    std::string INFE::GetContentType() const { return impl->contentType; }
    std::string INFE::GetContentEncoding() const { return impl->contentEncoding; }
    std::string INFE::GetItemURIType() const { return impl->itemURIType; }
    void INFE::SetItemID(uint32_t value) { impl->itemID = value; }
    void INFE::SetItemProtectionIndex(uint16_t value) { impl->itemProtectionIndex = value; }
    void INFE::SetItemType(const std::string& value) { impl->itemType = value; }
    void INFE::SetItemName(const std::string& value) { impl->itemName = value; }
    void INFE::SetContentType(const std::string& value) { impl->contentType = value; }
    void INFE::SetContentEncoding(const std::string& value) { impl->contentEncoding = value; }
    void INFE::SetItemURIType(const std::string& value) { impl->itemURIType = value; }
}
