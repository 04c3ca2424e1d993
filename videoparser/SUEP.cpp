/*
 * Reads the payload of a suep box, a device part and then a counted list of cameras, into one
 * OnvifMetaData. The fields carry no tags, so the order of the reads is the format: one read moved
 * or left out shifts all that follow.
 */
#include "SUEP.h"

#include <isobmff/BinaryStream.h>

namespace ISOBMFF
{
    class SUEP::IMPL
    {
    public:
        TavroParser::OnvifMetaData metaData;
    };

    namespace
    {
        QString ReadText(BinaryStream& stream) { return QString::fromStdString(stream.ReadNULLTerminatedString()); }
    }

    SUEP::SUEP() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(SUEP, Box)

    void SUEP::ReadData(Parser&, BinaryStream& stream)
    {
        // Filled aside and moved in at the end, so a read that throws midway leaves the stored
        // metadata as it was.
        TavroParser::OnvifMetaData metaData;
        // Read only to step over four bytes before the device id.
        stream.ReadBigEndianUInt32();
        metaData.deviceId = ReadText(stream);
        metaData.auxText1 = ReadText(stream);
        metaData.unitMac = ReadText(stream);
        metaData.auxNumber = stream.ReadBigEndianUInt64();
        metaData.auxText2 = ReadText(stream);

        // The count is not trusted for an allocation: each entry needs bytes of its own, so a
        // crafted count fails at the end of the payload.
        const uint32_t cameraCount = stream.ReadBigEndianUInt32();
        for (uint32_t i = 0; i < cameraCount; ++i)
        {
            TavroParser::CameraEntry camera;
            camera.number = stream.ReadBigEndianUInt32();
            camera.name = ReadText(stream);
            camera.auxText1 = ReadText(stream);
            camera.auxText2 = ReadText(stream);
            camera.auxText3 = ReadText(stream);
            metaData.cameras.append(camera);
        }
        m_impl->metaData = std::move(metaData);
    }

    TavroParser::OnvifMetaData SUEP::getMetaData() const { return m_impl->metaData; }
}
