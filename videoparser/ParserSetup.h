#pragma once

#include <memory>

namespace ISOBMFF
{
    class Parser;
}

namespace TavroParser
{
    // A box parser that knows the signed-video boxes and skips mdat payloads.
    std::shared_ptr<ISOBMFF::Parser> prepareISOParser();
}
