#include "URL.h"

namespace ISOBMFF
{
    class URL::IMPL
    {
    };

    URL::URL() : FullBox("url ") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(URL, FullBox)
}
