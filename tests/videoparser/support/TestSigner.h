#pragma once

#include <QByteArray>

#include <optional>
#include <string>

// A device identity for tests: an RSA key and an X.509 certificate for it, issued by the
// project's sample issuer (its key lives under tests/) or by a rogue issuer.
struct SignerCertificate
{
    std::optional<std::string> commonName = "DEV-0001";
    bool expired = false;
    bool rogueIssuer = false;
};

class TestSigner
{
public:
    TestSigner() : TestSigner(SignerCertificate {}) {}
    explicit TestSigner(const SignerCertificate& certificate);

    QByteArray certificateDer() const { return der; }
    // RSA-PSS over a SHA-256 digest, salt length 20, as devices sign.
    QByteArray sign(const QByteArray& digest) const;
    int signatureSize() const;

private:
    QByteArray der;
};
