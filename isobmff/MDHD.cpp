/*
 * Parses a media header whose field widths depend on the box version, and exposes the values as
 * plain numbers. ReadData has to follow the payload order exactly, since each read starts where
 * the last one ended. The packed language code is split into its parts on reading and is kept that
 * way in the record, so accessors and the property list never deal with the packed form.
 */
#include "MDHD.h"

#include "BinaryStream.h"
#include "detail/VersionedField.h"

namespace ISOBMFF
{
    class MDHD::IMPL
    {
    public:
        uint64_t creationTime = 0;
        uint64_t modificationTime = 0;
        // Time units per second. Duration is counted in these units, so 96000 at a timescale of
        // 48000 lasts two seconds. It is 0 until read or set, so test it before dividing.
        uint32_t timescale = 0;
        uint64_t duration = 0;
        uint8_t pad = 0;
        // The three language letters as raw 5-bit values, not characters. The file format stores
        // each lowercase letter minus 0x60, so 21 stands for "u".
        uint8_t language0 = 0;
        uint8_t language1 = 0;
        uint8_t language2 = 0;
        uint16_t predefined = 0;
    };

    MDHD::MDHD() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(MDHD, FullBox)

    void MDHD::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // Available only once the full-box header has been read. It is passed to the reads of both
        // times and the duration; the timescale between them is 32 bits in every version.
        const uint8_t version = GetVersion();

        m_impl->creationTime = Detail::ReadVersionedUInt(stream, version);
        m_impl->modificationTime = Detail::ReadVersionedUInt(stream, version);
        m_impl->timescale = stream.ReadBigEndianUInt32();
        m_impl->duration = Detail::ReadVersionedUInt(stream, version);

        // One bit of padding, then three 5-bit letters, from the highest bit down. For 0x55C4 the
        // pad is 0 and the letters are 21, 14 and 4, which is "und" once 0x60 is added to each.
        const uint16_t language = stream.ReadBigEndianUInt16();
        m_impl->pad = static_cast<uint8_t>(language >> 15);
        m_impl->language0 = static_cast<uint8_t>((language >> 10) & 0x1F);
        m_impl->language1 = static_cast<uint8_t>((language >> 5) & 0x1F);
        m_impl->language2 = static_cast<uint8_t>(language & 0x1F);
        m_impl->predefined = stream.ReadBigEndianUInt16();
    }

    DisplayableObject::Properties MDHD::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Creation time", std::to_string(m_impl->creationTime));
        properties.emplace_back("Modification time", std::to_string(m_impl->modificationTime));
        properties.emplace_back("Timescale", std::to_string(m_impl->timescale));
        properties.emplace_back("Duration", std::to_string(m_impl->duration));
        properties.emplace_back("Pad", std::to_string(m_impl->pad));
        // The uint8_t values are promoted to int by std::to_string, so they print as numbers such
        // as 21 and not as characters.
        properties.emplace_back("Language0", std::to_string(m_impl->language0));
        properties.emplace_back("Language1", std::to_string(m_impl->language1));
        properties.emplace_back("Language2", std::to_string(m_impl->language2));
        properties.emplace_back("Predefined", std::to_string(m_impl->predefined));
        return properties;
    }

    void MDHD::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        // Both bases have a WriteDescription, so each is called by name: the box's own description
        // first, then the contained objects, of which GetDisplayableObjects reports none.
        FullBox::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> MDHD::GetDisplayableObjects() const { return {}; }

    uint64_t MDHD::GetCreationTime() const { return m_impl->creationTime; }
    uint64_t MDHD::GetModificationTime() const { return m_impl->modificationTime; }
    uint32_t MDHD::GetTimescale() const { return m_impl->timescale; }
    uint64_t MDHD::GetDuration() const { return m_impl->duration; }
    uint8_t MDHD::GetPad() const { return m_impl->pad; }
    uint8_t MDHD::GetLanguage0() const { return m_impl->language0; }
    uint8_t MDHD::GetLanguage1() const { return m_impl->language1; }
    uint8_t MDHD::GetLanguage2() const { return m_impl->language2; }
    uint16_t MDHD::GetPredefined() const { return m_impl->predefined; }
    void MDHD::SetCreationTime(uint64_t value) { m_impl->creationTime = value; }
    void MDHD::SetModificationTime(uint64_t value) { m_impl->modificationTime = value; }
    void MDHD::SetTimescale(uint32_t value) { m_impl->timescale = value; }
    void MDHD::SetDuration(uint64_t value) { m_impl->duration = value; }
    void MDHD::SetPad(uint8_t value) { m_impl->pad = value; }
    void MDHD::SetLanguage0(uint8_t value) { m_impl->language0 = value; }
    void MDHD::SetLanguage1(uint8_t value) { m_impl->language1 = value; }
    void MDHD::SetLanguage2(uint8_t value) { m_impl->language2 = value; }
    void MDHD::SetPredefined(uint16_t value) { m_impl->predefined = value; }
}
