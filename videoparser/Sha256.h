#pragma once

#include <QByteArray>

#include <memory>

struct evp_md_ctx_st;

namespace TavroParser
{
    // SHA-256 (FIPS 180-4) through OpenSSL's EVP interface: the same digest as
    // QCryptographicHash, several times faster on large files. Throws std::runtime_error when
    // OpenSSL cannot provide the digest, which only happens when it is out of memory.
    // A copy goes on from the same bytes: two digests of one prefix hash it once.
    class Sha256
    {
    public:
        Sha256();
        ~Sha256();
        Sha256(const Sha256& other);
        Sha256& operator=(const Sha256& other);

        void addData(const char* data, qint64 size);
        // The 32-byte digest; the hash is finished afterwards.
        QByteArray result();

    private:
        struct Free
        {
            void operator()(evp_md_ctx_st* context) const;
        };
        std::unique_ptr<evp_md_ctx_st, Free> m_context;
    };
}
