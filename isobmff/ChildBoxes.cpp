/*
 * Reads child boxes through a local container; the returned shared pointers keep them alive
 * afterwards.
 */
#include "ChildBoxes.h"

#include "ContainerBox.h"

namespace ISOBMFF::Detail
{
    std::vector<std::shared_ptr<Box>> ReadChildBoxes(Parser& parser, BinaryStream& stream)
    {
        ContainerBox children("????");
        children.ReadData(parser, stream);
        return children.GetBoxes();
    }
}
