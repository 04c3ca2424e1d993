#pragma once

#include "SingleItemTypeReferenceBox.h"

namespace ISOBMFF
{
    // Thumbnail: the item is a smaller picture of the items it refers to.
    class THMB : public SingleItemTypeReferenceBox
    {
    public:
        static constexpr char FourCC[] = "thmb";

        THMB();

        ISOBMFF_VALUE_SEMANTICS(THMB)
    };
}
