/*
 * Sets up the root container with a placeholder type and a printed name of its own.
 */
#include "File.h"

namespace ISOBMFF
{
    class File::IMPL
    {
    };

    File::File() : ContainerBox("????") {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(File, ContainerBox)

    std::string File::GetName() const { return "ISOBMFF::File"; }
}
