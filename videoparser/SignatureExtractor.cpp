/*
 * Walks down the parsed box tree to the signature and its certificate and notes the positions that
 * signatureCoverage computes with. If a box on the way is missing, the result is an empty
 * SigningInformation, never a half-filled one.
 */
#include "SignatureExtractor.h"

#include "BoxLookup.h"
#include "CERT.h"
#include "IPRO.h"
#include "SIBO.h"

namespace TavroParser
{
    SignatureExtractor::SignatureExtractor(std::shared_ptr<ISOBMFF::Parser> parser, QString fileName, QObject* parent)
        : QObject(parent), m_parser(std::move(parser)), m_fileName(std::move(fileName))
    {
    }

    SignatureExtractor::~SignatureExtractor() = default;

    SigningInformation SignatureExtractor::getSignature() const
    {
        const auto meta = topLevelMeta(*m_parser, m_fileName);
        if (!meta)
            return {};
        const auto ipro = childBox<ISOBMFF::IPRO>(meta, ISOBMFF::IPRO::FourCC, "Ipro box not found.", m_fileName);
        if (!ipro)
            return {};
        const auto sinf = childBox<ISOBMFF::ContainerBox>(ipro, "sinf", "Sinf box not found.", m_fileName);
        if (!sinf)
            return {};
        const auto schi = childBox<ISOBMFF::ContainerBox>(sinf, "schi", "Schi box not found.", m_fileName);
        if (!schi)
            return {};
        const auto sibo = childBox<ISOBMFF::SIBO>(schi, ISOBMFF::SIBO::FourCC, "Sibo box not found.", m_fileName);
        if (!sibo)
            return {};
        // The certificate is looked up in schi, beside sibo and not inside it.
        const auto cert = childBox<ISOBMFF::CERT>(schi, ISOBMFF::CERT::FourCC, nullptr, m_fileName);
        if (!cert)
            return {};

        // Offsets and sizes are those of boxes the parser read from the file, so they fit.
        SigningInformation info;
        info.certificate = cert->getCertificateData();
        info.signature = sibo->getSignature();
        info.iproOffset = static_cast<qint64>(ipro->GetOffset());
        info.metaOffset = static_cast<qint64>(meta->GetOffset());
        info.siboOffset = static_cast<qint64>(sibo->GetOffset());
        // The size without the box header: signatureCoverage adds BoxHeaderSize to reach the end
        // of meta.
        info.metaPayloadSize = static_cast<qint64>(meta->GetBoxSize());
        // With sibo as the first child of schi, its offset is where the payload of schi starts, so
        // the sum is the end of schi: 1100 + 300 = 1400.
        info.signedEnd = info.siboOffset + static_cast<qint64>(schi->GetBoxSize());
        return info;
    }
}
