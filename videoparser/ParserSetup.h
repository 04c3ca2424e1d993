#pragma once

#include "OpenVideoFile.h"

#include <memory>

namespace ISOBMFF
{
    class Parser;
}

namespace TavroParser
{
    // A box parser that knows the signed-video boxes and skips mdat payloads.
    std::shared_ptr<ISOBMFF::Parser> prepareISOParser();

    // Parses the open file itself, never its path again.
    void parseOpenFile(ISOBMFF::Parser& parser, const OpenVideoFile& file);
}
