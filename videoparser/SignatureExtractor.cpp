#include "SignatureExtractor.h"

#include "BoxLookup.h"
#include "CERT.h"
#include "IPRO.h"
#include "SIBO.h"

namespace TavroParser
{
    SignatureExtractor::SignatureExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QObject* parent)
        : QObject(parent), m_parser(std::move(parser))
    {
    }

    SignatureExtractor::~SignatureExtractor() = default;

    SigningInformation SignatureExtractor::getSignature() const
    {
        const auto meta = topLevelMeta(*m_parser);
        if (!meta)
            return {};
        const auto ipro = childBox<ISOBMFF::IPRO>(meta, ISOBMFF::IPRO::FourCC, "Ipro box not found.");
        if (!ipro)
            return {};
        const auto sinf = childBox<ISOBMFF::ContainerBox>(ipro, "sinf", "Sinf box not found.");
        if (!sinf)
            return {};
        const auto schi = childBox<ISOBMFF::ContainerBox>(sinf, "schi", "Schi box not found.");
        if (!schi)
            return {};
        const auto sibo = childBox<ISOBMFF::SIBO>(schi, ISOBMFF::SIBO::FourCC, "Sibo box not found.");
        if (!sibo)
            return {};
        const auto cert = childBox<ISOBMFF::CERT>(schi, ISOBMFF::CERT::FourCC, nullptr);
        if (!cert)
            return {};

        // Offsets and sizes are those of boxes the parser read from the file, so they fit.
        SigningInformation info;
        info.certificate = cert->getCertificateData();
        info.signature = sibo->getSignature();
        info.iproOffset = static_cast<qint64>(ipro->GetOffset());
        info.metaOffset = static_cast<qint64>(meta->GetOffset());
        info.siboOffset = static_cast<qint64>(sibo->GetOffset());
        info.metaPayloadSize = static_cast<qint64>(meta->GetBoxSize());
        info.signedEnd = info.siboOffset + static_cast<qint64>(schi->GetBoxSize());
        return info;
    }
}
