#include "SampleEntryColours.h"

#include <isobmff/BinaryDataStream.h>
#include <isobmff/COLR.h>
#include <isobmff/ContainerBox.h>
#include <isobmff/Parser.h>

#include <exception>

namespace TavroParser
{
    namespace
    {
        // Reserved fields, data reference index and the visual fields before the child boxes.
        constexpr std::size_t kVisualFieldsBytes = 78;
    }

    SampleEntryColours sampleEntryColours(const std::vector<uint8_t>& payload)
    {
        if (payload.size() < kVisualFieldsBytes)
            return {};
        // The box library frames the children and reads the colr box, with the checks it makes of
        // any box. Its loop keeps each child once it is read, so a child that does not frame (a
        // crafted size, the four zero bytes that end some QuickTime entries) ends the walk with
        // the children before it kept; a colr box that does not hold its record is not kept. An
        // entry may also hold an ICC profile, in a colr box of its own.
        ISOBMFF::Parser parser;
        ISOBMFF::ContainerBox children("????");
        ISOBMFF::BinaryDataStream stream(std::vector<uint8_t>(payload.begin() + kVisualFieldsBytes, payload.end()), 0);
        try
        {
            children.ReadData(parser, stream);
        }
        catch (const std::exception&)
        {
        }
        for (const auto& box : children.GetBoxes(ISOBMFF::COLR::FourCC))
        {
            const auto colr = std::dynamic_pointer_cast<ISOBMFF::COLR>(box);
            if (colr && colr->GetColourType() == "nclx")
                return { colr->GetMatrixCoefficients(), colr->GetFullRangeFlag() };
        }
        return {};
    }
}
