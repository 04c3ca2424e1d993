#pragma once

#include "ContainerBox.h"

namespace ISOBMFF
{
    // Root container of one parse.
    class File : public ContainerBox
    {
    public:
        File();

        std::string GetName() const override;

        ISOBMFF_VALUE_SEMANTICS(File)
    };
}
