#pragma once

#include "DisplayableObjectContainer.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Pixel information: the bit depth of each channel of an image item.
    class PIXI : public FullBox, public DisplayableObjectContainer
    {
    public:
        static constexpr char FourCC[] = "pixi";

        class Channel : public DisplayableObject
        {
        public:
            Channel();
            // Reads one byte of bits per channel.
            explicit Channel(BinaryStream& stream);

            Properties GetDisplayableProperties() const override;
            std::string GetName() const override;

            uint8_t GetBitsPerChannel() const;
            void SetBitsPerChannel(uint8_t value);

            ISOBMFF_VALUE_SEMANTICS(Channel)
        };

        PIXI();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

        std::vector<std::shared_ptr<Channel>> GetChannels() const;
        // An empty pointer is ignored.
        void AddChannel(std::shared_ptr<Channel> channel);

        ISOBMFF_VALUE_SEMANTICS(PIXI)
    };
}
