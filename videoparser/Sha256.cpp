/*
 * Wraps an OpenSSL digest context that each object owns alone. Data goes in through addData in
 * file order, and result closes the hash; a failed OpenSSL call becomes an exception.
 */
#include "Sha256.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace TavroParser
{
    void Sha256::Free::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

    Sha256::Sha256() : m_context(EVP_MD_CTX_new())
    {
        if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }

    Sha256::~Sha256() = default;

    // Copies the running state into a context of its own, so both hashes can go on separately.
    Sha256::Sha256(const Sha256& other) : m_context(EVP_MD_CTX_new())
    {
        if (!m_context || EVP_MD_CTX_copy_ex(m_context.get(), other.m_context.get()) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }

    Sha256& Sha256::operator=(const Sha256& other)
    {
        if (this != &other && EVP_MD_CTX_copy_ex(m_context.get(), other.m_context.get()) != 1)
            throw std::runtime_error("SHA-256 copy failed");
        return *this;
    }

    void Sha256::addData(const char* data, qint64 size)
    {
        // An empty or negative size adds nothing; cast to size_t, a negative one would become
        // huge.
        if (size > 0 && EVP_DigestUpdate(m_context.get(), data, static_cast<std::size_t>(size)) != 1)
            throw std::runtime_error("SHA-256 update failed");
    }

    QByteArray Sha256::result()
    {
        // Room for the longest digest OpenSSL makes, cut below to the 32 bytes written.
        QByteArray digest(EVP_MAX_MD_SIZE, '\0');
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(m_context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
            throw std::runtime_error("SHA-256 final failed");
        digest.resize(static_cast<qsizetype>(length));
        return digest;
    }
}
