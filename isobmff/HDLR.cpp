#include "HDLR.h"

#include "BinaryStream.h"
#include "Parser.h"
#include "detail/BoxString.h"

#include <array>

namespace ISOBMFF
{
    class HDLR::IMPL
    {
    public:
        uint32_t predefined = 0;
        std::string handlerType;
        std::array<uint32_t, 3> reserved {};
        std::string handlerName;
    };

    namespace
    {
        // QuickTime's media handler component type and manufacturer: their names are Pascal
        // strings even in files that do not say they are QuickTime.
        constexpr uint32_t QuickTimeMediaHandler = 0x6D686C72; // "mhlr"
        constexpr uint32_t QuickTimeManufacturer = 0x6170706C; // "appl"
    }

    HDLR::HDLR() : FullBox("hdlr") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(HDLR, FullBox)

    void HDLR::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        impl->predefined = stream.ReadBigEndianUInt32();
        impl->handlerType = stream.ReadFourCC();
        for (auto& word : impl->reserved)
            word = stream.ReadBigEndianUInt32();

        if (!stream.HasBytesAvailable())
        {
            impl->handlerName.clear();
            return;
        }

        const bool pascal = parser.GetPreferredStringType() == Parser::StringType::Pascal
            || impl->predefined == QuickTimeMediaHandler || impl->reserved[0] == QuickTimeManufacturer;
        impl->handlerName = Detail::ReadBoxString(stream, pascal);
    }

    DisplayableObject::Properties HDLR::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Handler type", impl->handlerType);
        properties.emplace_back("Handler name", impl->handlerName);
        return properties;
    }

    std::string HDLR::GetHandlerType() const { return impl->handlerType; }
    std::string HDLR::GetHandlerName() const { return impl->handlerName; }
    void HDLR::SetHandlerType(const std::string& value) { impl->handlerType = value; }
    void HDLR::SetHandlerName(const std::string& value) { impl->handlerName = value; }
}
