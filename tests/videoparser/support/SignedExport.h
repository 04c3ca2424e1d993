#pragma once

// Signs exports the way devices do, for tests and benchmarks. The signed bytes run from the
// file's start into the meta box; two digest modes exist:
// - single read: the file up to the signed end E, with the meta and ipro boxes' sizes
//   rewritten to end at E and the signature bytes zeroed (the meta box goes on after E);
// - chunked: the file from the meta box on is hashed in pieces of the meta payload's length,
//   with the signature positions zeroed in every piece (the signature block ends the meta box).

#include "TestSigner.h"

#include <BoxBytes.h>

#include <openssl/evp.h>

enum class DigestMode
{
    SingleRead,
    Chunked
};

// The meta box of an export and the positions the verifier reads from it.
struct MetaBlock
{
    BoxBytes::Bytes bytes;
    qint64 metaOffset = 0;
    qint64 metaPayloadSize = 0;
    qint64 iproOffset = 0;
    qint64 siboOffset = 0;
    qint64 signedEnd = 0;
};

// The meta box (suep, then ipro / sinf / schi / sibo + cert) for a file position, with a
// zeroed signature of the signer's size.
MetaBlock layoutMeta(qint64 metaOffset, const BoxBytes::Bytes& suep, DigestMode mode, const TestSigner& signer);

// Completes a digest that already holds every byte before the meta box, signs it and writes
// the signature into the block. tail: the bytes after the meta box.
void signMeta(MetaBlock& meta, EVP_MD_CTX* digest, const BoxBytes::Bytes& tail, DigestMode mode, const TestSigner& signer);

struct ExportLayout
{
    BoxBytes::Bytes head;  // boxes before the meta box
    BoxBytes::Bytes suep;
    DigestMode mode = DigestMode::SingleRead;
    BoxBytes::Bytes tail;  // boxes after the meta box
};

struct SignedExport
{
    BoxBytes::Bytes bytes;
    MetaBlock meta;
};

SignedExport buildSignedExport(const ExportLayout& layout, const TestSigner& signer);
