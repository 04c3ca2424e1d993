/*
 * Supplies only the box type; reading, storage and display are inherited.
 */
#include "THMB.h"

namespace ISOBMFF
{
    class THMB::IMPL
    {
    };

    THMB::THMB() : SingleItemTypeReferenceBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(THMB, SingleItemTypeReferenceBox)
}
