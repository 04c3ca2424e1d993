/*
 * Decodes a track header in strict stream order and keeps its fields in the private record, which
 * the accessors and the displayed properties share. The version read by FullBox decides the width
 * of the two times and the duration, and so the position of everything after them. Values are
 * stored as read, except width and height, which become floats, and the matrix, which has its own
 * type.
 */
#include "TKHD.h"

#include "BinaryStream.h"
#include "detail/VersionedField.h"

#include <charconv>

namespace ISOBMFF
{
    class TKHD::IMPL
    {
    public:
        // Times and duration are held in 64 bits, so both the 32-bit and the 64-bit layout fit
        // without loss.
        uint64_t creationTime = 0;
        uint64_t modificationTime = 0;
        uint32_t trackID = 0;
        uint64_t duration = 0;
        uint16_t layer = 0;
        uint16_t alternateGroup = 0;
        uint16_t volume = 0;
        Matrix matrix;
        float width = 0;
        float height = 0;
    };

    namespace
    {
        // Six decimals with a decimal point whatever the process's C locale says: the GUI
        // application adopts the user's locale, which may write a comma instead.
        std::string Fixed(float value)
        {
            // Large enough for any finite float: a sign, up to 39 integer digits, the point and
            // six decimals make 47 characters.
            char text[64];
            const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
            // to_chars writes no terminating zero, so the end pointer has to give the length.
            return std::string(text, result.ptr);
        }
    }

    TKHD::TKHD() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(TKHD, FullBox)

    void TKHD::ReadData(Parser& parser, BinaryStream& stream)
    {
        // Must come first: it consumes the version and flags, and GetVersion() below depends on
        // it.
        FullBox::ReadData(parser, stream);
        const uint8_t version = GetVersion();

        // With version 1 this field takes 8 bytes, otherwise 4. The fields before the matrix
        // therefore span 48 bytes in version 1 and 36 in the others.
        m_impl->creationTime = Detail::ReadVersionedUInt(stream, version);
        m_impl->modificationTime = Detail::ReadVersionedUInt(stream, version);
        m_impl->trackID = stream.ReadBigEndianUInt32();
        // The unnamed reads here and below discard reserved fields; dropping one would shift every
        // later field.
        stream.ReadBigEndianUInt32();
        m_impl->duration = Detail::ReadVersionedUInt(stream, version);
        stream.ReadBigEndianUInt32();
        stream.ReadBigEndianUInt32();
        m_impl->layer = stream.ReadBigEndianUInt16();
        m_impl->alternateGroup = stream.ReadBigEndianUInt16();
        // Kept as the raw 16-bit number, without converting its 8.8 fixed-point form.
        m_impl->volume = stream.ReadBigEndianUInt16();
        stream.ReadBigEndianUInt16();
        m_impl->matrix = stream.ReadMatrix();
        // 16.16 fixed point: the bytes 01 40 00 00 stand for a width of 320.
        m_impl->width = stream.ReadBigEndianFixedPoint(16, 16);
        m_impl->height = stream.ReadBigEndianFixedPoint(16, 16);
    }

    DisplayableObject::Properties TKHD::GetDisplayableProperties() const
    {
        auto properties = FullBox::GetDisplayableProperties();
        properties.emplace_back("Creation time", std::to_string(m_impl->creationTime));
        properties.emplace_back("Modification time", std::to_string(m_impl->modificationTime));
        properties.emplace_back("Track ID", std::to_string(m_impl->trackID));
        properties.emplace_back("Duration", std::to_string(m_impl->duration));
        properties.emplace_back("Layer", std::to_string(m_impl->layer));
        properties.emplace_back("Alternate group", std::to_string(m_impl->alternateGroup));
        // Shows the raw number, so a full volume of 1.0, stored as 0x0100, appears as 256.
        properties.emplace_back("Volume", std::to_string(m_impl->volume));
        properties.emplace_back("Matrix", m_impl->matrix.ToString());
        properties.emplace_back("Width", Fixed(m_impl->width));
        properties.emplace_back("Height", Fixed(m_impl->height));
        return properties;
    }

    uint64_t TKHD::GetCreationTime() const { return m_impl->creationTime; }
    uint64_t TKHD::GetModificationTime() const { return m_impl->modificationTime; }
    uint32_t TKHD::GetTrackID() const { return m_impl->trackID; }
    uint64_t TKHD::GetDuration() const { return m_impl->duration; }
    uint16_t TKHD::GetLayer() const { return m_impl->layer; }
    uint16_t TKHD::GetAlternateGroup() const { return m_impl->alternateGroup; }
    uint16_t TKHD::GetVolume() const { return m_impl->volume; }
    Matrix TKHD::GetMatrix() const { return m_impl->matrix; }
    float TKHD::GetWidth() const { return m_impl->width; }
    float TKHD::GetHeight() const { return m_impl->height; }
    // The setters only replace the stored value; none of them adjusts the box version, even for a
    // time or duration beyond 32 bits.
    void TKHD::SetCreationTime(uint64_t value) { m_impl->creationTime = value; }
    void TKHD::SetModificationTime(uint64_t value) { m_impl->modificationTime = value; }
    void TKHD::SetTrackID(uint32_t value) { m_impl->trackID = value; }
    void TKHD::SetDuration(uint64_t value) { m_impl->duration = value; }
    void TKHD::SetLayer(uint16_t value) { m_impl->layer = value; }
    void TKHD::SetAlternateGroup(uint16_t value) { m_impl->alternateGroup = value; }
    void TKHD::SetVolume(uint16_t value) { m_impl->volume = value; }
    void TKHD::SetMatrix(Matrix value) { m_impl->matrix = std::move(value); }
    void TKHD::SetWidth(float value) { m_impl->width = value; }
    void TKHD::SetHeight(float value) { m_impl->height = value; }
}
