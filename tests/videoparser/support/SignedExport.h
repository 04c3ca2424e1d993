#pragma once

// Signs exports the way devices do, for tests and benchmarks. The meta box holds the suep box,
// then ipro / sinf / schi / sibo + cert, then optionally a trailer box; the signed end E is the
// end of schi. The digest mode follows from the layout:
// - single read (E < meta offset + meta payload size, a trailer of 9 bytes or more): the file up
//   to E, with the meta and ipro boxes' sizes rewritten to end at E and the signature zeroed;
// - chunked (otherwise): the file before the meta box, then from the meta box to the end of the
//   file in pieces of the meta payload's length, the signature positions zeroed in every piece.

#include "TestSigner.h"

#include <BoxBytes.h>

#include <openssl/evp.h>

// The meta box of an export and the positions the verifier reads from it.
struct MetaBlock
{
    BoxBytes::Bytes bytes;
    qint64 metaOffset = 0;
    qint64 metaPayloadSize = 0;
    qint64 iproOffset = 0;
    qint64 siboOffset = 0;
    qint64 signedEnd = 0;

    bool singleRead() const { return signedEnd < metaOffset + metaPayloadSize; }
};

// The meta box for a file position, with a zeroed signature of the signer's size. trailerSize:
// the size of an empty free box after ipro, 0 for none.
MetaBlock layoutMeta(qint64 metaOffset, const BoxBytes::Bytes& suep, std::size_t trailerSize, const TestSigner& signer);

// Completes a digest that already holds every byte before the meta box, signs it and writes
// the signature into the block. tail: the bytes after the meta box.
void signMeta(MetaBlock& meta, EVP_MD_CTX* digest, const BoxBytes::Bytes& tail, const TestSigner& signer);

struct ExportLayout
{
    BoxBytes::Bytes head;  // boxes before the meta box
    BoxBytes::Bytes suep;
    std::size_t trailerSize = 16;
    BoxBytes::Bytes tail;  // boxes after the meta box
};

struct SignedExport
{
    BoxBytes::Bytes bytes;
    MetaBlock meta;
};

SignedExport buildSignedExport(const ExportLayout& layout, const TestSigner& signer);
