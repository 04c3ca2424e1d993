#include "TravoVerifier.h"

#include "OpenSslPointers.h"
#include "ReadAhead.h"
#include "RecordFacts.h"
#include "Sha256.h"
#include "VerdictWording.h"
#include <videoparser/IssuerCertificate.h>

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QScopeGuard>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstring>

namespace TavroParser
{
    namespace
    {
        constexpr int kDigestSize = 32;
        constexpr int kPssSaltLength = 20;
        // Why a read gave fewer bytes than the file held when it was opened, without an error.
        const QString kEndedEarly = QStringLiteral("the file ended before the bytes it was parsed with");
        // Zeros hashed in place of the signature's bytes: the blocks read are shared with the
        // whole file's digest and stay as read.
        constexpr qint64 kZeros = 4096;
        const char kZeroBytes[kZeros] = {};

        void addZeros(Sha256& hash, qint64 count)
        {
            for (; count > 0; count -= kZeros)
                hash.addData(kZeroBytes, std::min(count, kZeros));
        }

        void putBigEndian32(char* at, qint64 value)
        {
            const auto word = static_cast<quint32>(value);
            at[0] = static_cast<char>(word >> 24);
            at[1] = static_cast<char>(word >> 16);
            at[2] = static_cast<char>(word >> 8);
            at[3] = static_cast<char>(word);
        }

        // The signed end inside the meta payload: the digest stops there instead of running on
        // to the end of the file.
        bool signedEndInsideMeta(const SigningInformation& info)
        {
            return info.signedEnd < info.metaOffset + info.metaPayloadSize;
        }
    }

    TravoVerifier::TravoVerifier(QObject* parent) : QObject(parent) {}

    TravoVerifier::~TravoVerifier() = default;

    void TravoVerifier::verify(SigningInformation information, const OpenVideoFile& file, const QString& deviceId,
                               QPromise<VerificationStatus>& promise, const HashingPace& pace)
    {
        m_pace = &pace;
        // OpenSSL's error queue belongs to the pool thread: leave it empty, so that a later run
        // on this thread does not log this run's errors as its own.
        const auto clearErrors = qScopeGuard([] { ERR_clear_error(); });
        // What an earlier step left in it is logged before this check's own work, whose failed
        // attempts (decoders tried one after another) may push the queue's oldest entries out.
        while (const unsigned long code = ERR_get_error())
            qWarning() << "ERR_get_error: " << code;
        m_signer.clear();
        m_record = {};
        m_file = file;
        m_signingInformation = std::move(information);

        m_signer = QSslCertificate(m_signingInformation.certificate, QSsl::Der);
        if (m_signer.isNull())
        {
            // Without the signer's key there is no signature to check, so nothing is hashed.
            qDebug() << "Failed to create QSslCertificate.";
            m_record.reason = VerificationReason::CertificateUnreadable;
            report(promise, kTampered);
            return;
        }
        m_record.signer = certificateFacts(m_signer);
        m_namesDevice = namesDevice(m_record.signer->commonName, deviceId);
        if (!m_namesDevice)
            qDebug() << "Device ID missmatch";
        // Hashed all the same: bytes that changed are said before another device.
        verify(promise);
    }

    void TravoVerifier::verify(QPromise<VerificationStatus>& promise)
    {
        QFile file(m_file.readerPath());
        // Without an open file there is nothing to read, and QFile would warn of the empty name.
        if (!m_file.isOpen() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        {
            m_record.reason = VerificationReason::CannotOpen;
            m_record.detail = file.errorString();
            report(promise, kReadFailed);
            qWarning() << "Failed to open video file";
            return;
        }

        const SigningInformation& info = m_signingInformation;
        // A digest that stops inside the meta box signs nothing behind it, so a recorder writes
        // that box last. Top-level boxes behind it were added after signing, and the player would
        // still read them: reference times and time zones that no camera signed.
        const bool unsignedData = signedEndInsideMeta(info)
            && file.size() > info.metaOffset + SigningInformation::BoxHeaderSize + info.metaPayloadSize;
        if (unsignedData)
            qDebug() << "Unsigned data after the meta box";

        Sha256 hash;
        bool completed = calculateCryptoHashRaw(hash, file, info.metaOffset, promise);
        if (completed)
        {
            // The bytes before the meta box are signed as they are: the whole file's digest
            // starts from theirs.
            m_fileDigest->continueFrom(hash, file.pos());
            completed = signedEndInsideMeta(info)
                ? calculateCryptoHashOther(hash, file, info.metaOffset, info.signedEnd, promise)
                : calculateCryptoHashLast(hash, file, info.metaOffset, info.metaPayloadSize, promise);
        }
        if (!completed)
        {
            file.close();
            // Bytes that were not read have no verdict: only a newer file's cancel is a cancel.
            if (promise.isCanceled())
            {
                qDebug() << "verify operation canceled";
                report(promise, kCanceled);
            }
            else
                report(promise, kReadFailed);
            return;
        }

        m_signatureCopy = info.signature;
        m_record.signature = VerificationRecord::Signature {};
        m_record.signature->signedDigest = hash.result();
        verifySinature(m_record.signature->signedDigest);
        // Each finding is checked whatever the others found; the first of them is the reason, so
        // that changed bytes are never called intact beside a lesser finding.
        const std::optional<bool> matches = m_record.signature->matches;
        if (matches == false)
            m_record.reason = VerificationReason::SignatureMismatch;
        else if (!matches)
            m_record.reason = VerificationReason::CertificateUnreadable;
        else if (m_record.signer->issuedByBuiltInIssuer != true)
            m_record.reason = VerificationReason::ForeignIssuer;
        else if (!m_namesDevice)
            m_record.reason = VerificationReason::DeviceIdMismatch;
        else if (unsignedData)
            m_record.reason = VerificationReason::UnsignedData;
        else
            m_record.reason = VerificationReason::Verified;
        const bool valid = m_record.reason == VerificationReason::Verified;
        qDebug() << "Validation result " << (valid ? "kVerified" : "kTampered");
        report(promise, valid ? kVerified : kTampered);
    }

    bool TravoVerifier::calculateCryptoHashRaw(Sha256& hash, QIODevice& file, qint64 metaOffset,
                                               QPromise<VerificationStatus>& promise)
    {
        // Exactly the bytes before the meta box are read: the next part starts there. The parse
        // found the meta box there, so a file that ends earlier has not been read.
        const qint64 wanted = std::max<qint64>(metaOffset, 0);
        ReadAhead blocks(file, wanted, ReadAhead::DigestBlockSize, ReadAhead::DigestBlocksAhead, {}, *m_pace);
        for (qint64 read = 0;;)
        {
            if (promise.isCanceled())
                return false;
            const ReadAhead::Block block = blocks.next();
            if (block.size < 0)
                return logReadFailure(block.offset, block.asked, file.errorString());
            if (block.size == 0)
                return read == wanted
                    || logReadFailure(block.offset, wanted - read, kEndedEarly, VerificationReason::FileChanged);
            hash.addData(block.data, block.size);
            read += block.size;
        }
    }

    bool TravoVerifier::calculateCryptoHashOther(Sha256& hash, QIODevice& file, qint64 metaOffset, qint64 signedEnd,
                                                 QPromise<VerificationStatus>& promise)
    {
        // Never more than the file still holds, whatever the positions claim.
        const qint64 length = std::clamp<qint64>(signedEnd - metaOffset, 0, file.size() - file.pos());
        QByteArray buffer(static_cast<qsizetype>(length), '\0');
        const qint64 start = file.pos();
        m_pace->step();
        const qint64 count = length > 0 ? file.read(buffer.data(), length) : 0;
        if (count < 0)
            return logReadFailure(start, length, file.errorString());
        // Fewer bytes than the file holds would be hashed as if they were all of them.
        if (count < 1 || count < length)
            return logReadFailure(start, signedEnd - metaOffset, kEndedEarly, VerificationReason::FileChanged);
        // As read, before the signed form is made of them.
        m_fileDigest->add(buffer.constData(), count);

        const SigningInformation& info = m_signingInformation;
        const qint64 signatureStart = info.siboOffset - metaOffset + SigningInformation::BoxHeaderSize;
        const qint64 signatureSize = info.signature.size();
        if (signatureStart >= 0 && signatureStart + signatureSize <= count)
            std::memset(buffer.data() + signatureStart, 0, static_cast<std::size_t>(signatureSize));

        const qint64 iproStart = info.iproOffset - metaOffset;
        if (iproStart >= 0 && iproStart + 4 <= count)
            putBigEndian32(buffer.data() + iproStart, signedEnd - info.iproOffset);
        if (count >= 4)
            putBigEndian32(buffer.data(), signedEnd - metaOffset);

        if (promise.isCanceled())
            return false;
        hash.addData(buffer.constData(), count);
        return true;
    }

    bool TravoVerifier::calculateCryptoHashLast(Sha256& hash, QIODevice& file, qint64 metaOffset,
                                                qint64 metaPayloadSize, QPromise<VerificationStatus>& promise)
    {
        // The digest is defined over pieces of the meta payload's length, each with the same
        // positions zeroed; reading larger blocks and tracking the position inside the current
        // piece gives the same bytes.
        const qint64 piece = metaPayloadSize;
        const qint64 zeroStart =
            std::max<qint64>(m_signingInformation.siboOffset - metaOffset + SigningInformation::BoxHeaderSize, 0);
        const qint64 zeroEnd = std::min(m_signingInformation.siboOffset - metaOffset + SigningInformation::BoxHeaderSize
                                            + m_signingInformation.signature.size(),
                                        piece);
        const bool zeroing = zeroStart < zeroEnd;

        if (piece <= 0)
            return !promise.isCanceled();
        // The file is read to its end as it was when it was opened: ending before is no end.
        const qint64 end = file.size();
        ReadAhead blocks(file, -1, ReadAhead::DigestBlockSize, ReadAhead::DigestBlocksAhead, m_fileDigest->tap(),
                         *m_pace);
        qint64 inPiece = 0;
        for (;;)
        {
            if (promise.isCanceled())
                return false;
            const ReadAhead::Block block = blocks.next();
            if (block.size < 0)
                return logReadFailure(block.offset, block.asked, file.errorString());
            // Where the reads stopped, as the reader counts them: from its start the file's own
            // position belongs to the reader thread, and may already stand past the first block.
            if (block.size == 0)
                return block.offset >= end
                    || logReadFailure(block.offset, end - block.offset, kEndedEarly, VerificationReason::FileChanged);

            // The block as read up to the zeroed range of each piece, zeros for it, and on.
            qint64 hashed = 0;
            for (qint64 inBlock = 0; inBlock < block.size;)
            {
                const qint64 take = std::min(piece - inPiece, block.size - inBlock);
                if (zeroing)
                {
                    const qint64 from = std::max(inPiece, zeroStart);
                    const qint64 to = std::min(inPiece + take, zeroEnd);
                    if (from < to)
                    {
                        const qint64 zeroAt = inBlock + (from - inPiece);
                        hash.addData(block.data + hashed, zeroAt - hashed);
                        addZeros(hash, to - from);
                        hashed = zeroAt + (to - from);
                    }
                }
                inBlock += take;
                inPiece = (inPiece + take) % piece;
            }
            hash.addData(block.data + hashed, block.size - hashed);
        }
    }

    void TravoVerifier::report(QPromise<VerificationStatus>& promise, VerificationStatus status)
    {
        m_record.verdict = status;
        m_record.checkedAt = QDateTime::currentDateTimeUtc();
        promise.addResult(status);
    }

    bool TravoVerifier::logReadFailure(qint64 offset, qint64 asked, const QString& reason, VerificationReason kind)
    {
        qWarning().nospace() << "Failed to read data " << m_file.path() << " at offset " << offset << ", " << asked
                             << " bytes asked for: " << qUtf8Printable(reason);
        m_record.reason = kind;
        m_record.detail = reason;
        m_record.unreadBytes = ByteRange { offset, std::max<qint64>(asked, 0) };
        return false;
    }

    bool TravoVerifier::verifySinature(const QByteArray& digest)
    {
        const QByteArray pem = m_signer.toPem();
        BioPointer bio(BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size())));
        if (!bio)
        {
            qWarning() << "Failed to create BIO for certificate";
            return false;
        }
        X509Pointer certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        bio.reset();
        if (!certificate)
        {
            qDebug() << "Failed to read certificate as xs509 structure";
            return false;
        }
        KeyPointer key(X509_get_pubkey(certificate.get()));
        if (!key)
        {
            qWarning() << "Failed to get public key using x509 structure";
            return false;
        }

        const bool issued = verifyCertSignature(certificate.get(), QByteArray(kIssuerCertificatePem));
        certificate.reset();
        if (m_record.signer)
            m_record.signer->issuedByBuiltInIssuer = issued;
        if (!issued)
        {
            qInfo() << "Certificate is not valid";
            // The signature is checked all the same, for the record only: intact bytes under a
            // foreign certificate are another finding than bytes that changed. What the issuer
            // check left in OpenSSL's queue is no error of this check.
            ERR_clear_error();
            const bool matches = verifySignatureWithPss(digest, key.get());
            if (m_record.signature)
                m_record.signature->matches = matches;
            return false;
        }

        const bool matches = verifySignatureWithPss(digest, key.get());
        if (m_record.signature)
            m_record.signature->matches = matches;
        return matches;
    }

    bool TravoVerifier::verifyCertSignature(X509* certificate, const QByteArray& issuerPem) const
    {
        BioPointer bio(BIO_new_mem_buf(issuerPem.constData(), static_cast<int>(issuerPem.size())));
        if (!bio)
        {
            qWarning() << "Failed to create BIO for certificate data";
            return false;
        }
        const X509Pointer issuer(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        bio.reset();
        if (!issuer)
        {
            qDebug() << "Failed to load certificate into X509 structure";
            return false;
        }
        EVP_PKEY* issuerKey = X509_get0_pubkey(issuer.get());
        if (!issuerKey)
        {
            qWarning() << "EVP_PKEY is invalid";
            return false;
        }
        return X509_verify(certificate, issuerKey) == 1;
    }

    bool TravoVerifier::verifySignatureWithPss(const QByteArray& digest, EVP_PKEY* key) const
    {
        if (!key)
            return false;
        const KeyContextPointer context(EVP_PKEY_CTX_new(key, nullptr));
        if (!context)
        {
            qWarning() << "Failed to create EVP_PKEY_CTX";
            return false;
        }
        // Every set-up step is tried and logs its own failure; any of them failing means no match.
        bool ready = true;
        if (EVP_PKEY_verify_init(context.get()) < 1)
        {
            qDebug() << "Failed to EVP_PKEY_verify";
            ready = false;
        }
        if (EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PSS_PADDING) < 1)
        {
            qWarning() << "Failed to set RSA PSS padding";
            ready = false;
        }
        if (EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha256()) < 1)
        {
            qWarning() << "Failed to set signature EVP_sha256";
            ready = false;
        }
        if (EVP_PKEY_CTX_set_rsa_pss_saltlen(context.get(), kPssSaltLength) <= 0)
        {
            qWarning() << "Failed to set RSA PSS salt length";
            ready = false;
        }
        return ready
            && EVP_PKEY_verify(context.get(), reinterpret_cast<const unsigned char*>(m_signatureCopy.constData()),
                               static_cast<std::size_t>(m_signatureCopy.size()),
                               reinterpret_cast<const unsigned char*>(digest.constData()), kDigestSize)
            == 1;
    }
}
