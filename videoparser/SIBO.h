#pragma once

#include <isobmff/Box.h>

#include <QByteArray>

namespace ISOBMFF
{
    // Signature bytes of a signed export: the whole payload.
    class SIBO : public Box
    {
    public:
        static constexpr char FourCC[] = "sibo";

        SIBO();

        void ReadData(Parser& parser, BinaryStream& stream) override;

        QByteArray getSignature() const;

        ISOBMFF_VALUE_SEMANTICS(SIBO)
    };
}
