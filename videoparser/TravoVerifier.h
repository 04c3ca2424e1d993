#pragma once

#include "SigningInformation.h"
#include "VerificationStatus.h"

#include <QObject>
#include <QPromise>
#include <QSslCertificate>

#include <openssl/types.h>

class QIODevice;

namespace TavroParser
{
    class Sha256;

    // Decides whether a signed export is authentic: the signer certificate names the device and
    // was signed by the built-in issuer, and its key's RSA-PSS signature matches the SHA-256
    // digest of the signed bytes. Reports exactly one status per verify.
    class TravoVerifier : public QObject
    {
        Q_OBJECT

    public:
        explicit TravoVerifier(QObject* parent = nullptr);
        ~TravoVerifier() override;

        // `name` is the file as the log names it where `path` is another way to it (an open
        // file's entry under /proc); the path itself by default.
        void verify(SigningInformation signingInformation, const QString& path, const QString& deviceId,
                    QPromise<VerificationStatus>& promise, const QString& name = {});
        // Hashes the signed bytes and checks the signature.
        void verify(QPromise<VerificationStatus>& promise);

        // The three parts of the digest; each returns false when the run was canceled or a read
        // failed or ended before the bytes the parse saw. The file bytes before the meta box:
        bool calculateCryptoHashRaw(Sha256& hash, QIODevice& file, qint64 metaOffset,
                                    QPromise<VerificationStatus>& promise) const;
        // From the meta box to the signed end, with the meta and ipro sizes rewritten to end there
        // and the signature zeroed:
        bool calculateCryptoHashOther(Sha256& hash, QIODevice& file, qint64 metaOffset, qint64 signedEnd,
                                      QPromise<VerificationStatus>& promise) const;
        // From the meta box to the end of the file, in pieces of the meta payload's length with the
        // signature positions zeroed in every piece:
        bool calculateCryptoHashLast(Sha256& hash, QIODevice& file, qint64 metaOffset, qint64 metaPayloadSize,
                                     QPromise<VerificationStatus>& promise) const;

        bool verifySinature(const QByteArray& digest);
        bool verifyCertSignature(X509* certificate, const QByteArray& issuerPem) const;
        bool verifySignatureWithPss(const QByteArray& digest, EVP_PKEY* key) const;

    private:
        // Says which read of the file failed: the bytes it asked for, and why; returns false, the
        // hash's answer.
        bool logReadFailure(qint64 offset, qint64 asked, const QString& reason) const;

        QSslCertificate m_signer;
        QByteArray m_signatureCopy;
        QString m_path;
        QString m_name;
        SigningInformation m_signingInformation;
    };
}
