#include "DIMG.h"

namespace ISOBMFF
{
    class DIMG::IMPL
    {
    };

    DIMG::DIMG() : SingleItemTypeReferenceBox("dimg") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(DIMG, SingleItemTypeReferenceBox)
}
