/*
 * Sets up a single-item type reference box of type "dimg".
 */
#include "DIMG.h"

namespace ISOBMFF
{
    class DIMG::IMPL
    {
    };

    DIMG::DIMG() : SingleItemTypeReferenceBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(DIMG, SingleItemTypeReferenceBox)
}
