/*
 * Supplies only the box type; reading and display come from FullBox.
 */
#include "URL.h"

namespace ISOBMFF
{
    class URL::IMPL
    {
    };

    URL::URL() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(URL, FullBox)
}
