/*
 * Supplies only the box type; reading and display come from FullBox.
 */
#include "URN.h"

namespace ISOBMFF
{
    class URN::IMPL
    {
    };

    URN::URN() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(URN, FullBox)
}
