/*
 * Binds each OpenSSL type to its free function as a template argument, so the deleter stores
 * nothing and unique_ptr runs it when the owner goes; a BIO takes its whole chain with it.
 */
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace TavroParser
{
    // Owning pointers for the OpenSSL objects the verifier works with.
    template <typename T, void (*Free)(T*)>
    struct OpenSslFree
    {
        void operator()(T* object) const { Free(object); }
    };
    using BioPointer = std::unique_ptr<BIO, OpenSslFree<BIO, BIO_free_all>>;
    using X509Pointer = std::unique_ptr<X509, OpenSslFree<X509, X509_free>>;
    using KeyPointer = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY, EVP_PKEY_free>>;
    using KeyContextPointer = std::unique_ptr<EVP_PKEY_CTX, OpenSslFree<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
}
