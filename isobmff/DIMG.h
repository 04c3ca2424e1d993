#pragma once

#include "SingleItemTypeReferenceBox.h"

namespace ISOBMFF
{
    // Derived image: the item is computed from the items it refers to.
    class DIMG : public SingleItemTypeReferenceBox
    {
    public:
        static constexpr char FourCC[] = "dimg";

        DIMG();

        ISOBMFF_VALUE_SEMANTICS(DIMG)
    };
}
