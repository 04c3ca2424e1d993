#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Data entry naming its location as a URN; only its version and flags are kept (flag 1:
    // the data is in this file).
    class URN : public FullBox
    {
    public:
        static constexpr char FourCC[] = "urn ";

        URN();

        ISOBMFF_VALUE_SEMANTICS(URN)
    };
}
