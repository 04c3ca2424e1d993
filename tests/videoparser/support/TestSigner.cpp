/*
 * Makes an X.509 device certificate in memory and signs digests with the key it certifies. The
 * constructor fills in the certificate, has one of two issuer keys sign it and keeps only its DER
 * encoding. Signing goes back to the device key, which all signers in the process share, so
 * signers differ in their certificates but not in their key. A failed check throws
 * std::runtime_error naming the step.
 */
#include "TestSigner.h"

#include <videoparser/IssuerCertificate.h>
#include <videoparser/OpenSslPointers.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace
{
    using Key = TavroParser::KeyPointer;
    using X509Ptr = TavroParser::X509Pointer;
    using Bio = TavroParser::BioPointer;
    using KeyContext = TavroParser::KeyContextPointer;

    void check(bool ok, const char* what)
    {
        if (!ok)
            throw std::runtime_error(what);
    }

    Key generateKey()
    {
        Key key(EVP_RSA_gen(2048));
        check(key != nullptr, "RSA key generation");
        return key;
    }

    // Generating RSA keys is slow, so each role has one key per test process.
    EVP_PKEY* deviceKey()
    {
        // The static owns the key until the process exits; callers borrow the pointer and must not
        // free it.
        static const Key key = generateKey();
        return key.get();
    }

    EVP_PKEY* rogueIssuerKey()
    {
        static const Key key = generateKey();
        return key.get();
    }

    EVP_PKEY* sampleIssuerKey()
    {
        static const Key key = [] {
            Bio bio(BIO_new_file(ZELVAR_SAMPLE_ISSUER_KEY, "r"));
            check(bio != nullptr, "open sample issuer key");
            Key loaded(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
            check(loaded != nullptr, "read sample issuer key");
            return loaded;
        }();
        return key.get();
    }

    X509Ptr sampleIssuerCertificate()
    {
        // A length of -1 makes OpenSSL read up to the terminating NUL.
        Bio bio(BIO_new_mem_buf(TavroParser::kIssuerCertificatePem, -1));
        X509Ptr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        check(certificate != nullptr, "read sample issuer certificate");
        return certificate;
    }

    void addNameEntry(X509_NAME* name, const char* field, const std::string& value)
    {
        check(X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value.c_str()), -1, -1, 0) == 1,
              "name entry");
    }
}

TestSigner::TestSigner(const SignerCertificate& wanted)
{
    X509Ptr certificate(X509_new());
    check(certificate != nullptr, "X509_new");
    X509_set_version(certificate.get(), X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 7);
    const long day = 24 * 3600;
    // Expired certificates ran from 730 to 365 days ago; others run from yesterday to a year
    // ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), wanted.expired ? -730 * day : -day);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), wanted.expired ? -365 * day : 365 * day);

    X509_NAME* subject = X509_get_subject_name(certificate.get());
    addNameEntry(subject, "O", "Zelvar test devices");
    if (wanted.commonName)
        addNameEntry(subject, "CN", *wanted.commonName);

    // The issuer name chosen here must go with the key that signs below, as both depend on
    // rogueIssuer.
    if (wanted.rogueIssuer)
    {
        X509_NAME* issuer = X509_get_issuer_name(certificate.get());
        addNameEntry(issuer, "CN", "Rogue Issuer");
    }
    else
    {
        // OpenSSL copies the name, so the temporary issuer certificate may go at the end of this
        // statement.
        X509_set_issuer_name(certificate.get(), X509_get_subject_name(sampleIssuerCertificate().get()));
    }

    check(X509_set_pubkey(certificate.get(), deviceKey()) == 1, "X509_set_pubkey");
    // Signing comes last because the signature covers the fields set above. Success returns the
    // signature's length, not 1.
    check(X509_sign(certificate.get(), wanted.rogueIssuer ? rogueIssuerKey() : sampleIssuerKey(), EVP_sha256()) > 0, "X509_sign");

    // Given a null pointer, i2d_X509 allocates the buffer itself, so it is freed here once
    // QByteArray has copied it.
    unsigned char* encoded = nullptr;
    const int length = i2d_X509(certificate.get(), &encoded);
    check(length > 0, "i2d_X509");
    der = QByteArray(reinterpret_cast<const char*>(encoded), length);
    OPENSSL_free(encoded);
}

QByteArray TestSigner::sign(const QByteArray& digest) const
{
    KeyContext context(EVP_PKEY_CTX_new(deviceKey(), nullptr));
    check(context && EVP_PKEY_sign_init(context.get()) == 1, "EVP_PKEY_sign_init");
    // PSS padding has to be set before the salt length, which OpenSSL accepts only for PSS.
    check(EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PSS_PADDING) == 1, "padding");
    // EVP_PKEY_sign does not hash its input: the caller passes a finished SHA-256 digest of 32
    // bytes.
    check(EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha256()) == 1, "digest");
    check(EVP_PKEY_CTX_set_rsa_pss_saltlen(context.get(), 20) == 1, "salt length");
    std::size_t length = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(digest.constData());
    // Without an output buffer this only reports the size needed, 256 bytes for a 2048-bit key.
    check(EVP_PKEY_sign(context.get(), nullptr, &length, data, static_cast<std::size_t>(digest.size())) == 1, "size");
    QByteArray signature(static_cast<qsizetype>(length), '\0');
    check(EVP_PKEY_sign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data,
                        static_cast<std::size_t>(digest.size())) == 1,
          "EVP_PKEY_sign");
    signature.resize(static_cast<qsizetype>(length));
    return signature;
}

int TestSigner::signatureSize() const { return EVP_PKEY_get_size(deviceKey()); }
