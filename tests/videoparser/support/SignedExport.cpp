/*
 * Signs an export made of head, meta box and tail. The meta box is first laid out with zeroed
 * space for the signature, since its offsets and size must be known before anything is hashed. One
 * SHA-256 context then takes the head followed by the meta part, and the signature of that hash is
 * copied into the reserved space. Only after that are the three parts joined into the result.
 */
#include "SignedExport.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

using BoxBytes::Bytes;

namespace
{
    constexpr qint64 kHeader = 8;

    void put32(Bytes& bytes, qint64 position, qint64 value)
    {
        const Bytes field = BoxBytes::U32(static_cast<uint32_t>(value));
        std::copy(field.begin(), field.end(), bytes.begin() + position);
    }

    void update(EVP_MD_CTX* digest, const uint8_t* data, std::size_t size)
    {
        if (EVP_DigestUpdate(digest, data, size) != 1)
            throw std::runtime_error("EVP_DigestUpdate");
    }
}

MetaBlock layoutMeta(qint64 metaOffset, const Bytes& suep, std::size_t trailerSize, const TestSigner& signer)
{
    using namespace BoxBytes;
    const Bytes sibo = Box("sibo", Zeros(static_cast<std::size_t>(signer.signatureSize())));
    const QByteArray der = signer.certificateDer();
    const Bytes cert = Box("cert", Bytes(der.begin(), der.end()));
    const Bytes schi = Box("schi", Cat({ sibo, cert }));
    const Bytes ipro = FullBox("ipro", 0, 0, Cat({ U16(1), Box("sinf", schi) }));
    // trailerSize includes the 8-byte header, so 16 gives 8 zero bytes; a value from 1 to 7 would
    // wrap the unsigned subtraction.
    const Bytes trailer = trailerSize > 0 ? Box("free", Zeros(trailerSize - 8)) : Bytes {};

    MetaBlock meta;
    meta.bytes = FullBox("meta", 0, 0, Cat({ suep, ipro, trailer }));
    meta.metaOffset = metaOffset;
    meta.metaPayloadSize = static_cast<qint64>(meta.bytes.size()) - kHeader;
    meta.iproOffset = metaOffset + kHeader + 4 + static_cast<qint64>(suep.size());
    // Skips ipro's header, version and flags and 16-bit count, then the headers of sinf and schi:
    // 8 + 4 + 2 + 8 + 8 = 30 bytes.
    meta.siboOffset = meta.iproOffset + kHeader + 4 + 2 + kHeader + kHeader;
    meta.signedEnd = meta.siboOffset + static_cast<qint64>(sibo.size() + cert.size());
    return meta;
}

void signMeta(MetaBlock& meta, EVP_MD_CTX* digest, const Bytes& tail, const TestSigner& signer)
{
    const qint64 a = meta.metaOffset;
    const qint64 signatureStart = meta.siboOffset - a + kHeader;
    const qint64 signatureEnd = signatureStart + signer.signatureSize();

    if (meta.singleRead())
    {
        Bytes view(meta.bytes.begin(), meta.bytes.begin() + (meta.signedEnd - a));
        // In the hashed copy meta stops at the signed end: with a trailer of 16 its size field is
        // 16 less than in the file, and trailer and tail stay out of the hash.
        put32(view, 0, meta.signedEnd - a);
        put32(view, meta.iproOffset - a, meta.signedEnd - meta.iproOffset);
        update(digest, view.data(), view.size());
    }
    else
    {
        const Bytes region = BoxBytes::Cat({ meta.bytes, tail });
        const auto size = static_cast<qint64>(region.size());
        for (qint64 start = 0; start < size; start += meta.metaPayloadSize)
        {
            Bytes chunk(region.begin() + start, region.begin() + std::min(size, start + meta.metaPayloadSize));
            const auto length = static_cast<qint64>(chunk.size());
            // Positions count from the start of each chunk, so the range is zeroed in every chunk
            // that reaches it, not just the first. With chunks of 1000 and the range [200,456),
            // region bytes 1200 to 1455 hash as zeros as well.
            for (qint64 i = std::max<qint64>(0, signatureStart); i < std::min(length, signatureEnd); ++i)
                chunk[static_cast<std::size_t>(i)] = 0;
            update(digest, chunk.data(), chunk.size());
        }
    }

    QByteArray hash(EVP_MAX_MD_SIZE, '\0');
    unsigned int hashLength = 0;
    if (EVP_DigestFinal_ex(digest, reinterpret_cast<unsigned char*>(hash.data()), &hashLength) != 1)
        throw std::runtime_error("EVP_DigestFinal_ex");
    hash.resize(static_cast<qsizetype>(hashLength));

    const QByteArray signature = signer.sign(hash);
    // This has to follow the hashing, as the single-read branch relies on the zeros still being
    // there, and the signature must be signatureSize() long to fill its place exactly.
    std::copy(signature.begin(), signature.end(), meta.bytes.begin() + signatureStart);
}

SignedExport buildSignedExport(const ExportLayout& layout, const TestSigner& signer)
{
    SignedExport result;
    result.meta = layoutMeta(static_cast<qint64>(layout.head.size()), layout.suep, layout.trailerSize, signer);

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("EVP_DigestInit_ex");
    update(digest.get(), layout.head.data(), layout.head.size());
    signMeta(result.meta, digest.get(), layout.tail, signer);

    result.bytes = BoxBytes::Cat({ layout.head, result.meta.bytes, layout.tail });
    return result;
}
