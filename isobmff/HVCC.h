/*
 * Declares the in-memory form of an HEVC decoder configuration box, which is a set of scalar
 * stream settings plus a two-level tree: the box holds arrays and each array holds NAL units.
 * Parsing enters at ReadData, while Array and NALUnit build themselves from the stream through
 * their own constructors. Both list levels expose their children as displayable objects, so a
 * description can walk from the box down to single units. The same tree can be built by hand with
 * the default constructors, the setters and the Add methods.
 */
#pragma once

#include "Box.h"
#include "DisplayableObjectContainer.h"

namespace ISOBMFF
{
    // HEVC decoder configuration record: profile, tier and level, stream format, and the
    // parameter-set NAL units grouped in arrays by NAL unit type.
    class HVCC : public Box, public DisplayableObjectContainer
    {
    public:
        static constexpr char FourCC[] = "hvcC";

        // The NAL units of one type.
        class Array : public DisplayableObject, public DisplayableObjectContainer
        {
        public:
            // The length field has 16 bits, so a unit in the box can hold at most 65535 bytes.
            class NALUnit : public DisplayableObject
            {
            public:
                NALUnit();
                // Reads a 16-bit length and that many bytes.
                explicit NALUnit(BinaryStream& stream);

                Properties GetDisplayableProperties() const override;
                std::string GetName() const override;

                // Returns the bytes by value, so changing the result does not change the unit;
                // pass it to SetData for that.
                std::vector<uint8_t> GetData() const;
                void SetData(const std::vector<uint8_t>& data);

                ISOBMFF_VALUE_SEMANTICS(NALUnit)
            };

            Array();
            // Reads the completeness and type byte, the unit count and the units.
            explicit Array(BinaryStream& stream);

            Properties GetDisplayableProperties() const override;
            std::string GetName() const override;
            void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
            std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

            bool GetArrayCompleteness() const;
            // HEVC unit types fit in 6 bits; for example 32, 33 and 34 are the video, sequence and
            // picture parameter sets.
            uint8_t GetNALUnitType() const;
            // The vector is a copy: appending to it adds nothing to the array, which takes new
            // units through AddNALUnit.
            std::vector<std::shared_ptr<NALUnit>> GetNALUnits() const;
            void SetArrayCompleteness(bool value);
            void SetNALUnitType(uint8_t value);
            void AddNALUnit(std::shared_ptr<NALUnit> unit);

            ISOBMFF_VALUE_SEMANTICS(Array)
        };

        HVCC();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

        uint8_t GetConfigurationVersion() const;
        uint8_t GetGeneralProfileSpace() const;
        uint8_t GetGeneralTierFlag() const;
        uint8_t GetGeneralProfileIDC() const;
        uint32_t GetGeneralProfileCompatibilityFlags() const;
        // The flags span 48 bits, hence the 64-bit type.
        uint64_t GetGeneralConstraintIndicatorFlags() const;
        // Thirty times the level number: level 4.1 is 123.
        uint8_t GetGeneralLevelIDC() const;
        uint16_t GetMinSpatialSegmentationIDC() const;
        uint8_t GetParallelismType() const;
        uint8_t GetChromaFormat() const;
        // Bit depth less 8, so 10-bit luma is stored as 2.
        uint8_t GetBitDepthLumaMinus8() const;
        uint8_t GetBitDepthChromaMinus8() const;
        // Counted in frames per 256 seconds: 25 frames per second is 6400, and 0 means
        // unspecified.
        uint16_t GetAvgFrameRate() const;
        uint8_t GetConstantFrameRate() const;
        uint8_t GetNumTemporalLayers() const;
        uint8_t GetTemporalIdNested() const;
        // One less than the bytes of the length before each NAL unit in the samples: 3 means
        // 4-byte lengths.
        uint8_t GetLengthSizeMinusOne() const;
        std::vector<std::shared_ptr<Array>> GetArrays() const;

        void SetConfigurationVersion(uint8_t value);
        void SetGeneralProfileSpace(uint8_t value);
        void SetGeneralTierFlag(uint8_t value);
        void SetGeneralProfileIDC(uint8_t value);
        void SetGeneralProfileCompatibilityFlags(uint32_t value);
        void SetGeneralConstraintIndicatorFlags(uint64_t value);
        void SetGeneralLevelIDC(uint8_t value);
        void SetMinSpatialSegmentationIDC(uint16_t value);
        void SetParallelismType(uint8_t value);
        void SetChromaFormat(uint8_t value);
        void SetBitDepthLumaMinus8(uint8_t value);
        void SetBitDepthChromaMinus8(uint8_t value);
        void SetAvgFrameRate(uint16_t value);
        void SetConstantFrameRate(uint8_t value);
        void SetNumTemporalLayers(uint8_t value);
        void SetTemporalIdNested(uint8_t value);
        void SetLengthSizeMinusOne(uint8_t value);
        void AddArray(std::shared_ptr<Array> array);

        ISOBMFF_VALUE_SEMANTICS(HVCC)
    };
}
