#pragma once

#include "SingleItemTypeReferenceBox.h"

namespace ISOBMFF
{
    // Content description: the item describes the items it refers to.
    class CDSC : public SingleItemTypeReferenceBox
    {
    public:
        static constexpr char FourCC[] = "cdsc";

        CDSC();

        ISOBMFF_VALUE_SEMANTICS(CDSC)
    };
}
