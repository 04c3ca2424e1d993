#pragma once

#include "FullBox.h"

namespace ISOBMFF
{
    // Data entry naming its location as a URL; only its version and flags are kept (flag 1:
    // the data is in this file).
    class URL : public FullBox
    {
    public:
        static constexpr char FourCC[] = "url ";

        URL();

        ISOBMFF_VALUE_SEMANTICS(URL)
    };
}
