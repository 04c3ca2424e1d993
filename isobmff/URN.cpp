#include "URN.h"

namespace ISOBMFF
{
    class URN::IMPL
    {
    };

    URN::URN() : FullBox("urn ") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(URN, FullBox)
}
