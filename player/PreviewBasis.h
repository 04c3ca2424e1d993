#pragma once

#include "VideoColours.h"

#include <videoparser/OpenVideoFile.h>
#include <videoparser/VerdictBasis.h>

namespace Vestiq
{
    // What the run that accepted an open file read of it: the basis it read on, and the colours
    // its description gave. While the basis proves the file unchanged, the preview player opens
    // it without the parser reading its boxes again.
    struct PreviewBasis
    {
        TavroParser::OpenVideoFile file;
        TavroParser::VerdictBasis basis;
        FileColours colours;
    };
}
