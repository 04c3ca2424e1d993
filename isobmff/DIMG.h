#pragma once

#include "SingleItemTypeReferenceBox.h"

namespace ISOBMFF
{
    // Derived image: the item is computed from the items it refers to.
    class DIMG : public SingleItemTypeReferenceBox
    {
    public:
        DIMG();

        ISOBMFF_VALUE_SEMANTICS(DIMG)
    };
}
