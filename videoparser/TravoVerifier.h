#pragma once

#include "FileDigest.h"
#include "HashingPace.h"
#include "OpenVideoFile.h"
#include "SigningInformation.h"
#include "VerificationRecord.h"
#include "VerificationStatus.h"

#include <QObject>
#include <QPromise>
#include <QSslCertificate>

#include <openssl/types.h>

#include <memory>

class QIODevice;

namespace TavroParser
{
    class Sha256;

    // Decides whether a signed export is authentic: the signer certificate names the device and
    // was signed by the built-in issuer, and its key's RSA-PSS signature matches the SHA-256
    // digest of the signed bytes. Reports exactly one status per verify, and keeps why for the
    // run's record. The signature is checked also under a certificate the issuer did not sign, so
    // that the record can tell intact bytes from changed ones; the verdict stays the same.
    class TravoVerifier : public QObject
    {
        Q_OBJECT

    public:
        explicit TravoVerifier(QObject* parent = nullptr);
        ~TravoVerifier() override;

        // Reads the open file itself, at the pace given, which outlives the verify; the log names it
        // by the path it was opened by.
        void verify(SigningInformation signingInformation, const OpenVideoFile& file, const QString& deviceId,
                    QPromise<VerificationStatus>& promise, const HashingPace& pace = HashingPace::unpaced());
        // Hashes the signed bytes and checks the signature.
        void verify(QPromise<VerificationStatus>& promise);

        // What the last verify found: its reason, with the detail and the bytes not read of a
        // failed read, the signer certificate, and the digest of the signed bytes with whether the
        // signature matches it.
        const VerificationRecord& record() const { return m_record; }
        // The digest of all the file's bytes, fed by the reads of the last verify as far as they went.
        const std::shared_ptr<FileDigest>& fileDigest() const { return m_fileDigest; }

        // The three parts of the digest; each returns false when the run was canceled or a read
        // failed or ended before the bytes the parse saw. The file bytes before the meta box:
        bool calculateCryptoHashRaw(Sha256& hash, QIODevice& file, qint64 metaOffset,
                                    QPromise<VerificationStatus>& promise);
        // From the meta box to the signed end, with the meta and ipro sizes rewritten to end there
        // and the signature zeroed:
        bool calculateCryptoHashOther(Sha256& hash, QIODevice& file, qint64 metaOffset, qint64 signedEnd,
                                      QPromise<VerificationStatus>& promise);
        // From the meta box to the end of the file, in pieces of the meta payload's length with the
        // signature positions zeroed in every piece:
        bool calculateCryptoHashLast(Sha256& hash, QIODevice& file, qint64 metaOffset, qint64 metaPayloadSize,
                                     QPromise<VerificationStatus>& promise);

        bool verifySinature(const QByteArray& digest);
        bool verifyCertSignature(X509* certificate, const QByteArray& issuerPem) const;
        bool verifySignatureWithPss(const QByteArray& digest, EVP_PKEY* key) const;

    private:
        // Reports the status, and keeps it as the record's verdict.
        void report(QPromise<VerificationStatus>& promise, VerificationStatus status);
        // Says which read of the file failed: the bytes it asked for, and why, and keeps them as
        // not read; returns false, the hash's answer.
        bool logReadFailure(qint64 offset, qint64 asked, const QString& reason,
                            VerificationReason kind = VerificationReason::ReadError);

        QSslCertificate m_signer;
        QByteArray m_signatureCopy;
        OpenVideoFile m_file;
        SigningInformation m_signingInformation;
        // The signer certificate's first common name is the device ID.
        bool m_namesDevice = true;
        VerificationRecord m_record;
        const HashingPace* m_pace = &HashingPace::unpaced();
        std::shared_ptr<FileDigest> m_fileDigest = std::make_shared<FileDigest>();
    };
}
