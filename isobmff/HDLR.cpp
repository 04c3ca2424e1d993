#include "HDLR.h"

#include "BinaryStream.h"
#include "Parser.h"

#include <algorithm>
#include <array>
#include <vector>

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

        // The name up to its zero byte. Other tools end the payload with the name alone, often
        // behind a length byte, and no terminator: then the rest of the payload is the name,
        // without a first byte that counts exactly the bytes after it.
        std::string ReadTerminatedName(BinaryStream& stream)
        {
            const std::vector<uint8_t> rest = stream.ReadAllData();
            auto first = rest.begin();
            auto last = std::find(rest.begin(), rest.end(), uint8_t { 0 });
            if (last == rest.end() && std::size_t { rest.front() } + 1 == rest.size())
                ++first;
            return std::string(first, last);
        }
    }

    HDLR::HDLR() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(HDLR, FullBox)

    void HDLR::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        m_impl->predefined = stream.ReadBigEndianUInt32();
        m_impl->handlerType = stream.ReadFourCC();
        for (auto& word : m_impl->reserved)
            word = stream.ReadBigEndianUInt32();

        if (!stream.HasBytesAvailable())
        {
            m_impl->handlerName.clear();
            return;
        }

        const bool pascal = parser.GetPreferredStringType() == Parser::StringType::Pascal
            || m_impl->predefined == QuickTimeMediaHandler || m_impl->reserved[0] == QuickTimeManufacturer;
        m_impl->handlerName = pascal ? stream.ReadPascalString() : ReadTerminatedName(stream);
    }

    DisplayableObject::Properties HDLR::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Handler type", m_impl->handlerType);
        properties.emplace_back("Handler name", m_impl->handlerName);
        return properties;
    }

    std::string HDLR::GetHandlerType() const { return m_impl->handlerType; }
    std::string HDLR::GetHandlerName() const { return m_impl->handlerName; }
    void HDLR::SetHandlerType(const std::string& value) { m_impl->handlerType = value; }
    void HDLR::SetHandlerName(const std::string& value) { m_impl->handlerName = value; }
}
