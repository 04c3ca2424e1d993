/*
 * Unpacks an HEVC decoder configuration into plain numbers and a three-level tree: the box owns
 * arrays, and each array owns NAL units of one type. ReadData takes the fixed fields in stream
 * order, then lets the Array constructor read from the same stream, which in turn lets the NALUnit
 * constructor do so; each one must stop exactly where the next begins. Printing follows the same
 * tree, with every level giving its own properties and then the block of its children.
 */
#include "HVCC.h"

#include "BinaryStream.h"
#include "Utils.h"
#include "detail/DisplayableList.h"
#include "detail/RecordCount.h"

namespace ISOBMFF
{
    class HVCC::IMPL
    {
    public:
        uint8_t configurationVersion = 0;
        uint8_t generalProfileSpace = 0;
        uint8_t generalTierFlag = 0;
        uint8_t generalProfileIDC = 0;
        uint32_t generalProfileCompatibilityFlags = 0;
        // Only the low 48 bits are filled by ReadData.
        uint64_t generalConstraintIndicatorFlags = 0;
        uint8_t generalLevelIDC = 0;
        uint16_t minSpatialSegmentationIDC = 0;
        uint8_t parallelismType = 0;
        uint8_t chromaFormat = 0;
        // Kept as stored, so 2 stands for 10 bits per sample.
        uint8_t bitDepthLumaMinus8 = 0;
        uint8_t bitDepthChromaMinus8 = 0;
        uint16_t avgFrameRate = 0;
        uint8_t constantFrameRate = 0;
        uint8_t numTemporalLayers = 0;
        uint8_t temporalIdNested = 0;
        // Kept as stored, so 3 stands for NAL unit lengths of 4 bytes.
        uint8_t lengthSizeMinusOne = 0;
        std::vector<std::shared_ptr<Array>> arrays;
    };

    class HVCC::Array::IMPL
    {
    public:
        bool arrayCompleteness = false;
        uint8_t nalUnitType = 0;
        std::vector<std::shared_ptr<NALUnit>> nalUnits;
    };

    class HVCC::Array::NALUnit::IMPL
    {
    public:
        // The unit's bytes without the 16-bit length in front of them.
        std::vector<uint8_t> data;
    };

    HVCC::HVCC() : Box(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(HVCC, Box)

    void HVCC::ReadData(Parser&, BinaryStream& stream)
    {
        m_impl->configurationVersion = stream.ReadUInt8();

        // One byte packs 2, 1 and 5 bits: 0x22 is 00 1 00010, so the profile space is 0, the tier
        // flag 1 and the profile 2.
        const uint8_t profile = stream.ReadUInt8();
        m_impl->generalProfileSpace = profile >> 6;
        m_impl->generalTierFlag = (profile >> 5) & 0x01;
        m_impl->generalProfileIDC = profile & 0x1F;

        m_impl->generalProfileCompatibilityFlags = stream.ReadBigEndianUInt32();
        // The field is 48 bits wide, read as 16 high and 32 low bits: 0x9000 and then 0 give
        // 0x900000000000. The high part is held in 64 bits so that the shift by 32 keeps it. It is
        // read in a statement of its own because C++ does not fix which operand of | is evaluated
        // first, and swapped reads would mix up the bytes.
        const uint64_t constraintHigh = stream.ReadBigEndianUInt16();
        m_impl->generalConstraintIndicatorFlags = (constraintHigh << 32) | stream.ReadBigEndianUInt32();
        m_impl->generalLevelIDC = stream.ReadUInt8();
        // The bits above each field are reserved and may be set, so they are masked off here and
        // in the next four reads: 0xF004 gives 4.
        m_impl->minSpatialSegmentationIDC = stream.ReadBigEndianUInt16() & 0x0FFF;
        m_impl->parallelismType = stream.ReadUInt8() & 0x03;
        m_impl->chromaFormat = stream.ReadUInt8() & 0x03;
        // For example, 0xFA gives 2, a luma depth of 10 bits.
        m_impl->bitDepthLumaMinus8 = stream.ReadUInt8() & 0x07;
        m_impl->bitDepthChromaMinus8 = stream.ReadUInt8() & 0x07;
        m_impl->avgFrameRate = stream.ReadBigEndianUInt16();

        // One byte packs 2, 3, 1 and 2 bits: 0x0F is 00 001 1 11, so the constant frame rate is 0,
        // with one temporal layer, nesting set and a length size minus one of 3.
        const uint8_t layout = stream.ReadUInt8();
        m_impl->constantFrameRate = layout >> 6;
        m_impl->numTemporalLayers = (layout >> 3) & 0x07;
        m_impl->temporalIdNested = (layout >> 2) & 0x01;
        m_impl->lengthSizeMinusOne = layout & 0x03;

        // Writers overstate the number of arrays; the payload's end is where they stop.
        const uint8_t arrayCount = stream.ReadUInt8();
        // The stream is tested only between arrays: a count of 5 with bytes for just 3 whole
        // arrays gives 3.
        for (unsigned i = 0; i < arrayCount && stream.HasBytesAvailable(); ++i)
            m_impl->arrays.push_back(std::make_shared<Array>(stream));
    }

    DisplayableObject::Properties HVCC::GetDisplayableProperties() const
    {
        auto properties = Box::GetDisplayableProperties();
        // std::to_string takes the byte as an integer, so it prints as digits; written straight to
        // a stream, a uint8_t would come out as a character.
        properties.emplace_back("Configuration version", std::to_string(m_impl->configurationVersion));
        properties.emplace_back("General profile space", std::to_string(m_impl->generalProfileSpace));
        properties.emplace_back("General tier flag", Utils::ToHexString(m_impl->generalTierFlag));
        properties.emplace_back("General profile IDC", std::to_string(m_impl->generalProfileIDC));
        properties.emplace_back("General profile compatibility flags",
                                Utils::ToHexString(m_impl->generalProfileCompatibilityFlags));
        properties.emplace_back("General constraint indicator flags",
                                Utils::ToHexString(m_impl->generalConstraintIndicatorFlags));
        properties.emplace_back("General level IDC", std::to_string(m_impl->generalLevelIDC));
        properties.emplace_back("Min spacial segmentation IDC", std::to_string(m_impl->minSpatialSegmentationIDC));
        properties.emplace_back("Parallelism type", std::to_string(m_impl->parallelismType));
        properties.emplace_back("Chroma format", std::to_string(m_impl->chromaFormat));
        properties.emplace_back("Bit depth luma minus 8", std::to_string(m_impl->bitDepthLumaMinus8));
        properties.emplace_back("Bit depth chroma minus 8", std::to_string(m_impl->bitDepthChromaMinus8));
        properties.emplace_back("Avg frame rate", std::to_string(m_impl->avgFrameRate));
        properties.emplace_back("Constant frame rate", std::to_string(m_impl->constantFrameRate));
        properties.emplace_back("Num temporal layers", std::to_string(m_impl->numTemporalLayers));
        properties.emplace_back("Temporal id nested", std::to_string(m_impl->temporalIdNested));
        properties.emplace_back("Length size minus one", std::to_string(m_impl->lengthSizeMinusOne));
        // Counts the arrays held, which can be fewer than the payload announced. Their contents
        // are printed by WriteDescription.
        properties.emplace_back("Arrays", std::to_string(m_impl->arrays.size()));
        return properties;
    }

    void HVCC::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        // Both base classes have a WriteDescription, so each call names its own: the first prints
        // the name and properties, the second the arrays below them.
        Box::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> HVCC::GetDisplayableObjects() const
    {
        // A vector of Array pointers does not convert to a vector of base class pointers, so a new
        // list is made for the printing code.
        return Detail::AsDisplayable(m_impl->arrays);
    }

    uint8_t HVCC::GetConfigurationVersion() const { return m_impl->configurationVersion; }
    uint8_t HVCC::GetGeneralProfileSpace() const { return m_impl->generalProfileSpace; }
    uint8_t HVCC::GetGeneralTierFlag() const { return m_impl->generalTierFlag; }
    uint8_t HVCC::GetGeneralProfileIDC() const { return m_impl->generalProfileIDC; }
    uint32_t HVCC::GetGeneralProfileCompatibilityFlags() const { return m_impl->generalProfileCompatibilityFlags; }
    uint64_t HVCC::GetGeneralConstraintIndicatorFlags() const { return m_impl->generalConstraintIndicatorFlags; }
    uint8_t HVCC::GetGeneralLevelIDC() const { return m_impl->generalLevelIDC; }
    uint16_t HVCC::GetMinSpatialSegmentationIDC() const { return m_impl->minSpatialSegmentationIDC; }
    uint8_t HVCC::GetParallelismType() const { return m_impl->parallelismType; }
    uint8_t HVCC::GetChromaFormat() const { return m_impl->chromaFormat; }
    uint8_t HVCC::GetBitDepthLumaMinus8() const { return m_impl->bitDepthLumaMinus8; }
    uint8_t HVCC::GetBitDepthChromaMinus8() const { return m_impl->bitDepthChromaMinus8; }
    uint16_t HVCC::GetAvgFrameRate() const { return m_impl->avgFrameRate; }
    uint8_t HVCC::GetConstantFrameRate() const { return m_impl->constantFrameRate; }
    uint8_t HVCC::GetNumTemporalLayers() const { return m_impl->numTemporalLayers; }
    uint8_t HVCC::GetTemporalIdNested() const { return m_impl->temporalIdNested; }
    uint8_t HVCC::GetLengthSizeMinusOne() const { return m_impl->lengthSizeMinusOne; }
    // The vector is a copy but its pointers are shared, so a change made through one of them
    // changes this box, while adding to the vector does not.
    std::vector<std::shared_ptr<HVCC::Array>> HVCC::GetArrays() const { return m_impl->arrays; }

    // The setters store the value as given. The masks of ReadData are not applied here, so keeping
    // to a field's width, such as 2 bits for the profile space, is up to the caller.
    void HVCC::SetConfigurationVersion(uint8_t value) { m_impl->configurationVersion = value; }
    void HVCC::SetGeneralProfileSpace(uint8_t value) { m_impl->generalProfileSpace = value; }
    void HVCC::SetGeneralTierFlag(uint8_t value) { m_impl->generalTierFlag = value; }
    void HVCC::SetGeneralProfileIDC(uint8_t value) { m_impl->generalProfileIDC = value; }
    void HVCC::SetGeneralProfileCompatibilityFlags(uint32_t value) { m_impl->generalProfileCompatibilityFlags = value; }
    void HVCC::SetGeneralConstraintIndicatorFlags(uint64_t value) { m_impl->generalConstraintIndicatorFlags = value; }
    void HVCC::SetGeneralLevelIDC(uint8_t value) { m_impl->generalLevelIDC = value; }
    void HVCC::SetMinSpatialSegmentationIDC(uint16_t value) { m_impl->minSpatialSegmentationIDC = value; }
    void HVCC::SetParallelismType(uint8_t value) { m_impl->parallelismType = value; }
    void HVCC::SetChromaFormat(uint8_t value) { m_impl->chromaFormat = value; }
    void HVCC::SetBitDepthLumaMinus8(uint8_t value) { m_impl->bitDepthLumaMinus8 = value; }
    void HVCC::SetBitDepthChromaMinus8(uint8_t value) { m_impl->bitDepthChromaMinus8 = value; }
    void HVCC::SetAvgFrameRate(uint16_t value) { m_impl->avgFrameRate = value; }
    void HVCC::SetConstantFrameRate(uint8_t value) { m_impl->constantFrameRate = value; }
    void HVCC::SetNumTemporalLayers(uint8_t value) { m_impl->numTemporalLayers = value; }
    void HVCC::SetTemporalIdNested(uint8_t value) { m_impl->temporalIdNested = value; }
    void HVCC::SetLengthSizeMinusOne(uint8_t value) { m_impl->lengthSizeMinusOne = value; }
    void HVCC::AddArray(std::shared_ptr<Array> array) { Detail::AppendRecord(m_impl->arrays, std::move(array)); }

    // Starts out incomplete, with type 0 and no units, to be filled through the setters and
    // AddNALUnit.
    HVCC::Array::Array() = default;

    // Reads one array and leaves the stream behind its last unit, where ReadData expects the next
    // array.
    HVCC::Array::Array(BinaryStream& stream)
    {
        // The top bit is the completeness flag and the low six bits are the type; bit 6 is
        // dropped. 0xA0 gives a complete array of type 32.
        const uint8_t header = stream.ReadUInt8();
        m_impl->arrayCompleteness = (header & 0x80) != 0;
        m_impl->nalUnitType = header & 0x3F;

        // Each unit takes at least its 16-bit length.
        const uint16_t count = stream.ReadBigEndianUInt16();
        // Comes before the loop so that the count is held against the stream before any unit is
        // created: 1000 units need at least 2000 bytes. The number of arrays, in contrast, may be
        // too high.
        Detail::CheckRecordCount(stream, count, 2);
        // The count is at most 65535, so the 16-bit index reaches it without wrapping.
        for (uint16_t i = 0; i < count; ++i)
            m_impl->nalUnits.push_back(std::make_shared<NALUnit>(stream));
    }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(HVCC::Array, Array)

    DisplayableObject::Properties HVCC::Array::GetDisplayableProperties() const
    {
        return { { "Array completeness", m_impl->arrayCompleteness ? "yes" : "no" },
                 { "NAL unit type", std::to_string(m_impl->nalUnitType) },
                 { "NAL units", std::to_string(m_impl->nalUnits.size()) } };
    }

    std::string HVCC::Array::GetName() const { return "Array"; }

    void HVCC::Array::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        // As in the box itself, the array's own properties come first and its units' block
        // follows.
        DisplayableObject::WriteDescription(os, indentLevel);
        DisplayableObjectContainer::WriteDescription(os, indentLevel);
    }

    std::vector<std::shared_ptr<DisplayableObject>> HVCC::Array::GetDisplayableObjects() const
    {
        return Detail::AsDisplayable(m_impl->nalUnits);
    }

    bool HVCC::Array::GetArrayCompleteness() const { return m_impl->arrayCompleteness; }
    uint8_t HVCC::Array::GetNALUnitType() const { return m_impl->nalUnitType; }
    // Shares the units with the caller in the same way as GetArrays shares the arrays.
    std::vector<std::shared_ptr<HVCC::Array::NALUnit>> HVCC::Array::GetNALUnits() const { return m_impl->nalUnits; }
    void HVCC::Array::SetArrayCompleteness(bool value) { m_impl->arrayCompleteness = value; }
    void HVCC::Array::SetNALUnitType(uint8_t value) { m_impl->nalUnitType = value; }
    void HVCC::Array::AddNALUnit(std::shared_ptr<NALUnit> unit)
    {
        Detail::AppendRecord(m_impl->nalUnits, std::move(unit));
    }

    HVCC::Array::NALUnit::NALUnit() = default;

    HVCC::Array::NALUnit::NALUnit(BinaryStream& stream)
    {
        // The length does not count itself: 00 03 and three more bytes make a unit that takes 5
        // bytes of the payload and holds 3.
        const uint16_t length = stream.ReadBigEndianUInt16();
        m_impl->data = stream.Read(length);
    }

    ISOBMFF_DEFINE_NESTED_VALUE_SEMANTICS_ROOT(HVCC::Array::NALUnit, NALUnit)

    DisplayableObject::Properties HVCC::Array::NALUnit::GetDisplayableProperties() const
    {
        // The size is that of the data alone, without the length field.
        return { { "Data", Utils::ToHexString(m_impl->data) }, { "Size", std::to_string(m_impl->data.size()) } };
    }

    std::string HVCC::Array::NALUnit::GetName() const { return "NALUnit"; }

    // Returns a copy, so changed bytes have to go back through SetData.
    std::vector<uint8_t> HVCC::Array::NALUnit::GetData() const { return m_impl->data; }
    void HVCC::Array::NALUnit::SetData(const std::vector<uint8_t>& data) { m_impl->data = data; }
}
