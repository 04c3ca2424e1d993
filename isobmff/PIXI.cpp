/*
 * Reads a counted list of one-byte channel depths and presents each as a displayable child object.
 * ReadData creates one Channel per byte, and the container base then writes those channels below
 * the box's own description. Channels are shared pointers, so a copied box has its own list but
 * refers to the same Channel objects.
 */
#include "PIXI.h"

#include "BinaryStream.h"
#include "detail/DisplayableList.h"
#include "detail/RecordCount.h"

namespace ISOBMFF
{
    class PIXI::IMPL
    {
    public:
        std::vector<std::shared_ptr<Channel>> channels;
    };

    class PIXI::Channel::IMPL
    {
    public:
        uint8_t bitsPerChannel = 0;
    };

    PIXI::PIXI() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(PIXI, FullBox)

    void PIXI::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        const uint8_t count = stream.ReadUInt8();
        // The 1 is the size in bytes of one channel and has to match what the Channel constructor
        // reads. The check precedes the clear, so if it throws, the previous channels are still
        // there.
        Detail::CheckRecordCount(stream, count, 1);
        m_impl->channels.clear();
        // The bytes 03 08 08 08 give three channels of 8 bits; a count of 0 leaves the list empty.
        for (uint8_t i = 0; i < count; ++i)
            m_impl->channels.push_back(std::make_shared<Channel>(stream));
    }

    DisplayableObject::Properties PIXI::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        properties.emplace_back("Channels", std::to_string(m_impl->channels.size()));
        return properties;
    }

    void PIXI::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> PIXI::GetDisplayableObjects() const
    {
        return Detail::AsDisplayable(m_impl->channels);
    }

    std::vector<std::shared_ptr<PIXI::Channel>> PIXI::GetChannels() const { return m_impl->channels; }
    void PIXI::AddChannel(std::shared_ptr<Channel> channel)
    {
        Detail::AppendRecord(m_impl->channels, std::move(channel));
    }

    PIXI::Channel::Channel() = default;

    // Consumes exactly one byte, which lets ReadData call it repeatedly on the same stream.
    PIXI::Channel::Channel(BinaryStream& stream) { m_impl->bitsPerChannel = stream.ReadUInt8(); }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(PIXI::Channel, Channel)

    DisplayableObject::Properties PIXI::Channel::GetDisplayableProperties() const
    {
        return { { "Bits per channel", std::to_string(m_impl->bitsPerChannel) } };
    }

    std::string PIXI::Channel::GetName() const { return "Channel"; }

    uint8_t PIXI::Channel::GetBitsPerChannel() const { return m_impl->bitsPerChannel; }
    void PIXI::Channel::SetBitsPerChannel(uint8_t value) { m_impl->bitsPerChannel = value; }
}
