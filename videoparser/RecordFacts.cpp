/*
 * Turns certificates, a signature block's positions and a timeline into the plain values of a
 * verification record. For certificates, OpenSSL gives the RFC 2253 names and key identifiers, Qt
 * the common name, serial number and dates. signatureCoverage computes from offsets and sizes
 * alone and reads no file. recordingWithinValidity joins the results of certificateFacts and
 * recordingFacts, so both are needed first.
 */
#include "RecordFacts.h"

#include "OpenSslPointers.h"
#include <videoparser/IssuerCertificate.h>

#include <QCryptographicHash>

#include <openssl/x509v3.h>

#include <algorithm>

namespace TavroParser
{
    namespace
    {
        // Length of the size that opens a box header; a size is listed as rewritten only if all
        // four bytes lie in the signed part.
        constexpr qint64 kSizeField = 4;

        QString rfc2253(const X509_NAME* name)
        {
            const BioPointer bio(BIO_new(BIO_s_mem()));
            if (!bio || X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253) < 0)
                return {};
            char* data = nullptr;
            const long length = BIO_get_mem_data(bio.get(), &data);
            return QString::fromUtf8(data, qsizetype(length));
        }

        // "4c:f8:00:…", as the serial number is written.
        QString keyIdText(const ASN1_OCTET_STRING* id)
        {
            if (!id)
                return {};
            const QByteArray bytes(reinterpret_cast<const char*>(ASN1_STRING_get0_data(id)), ASN1_STRING_length(id));
            return QString::fromLatin1(bytes.toHex(':'));
        }

        X509Pointer x509(const QByteArray& der)
        {
            // d2i_X509 advances the pointer it is given, hence a local one. Bytes that do not
            // parse give null.
            const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
            return X509Pointer(d2i_X509(nullptr, &bytes, long(der.size())));
        }
    }

    VerificationRecord::Certificate certificateFacts(const QSslCertificate& certificate)
    {
        VerificationRecord::Certificate facts;
        const QByteArray der = certificate.toDer();
        // Without a parse the names and key identifier stay empty; the fields below are filled all
        // the same.
        if (const X509Pointer parsed = x509(der))
        {
            facts.subject = rfc2253(X509_get_subject_name(parsed.get()));
            facts.issuer = rfc2253(X509_get_issuer_name(parsed.get()));
            facts.authorityKeyId = keyIdText(X509_get0_authority_key_id(parsed.get()));
        }
        if (const QStringList names = certificate.subjectInfo(QSslCertificate::CommonName); !names.isEmpty())
            facts.commonName = names.first();
        facts.serialNumber = QString::fromLatin1(certificate.serialNumber());
        facts.sha256 = QCryptographicHash::hash(der, QCryptographicHash::Sha256);
        facts.notBefore = certificate.effectiveDate().toUTC();
        facts.notAfter = certificate.expiryDate().toUTC();
        return facts;
    }

    VerificationRecord::IssuerCertificate builtInIssuerFacts()
    {
        const QSslCertificate issuer(QByteArray(kIssuerCertificatePem), QSsl::Pem);
        const VerificationRecord::Certificate facts = certificateFacts(issuer);
        // Parsed again because the facts hold the authority's key identifier, not the
        // certificate's own. keyIdText writes both alike, so they compare as text.
        const X509Pointer parsed = x509(issuer.toDer());
        return { facts.subject, keyIdText(parsed ? X509_get0_subject_key_id(parsed.get()) : nullptr), facts.sha256 };
    }

    std::optional<bool> recordingWithinValidity(const VerificationRecord::Certificate& certificate,
                                                const VerificationRecord::Recording& recording)
    {
        if (!recording.firstUtcMs || !recording.lastUtcMs || !certificate.notBefore.isValid()
            || !certificate.notAfter.isValid())
            return std::nullopt;
        const qint64 from = certificate.notBefore.toMSecsSinceEpoch();
        const qint64 to = certificate.notAfter.toMSecsSinceEpoch();
        // Both limits count as inside: a recording that ends at the very millisecond of notAfter
        // passes.
        const auto inside = [from, to](qint64 ms) { return ms >= from && ms <= to; };
        return inside(*recording.firstUtcMs) && inside(*recording.lastUtcMs);
    }

    VerificationRecord::Signature signatureCoverage(const SigningInformation& info, qint64 fileSize,
                                                    qint64 deviceBoxOffset)
    {
        const qint64 a = info.metaOffset;
        const qint64 e = info.signedEnd;
        const qint64 n = info.signature.size();
        // The signature's first byte, counted from the meta box, behind the sibo header.
        const qint64 d = info.siboOffset - a + SigningInformation::BoxHeaderSize;
        const qint64 metaEnd = a + SigningInformation::BoxHeaderSize + info.metaPayloadSize;

        VerificationRecord::Signature coverage;
        // With meta at 1000, a payload of 500 and the signed end at 1400, 1400 < 1500 selects the
        // single read, and bytes 0 to 1399 are signed. From a signed end of 1500 on, the whole
        // file is.
        coverage.singleRead = e < a + info.metaPayloadSize;
        if (coverage.singleRead)
        {
            const qint64 metaPart = e - a;
            coverage.signedRanges = { { 0, std::max<qint64>(e, 0) } };
            // Listed only if the whole signature fits in the signed part of meta. With sibo at
            // 1100, d is 108 and 256 signature bytes end at 364, within 400: 256 bytes from 1108
            // are zeroed.
            if (d >= 0 && d + n <= metaPart && n > 0)
                coverage.zeroedRanges = { { a + d, n } };
            const qint64 ipro = info.iproOffset - a;
            // Both sizes are set as if the box ended at the signed end: ipro at 1040 gets 360,
            // meta gets 400.
            if (ipro >= 0 && ipro + kSizeField <= metaPart)
                coverage.rewrittenSizes.append(
                    { QStringLiteral("ipro"), info.iproOffset, quint32(e - info.iproOffset) });
            if (metaPart >= kSizeField)
                coverage.rewrittenSizes.append({ QStringLiteral("meta"), a, quint32(metaPart) });
            if (metaEnd > e)
            {
                // An offset of -1 lies before the signed end, so the part counts as RestOfMeta. In
                // the example it is 108 bytes, from 1400 to 1508.
                const bool deviceBox = deviceBoxOffset >= e && deviceBoxOffset < metaEnd;
                coverage.unsignedParts.append(
                    { { e, metaEnd - e }, deviceBox ? UnsignedContent::DeviceBox : UnsignedContent::RestOfMeta });
            }
            if (fileSize > std::max(metaEnd, e))
            {
                const qint64 from = std::max(metaEnd, e);
                coverage.unsignedParts.append({ { from, fileSize - from }, UnsignedContent::AfterMeta });
            }
        }
        else
        {
            coverage.signedRanges = { { 0, std::max<qint64>(fileSize, 0) } };
            coverage.pieceLength = info.metaPayloadSize;
            const qint64 zeroStart = std::max<qint64>(d, 0);
            // Clipped here rather than dropped: with d at 400, 256 signature bytes and a payload
            // of 500, only the 100 bytes from 400 to 500 are listed.
            const qint64 zeroEnd = std::min(d + n, info.metaPayloadSize);
            if (zeroStart < zeroEnd)
                coverage.zeroedRanges = { { a + zeroStart, zeroEnd - zeroStart } };
        }
        return coverage;
    }

    VerificationRecord::Recording recordingFacts(const TimelineData& timeline, const QString& deviceId,
                                                 const VideoData& video)
    {
        VerificationRecord::Recording recording;
        recording.deviceId = deviceId;
        recording.resolution = video.resolution;
        recording.codec = video.codec;
        // Without fragments the times stay unset, and recordingWithinValidity answers unknown.
        if (timeline.fragments.isEmpty())
            return recording;
        const TimelineFragment& first = timeline.fragments.first();
        const TimelineFragment& last = timeline.fragments.last();
        // Milliseconds before 1970 come as unsigned numbers that wrapped: read back, they are negative.
        recording.firstUtcMs = qint64(first.utcStartMs);
        recording.lastUtcMs = qint64(last.utcEndMs);
        // Looked up with the unsigned value, as the table's keys are unsigned; the offset at the
        // start stands for the whole recording.
        recording.utcOffsetSeconds = utcOffsetAt(timeline.tzMap, first.utcStartMs);
        // Fragments follow each other in media time: a gap ends one where the next begins.
        recording.durationMs = qint64(last.mediaEndMs - first.mediaStartMs);
        return recording;
    }
}
