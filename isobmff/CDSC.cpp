/*
 * Supplies its type code to the base and adds no fields.
 */
#include "CDSC.h"

namespace ISOBMFF
{
    class CDSC::IMPL
    {
    };

    CDSC::CDSC() : SingleItemTypeReferenceBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(CDSC, SingleItemTypeReferenceBox)
}
