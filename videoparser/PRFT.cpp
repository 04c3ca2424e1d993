#include "PRFT.h"

#include <isobmff/BinaryStream.h>

namespace ISOBMFF
{
    class PRFT::IMPL
    {
    public:
        uint32_t ntpSeconds = 0;
        uint32_t ntpFraction = 0;
        uint64_t mediaTime = 0;
    };

    PRFT::PRFT() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(PRFT, Box)

    void PRFT::ReadData(Parser&, BinaryStream& stream)
    {
        // Version, flags and the reference track are not needed; the media time is always
        // written with 64 bits, whatever the version says.
        stream.Seek(8, BinaryStream::SeekDirection::Begin);
        m_impl->ntpSeconds = stream.ReadBigEndianUInt32();
        m_impl->ntpFraction = stream.ReadBigEndianUInt32();
        m_impl->mediaTime = stream.ReadBigEndianUInt64();
    }

    uint32_t PRFT::GetNTPTimestampSeconds() const { return m_impl->ntpSeconds; }
    uint32_t PRFT::GetNTPTimestampFraction() const { return m_impl->ntpFraction; }
    uint64_t PRFT::GetMediaTime() const { return m_impl->mediaTime; }
}
