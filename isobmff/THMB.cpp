#include "THMB.h"

namespace ISOBMFF
{
    class THMB::IMPL
    {
    };

    THMB::THMB() : SingleItemTypeReferenceBox("thmb") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(THMB, SingleItemTypeReferenceBox)
}
