#include "support/ExportFiles.h"
#include "support/MessageLog.h"
#include "support/StatusNames.h"

#include <videoparser/OpenSslPointers.h>
#include <videoparser/TravoVerifier.h>

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>

using TavroParser::SigningInformation;
using TavroParser::TravoVerifier;
using TavroParser::VerificationStatus;
using Statuses = QList<VerificationStatus>;

namespace
{
    // Whom the device certificate names and who issued it.
    enum class Certificate
    {
        Device,
        Expired,
        WithoutCommonName,
        ImpostorIssuer,
        UnknownIssuer
    };

    enum class Fault
    {
        None,
        PemCertificate,
        FlippedSignature,
        PendingOpenSslError,
        MissingFile,
        UnreadableFile,
        FileEndsAtMeta,
        FileEndsBeforeMeta,
        PositionsBeyond4GiB,
        ReferenceTimeAfterMeta,
        MetaGrown,
        MetaGrownThenReferenceTimeAfter,
        Canceled
    };

    // How the pieces of the chunked digest meet the verifier's read blocks.
    enum class Alignment
    {
        None,
        PieceEndsOnEdge,
        ZeroedStraddleEdge
    };

    enum class BlockEdgeFlip
    {
        None,
        FirstOfSecondBlock
    };

    constexpr qint64 kBlock = 256 * 1024;

    struct Outcome
    {
        Statuses statuses;
        QStringList messages;
    };

    // A reference time that no camera signed: another year, 2 s into the media.
    const BoxBytes::Bytes kForgedReferenceTime =
        SignedExport::prftBox(SignedExport::ReferencePoint { 1900000000000, 2000 }, 90000);

    bool appendTo(const QString& path, const BoxBytes::Bytes& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::Append)
            && file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size());
    }

    // The meta box, last in the file, takes a free box more, which puts the signed end inside its
    // payload: a chunked export then reads as a single-read one with the same digest.
    bool growMeta(const QString& path, SigningInformation& info)
    {
        const BoxBytes::Bytes free = BoxBytes::Box("free", BoxBytes::Bytes(8, 0));
        if (!appendTo(path, free))
            return false;
        info.metaPayloadSize += qint64(free.size());
        QFile file(path);
        const BoxBytes::Bytes size = BoxBytes::U32(uint32_t(QFileInfo(path).size() - info.metaOffset));
        return file.open(QIODevice::ReadWrite) && file.seek(info.metaOffset)
            && file.write(reinterpret_cast<const char*>(size.data()), 4) == 4;
    }

    SigningInformation signingInformation(const SignedExport::Layout& layout)
    {
        const auto bytes = [](const BoxBytes::Bytes& bytes) {
            return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        };
        return { bytes(layout.certificate),      bytes(layout.signature),   qint64(layout.metaOffset),
                 qint64(layout.metaPayloadSize), qint64(layout.iproOffset), qint64(layout.siboOffset),
                 qint64(layout.signedEnd) };
    }

    SignedExport::Options options(Certificate certificate, uint64_t metaPaddingBytes)
    {
        SignedExport::Options options = standardOptions();
        options.metaPaddingBytes = metaPaddingBytes;
        options.expiredCertificate = certificate == Certificate::Expired;
        options.certificateCommonName = certificate != Certificate::WithoutCommonName;
        if (certificate == Certificate::ImpostorIssuer)
            options.issuer = SignedExport::Issuer::Foreign;
        if (certificate == Certificate::UnknownIssuer)
            options.issuer = SignedExport::Issuer::Unknown;
        return options;
    }

    Outcome verify(const SigningInformation& info, const TavroParser::OpenVideoFile& file, const QString& deviceId,
                   bool canceled = false)
    {
        QPromise<VerificationStatus> promise;
        QFuture<VerificationStatus> future = promise.future();
        promise.start();
        if (canceled)
            future.cancel();
        const MessageLog log;
        TravoVerifier().verify(info, file, deviceId, promise);
        promise.finish();
        return { future.results(), log.lines() };
    }

    VerificationStatus verdict(const SigningInformation& info, const QString& path)
    {
        const Statuses statuses = verify(info, TavroParser::OpenVideoFile::open(path), "DEV-0001").statuses;
        return statuses.size() == 1 ? statuses.first() : VerificationStatus {};
    }

    // The signing information with the digest signed in place of its signature: every export of
    // this process is signed with one device key, so a digest of other bytes is signed with it
    // again.
    SigningInformation signedAgain(SigningInformation info, const BoxBytes::Bytes& digest)
    {
        static const SignedExport::DeviceIdentity device = SignedExport::DeviceIdentity::issue(
            std::string("DEV-0001"), SignedExport::CertificateIssuer::stranger("Zelvar test signer"));
        const BoxBytes::Bytes signature = device.signDigest(digest);
        info.signature = QByteArray(reinterpret_cast<const char*>(signature.data()), qsizetype(signature.size()));
        return info;
    }
}

class TravoVerifierTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void eachSignedFileEndsWithItsStatuses_data()
    {
        QTest::addColumn<Certificate>("certificate");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<std::size_t>("metaPadding");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<Statuses>("statuses");
        QTest::addColumn<QStringList>("messages");

        const Certificate device = Certificate::Device;
        const QStringList verified { "debug: Validation result  kVerified" };
        // "{path}" stands for the file verified; "{A}", "{A-10}" and "{E-A}" for offsets and
        // lengths from its meta box and its signed end. A failed read names the bytes it asked for.
        const QString endedEarly = "warning: Failed to read data \"{path}\" at offset %1, %2 bytes asked for: the file "
                                   "ended before the bytes it was parsed with";
        // Hashed all the same: bytes that changed would be said first.
        const QStringList mismatch { "debug: Device ID missmatch", "debug: Validation result  kTampered" };

        QTest::newRow("verified, single read") << device << "DEV-0001" << std::size_t { 16 } << Fault::None
                                               << Statuses { TavroParser::kVerified } << verified;
        QTest::newRow("verified, chunked") << device << "DEV-0001" << std::size_t { 0 } << Fault::None
                                           << Statuses { TavroParser::kVerified } << verified;
        QTest::newRow("signed end one before the meta payload's end: single read")
            << device << "DEV-0001" << std::size_t { 9 } << Fault::None << Statuses { TavroParser::kVerified }
            << verified;
        QTest::newRow("signed end at the meta payload's end: chunked")
            << device << "DEV-0001" << std::size_t { 8 } << Fault::None << Statuses { TavroParser::kVerified }
            << verified;
        QTest::newRow("expired certificate still verifies")
            << Certificate::Expired << "DEV-0001" << std::size_t { 16 } << Fault::None
            << Statuses { TavroParser::kVerified } << verified;
        QTest::newRow("OpenSSL errors left over are logged")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::PendingOpenSslError
            << Statuses { TavroParser::kVerified }
            << QStringList { QStringLiteral("warning: ERR_get_error:  %1").arg(ERR_PACK(ERR_LIB_USER, 0, 42)),
                             verified.first() };
        QTest::newRow("signature does not match")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::FlippedSignature
            << Statuses { TavroParser::kTampered } << QStringList { "debug: Validation result  kTampered" };
        QTest::newRow("certificate in PEM instead of DER")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::PemCertificate
            << Statuses { TavroParser::kTampered } << QStringList { "debug: Failed to create QSslCertificate." };
        QTest::newRow("device ID differs in letter case") << device << "dev-0001" << std::size_t { 16 } << Fault::None
                                                          << Statuses { TavroParser::kTampered } << mismatch;
        QTest::newRow("certificate without common name")
            << Certificate::WithoutCommonName << "" << std::size_t { 16 } << Fault::None
            << Statuses { TavroParser::kTampered } << mismatch;
        QTest::newRow("issued by an unknown issuer")
            << Certificate::UnknownIssuer << "DEV-0001" << std::size_t { 16 } << Fault::None
            << Statuses { TavroParser::kTampered }
            << QStringList { "info: Certificate is not valid", "debug: Validation result  kTampered" };
        QTest::newRow("issued by an impostor under the issuer's name")
            << Certificate::ImpostorIssuer << "DEV-0001" << std::size_t { 16 } << Fault::None
            << Statuses { TavroParser::kTampered }
            << QStringList { "info: Certificate is not valid", "debug: Validation result  kTampered" };
        QTest::newRow("file cannot be opened")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::MissingFile << Statuses { TavroParser::kReadFailed }
            << QStringList { "warning: Failed to open video file" };
        QTest::newRow("read error while hashing is no verdict, and says where and why")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::UnreadableFile
            << Statuses { TavroParser::kReadFailed }
            << QStringList { "warning: Failed to read data \"{path}\" at offset 0, {A} bytes asked for: Input/output "
                             "error" };
        QTest::newRow("file ends where the meta box began: the signed bytes behind it were not read")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::FileEndsAtMeta
            << Statuses { TavroParser::kReadFailed } << QStringList { endedEarly.arg("{A}", "{E-A}") };
        QTest::newRow("file shorter than the meta offset, chunked: what is missing was not read")
            << device << "DEV-0001" << std::size_t { 0 } << Fault::FileEndsBeforeMeta
            << Statuses { TavroParser::kReadFailed } << QStringList { endedEarly.arg("{A-10}", "10") };
        QTest::newRow("sizes written keep their low 32 bits")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::PositionsBeyond4GiB
            << Statuses { TavroParser::kVerified } << verified;
        QTest::newRow("single read: a box added behind the meta box is not signed")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::ReferenceTimeAfterMeta
            << Statuses { TavroParser::kTampered }
            << QStringList { "debug: Unsigned data after the meta box", "debug: Validation result  kTampered" };
        QTest::newRow("chunked: a box added behind the meta box is hashed")
            << device << "DEV-0001" << std::size_t { 0 } << Fault::ReferenceTimeAfterMeta
            << Statuses { TavroParser::kTampered } << QStringList { "debug: Validation result  kTampered" };
        QTest::newRow("chunked export whose meta box grew: the same digest, read at once")
            << device << "DEV-0001" << std::size_t { 0 } << Fault::MetaGrown << Statuses { TavroParser::kVerified }
            << verified;
        QTest::newRow("chunked export whose meta box grew, with a box added behind it")
            << device << "DEV-0001" << std::size_t { 0 } << Fault::MetaGrownThenReferenceTimeAfter
            << Statuses { TavroParser::kTampered }
            << QStringList { "debug: Unsigned data after the meta box", "debug: Validation result  kTampered" };
        QTest::newRow("canceled run: its status is dropped")
            << device << "DEV-0001" << std::size_t { 16 } << Fault::Canceled << Statuses {}
            << QStringList { "debug: verify operation canceled" };
    }

    void eachSignedFileEndsWithItsStatuses()
    {
        QFETCH(Certificate, certificate);
        QFETCH(QString, deviceId);
        QFETCH(std::size_t, metaPadding);
        QFETCH(Fault, fault);
        QFETCH(Statuses, statuses);
        QFETCH(QStringList, messages);

        const SignedExport::SignedFile signedExport = ::signedExport(options(certificate, metaPadding));
        SigningInformation info = signingInformation(signedExport.layout);
        QString path = writeFile(m_dir.filePath("export.mp4"), signedExport.bytes);

        switch (fault)
        {
        case Fault::PemCertificate:
            info.certificate = QSslCertificate(info.certificate, QSsl::Der).toPem();
            break;
        case Fault::FlippedSignature:
            info.signature[10] = static_cast<char>(info.signature[10] ^ 0x01);
            break;
        case Fault::PendingOpenSslError:
            ERR_raise(ERR_LIB_USER, 42);
            break;
        case Fault::MissingFile:
            path = m_dir.filePath("missing.mp4");
            break;
        case Fault::UnreadableFile:
            // The preloaded read-fault shim fails every read of it with EIO, from its first byte.
            path = writeFile(m_dir.filePath("unreadable.fault-eio@0.mp4"), signedExport.bytes);
            break;
        case Fault::FileEndsAtMeta:
            QVERIFY(QFile::resize(path, info.metaOffset));
            break;
        case Fault::FileEndsBeforeMeta:
            QVERIFY(QFile::resize(path, info.metaOffset - 10));
            break;
        case Fault::PositionsBeyond4GiB:
            // Nothing after the signed end is hashed, so the file may end there; the meta box then
            // claims 4 GiB more, and the sizes rewritten to end at E are E - A and E - B modulo 2^32.
            QVERIFY(QFile::resize(path, info.signedEnd));
            info.signedEnd += qint64 { 1 } << 32;
            info.metaPayloadSize += qint64 { 1 } << 32;
            break;
        case Fault::ReferenceTimeAfterMeta:
            QVERIFY(appendTo(path, kForgedReferenceTime));
            break;
        case Fault::MetaGrown:
        case Fault::MetaGrownThenReferenceTimeAfter:
            QVERIFY(growMeta(path, info));
            QVERIFY(info.signedEnd < info.metaOffset + info.metaPayloadSize);
            if (fault == Fault::MetaGrownThenReferenceTimeAfter)
                QVERIFY(appendTo(path, kForgedReferenceTime));
            break;
        case Fault::None:
        case Fault::Canceled:
            break;
        }

        ERR_clear_error();
        if (fault == Fault::PendingOpenSslError)
            ERR_raise(ERR_LIB_USER, 42);
        // A file that cannot be opened reaches the verifier as no open file.
        const TavroParser::OpenVideoFile file =
            fault == Fault::MissingFile ? TavroParser::OpenVideoFile() : TavroParser::OpenVideoFile::open(path);
        const Outcome outcome = verify(info, file, deviceId, fault == Fault::Canceled);
        QCOMPARE(statusNames(outcome.statuses), statusNames(statuses));
        QCOMPARE(outcome.messages,
                 messages.replaceInStrings("{path}", path)
                     .replaceInStrings("{A}", QString::number(info.metaOffset))
                     .replaceInStrings("{A-10}", QString::number(info.metaOffset - 10))
                     .replaceInStrings("{E-A}", QString::number(info.signedEnd - info.metaOffset)));
    }

    // The chunked digest reads the rest of the file in blocks of 256 KiB while it counts pieces
    // of the meta payload's length: whatever the pieces do at a block's edge, the verdict stays
    // that of the bytes.
    void chunksAcrossReadBlocks_data()
    {
        QTest::addColumn<Alignment>("alignment");
        QTest::addColumn<BlockEdgeFlip>("flip");
        QTest::addColumn<VerificationStatus>("expected");

        QTest::newRow("a tail longer than a block") << Alignment::None << BlockEdgeFlip::None << TavroParser::kVerified;
        QTest::newRow("pieces that end exactly on a block's edge")
            << Alignment::PieceEndsOnEdge << BlockEdgeFlip::None << TavroParser::kVerified;
        QTest::newRow("the zeroed positions of a piece straddling a block's edge")
            << Alignment::ZeroedStraddleEdge << BlockEdgeFlip::None << TavroParser::kVerified;
        QTest::newRow("a byte changed right behind a block's edge is tampered")
            << Alignment::PieceEndsOnEdge << BlockEdgeFlip::FirstOfSecondBlock << TavroParser::kTampered;
        QTest::newRow("a zeroed position changed right behind a block's edge still verifies")
            << Alignment::ZeroedStraddleEdge << BlockEdgeFlip::FirstOfSecondBlock << TavroParser::kVerified;
    }

    void chunksAcrossReadBlocks()
    {
        QFETCH(Alignment, alignment);
        QFETCH(BlockEdgeFlip, flip);
        QFETCH(VerificationStatus, expected);

        // The camera's name lengthens the meta payload, and with it the pieces, byte for byte.
        const BoxBytes::Bytes tail = BoxBytes::Box("free", BoxBytes::Bytes(2 * kBlock, 0xAB));
        SignedExport::Options options = ::options(Certificate::Device, 0);
        const SignedExport::Layout plain = ::signedExport(options, standardHead(), tail).layout;
        const qint64 piece = qint64(plain.metaPayloadSize);
        const qint64 zeroStart = qint64(plain.siboOffset - plain.metaOffset) + 8;
        const qint64 zeroEnd = zeroStart + qint64(plain.signature.size());
        const auto aligned = [&](qint64 longer) {
            const qint64 edgeInPiece = kBlock % (piece + longer);
            switch (alignment)
            {
            case Alignment::PieceEndsOnEdge:
                return edgeInPiece == 0;
            case Alignment::ZeroedStraddleEdge:
                return zeroStart + longer < edgeInPiece && edgeInPiece < zeroEnd + longer;
            case Alignment::None:
                break;
            }
            return true;
        };
        qint64 longer = 0;
        while (!aligned(longer))
            ++longer;
        options.device.cameras.at(0).name += std::string(std::size_t(longer), 'x');
        const SignedExport::SignedFile signedExport = ::signedExport(options, standardHead(), tail);
        QCOMPARE(qint64(signedExport.layout.metaPayloadSize), piece + longer);
        QVERIFY(!signedExport.layout.singleRead());

        const QString path = writeFile(m_dir.filePath("blocks.mp4"), signedExport.bytes);
        if (flip == BlockEdgeFlip::FirstOfSecondBlock)
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 at = qint64(signedExport.layout.metaOffset) + kBlock;
            file.seek(at);
            file.putChar(char(signedExport.bytes[std::size_t(at)] ^ 0x01));
        }
        QCOMPARE(statusName(verdict(signingInformation(signedExport.layout), path)), statusName(expected));
    }

    // A signer key that is no RSA key fails the set-up: every step that fails says so.
    void keyThatIsNotRsa_data()
    {
        QTest::addColumn<QString>("keyType");
        QTest::addColumn<QStringList>("messages");

        QTest::newRow("EC key") << "EC"
                                << QStringList { "warning: Failed to set RSA PSS padding",
                                                 "warning: Failed to set RSA PSS salt length" };
        QTest::newRow("Ed25519 key: not even a verify context")
            << "ED25519"
            << QStringList { "debug: Failed to EVP_PKEY_verify", "warning: Failed to set RSA PSS padding",
                             "warning: Failed to set signature EVP_sha256",
                             "warning: Failed to set RSA PSS salt length" };
    }

    void keyThatIsNotRsa()
    {
        QFETCH(QString, keyType);
        QFETCH(QStringList, messages);

        const TavroParser::KeyPointer key(keyType == "EC" ? EVP_EC_gen("P-256")
                                                          : EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        QVERIFY(key);
        const MessageLog log;
        QVERIFY(!TravoVerifier().verifySignatureWithPss(QByteArray(32, '\0'), key.get()));
        ERR_clear_error();
        QCOMPARE(log.lines(), messages);
    }

    // A single read zeroes the signature where it lies wholly within the bytes read, the last of
    // them included, and leaves one that runs past them as read, as the fixture builder's rule
    // does: a signed end that the signature reaches or crosses still verifies.
    void signedEndAtTheSignature_data()
    {
        QTest::addColumn<qint64>("beyondSignature");

        QTest::newRow("the signed end a byte behind the signature") << qint64 { 1 };
        QTest::newRow("the signature's last byte the last byte read") << qint64 { 0 };
        QTest::newRow("the signed end a byte before the signature's end") << qint64 { -1 };
    }

    void signedEndAtTheSignature()
    {
        QFETCH(qint64, beyondSignature);

        const SignedExport::SignedFile signedExport = ::signedExport();
        const SignedExport::Layout& layout = signedExport.layout;
        SignedExport::SignedRange range { layout.metaOffset, layout.metaPayloadSize, layout.iproOffset,
                                          layout.siboOffset, layout.signedEnd,       layout.signature.size() };
        range.signedEnd = uint64_t(qint64(range.siboOffset + 8 + range.signatureSize) + beyondSignature);
        QVERIFY(range.singleRead());
        SigningInformation info = signingInformation(layout);
        info.signedEnd = qint64(range.signedEnd);

        const QString path = writeFile(m_dir.filePath("signed-end.mp4"), signedExport.bytes);
        const SigningInformation signedHere = signedAgain(info, SignedExport::signedDigest(signedExport.bytes, range));
        QCOMPARE(statusName(verdict(signedHere, path)), statusName(TavroParser::kVerified));
    }

    // Exactly the bytes the digest covers turn the verdict: changing any of them tampers the
    // file, changing a byte outside (the zeroed signature, the rewritten sizes, what follows
    // the signed end) does not. One verification a byte took 40 s under ASan on two cores, so
    // the file is changed a stretch at a time (a top-level box, or the part of one that the
    // digest covers or leaves out), every byte of the stretch by a mask of its own:
    //  - a stretch left out still verifies: none of its bytes counts;
    //  - a stretch covered is tampered, and verifies again once the digest that the fixture
    //    builder's rule takes of the changed file is signed: the verifier hashes every new byte
    //    where the rule does, none of them left out, zeroed or read from elsewhere (the masks
    //    differ between neighbours, so two equal bytes do not stay equal).
    // Single bytes are still changed alone at each stretch's edges, where a range that ends a
    // byte early or late shows, and at every 61st position.
    void everyByteOfTheSignedRange_data()
    {
        QTest::addColumn<std::size_t>("metaPadding");
        QTest::addColumn<BoxBytes::Bytes>("tail");
        QTest::addColumn<bool>("metaAtStart");

        QTest::newRow("single read") << std::size_t { 16 } << BoxBytes::Bytes {} << false;
        QTest::newRow("chunked, file goes on after the meta box")
            << std::size_t { 0 } << BoxBytes::Box("free", BoxBytes::Bytes(1500, 0xAB)) << false;
        QTest::newRow("meta box at offset 0: nothing before it") << std::size_t { 16 } << BoxBytes::Bytes {} << true;
    }

    void everyByteOfTheSignedRange()
    {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
        // Hundreds of verifications of one small file, each with the same hand-over to one
        // read-ahead thread that the cases above already show ThreadSanitizer; which bytes
        // count is the main and the ASan builds' to show.
        QSKIP("which bytes the digest covers is no matter of threads");
#endif
#endif
        QFETCH(std::size_t, metaPadding);
        QFETCH(BoxBytes::Bytes, tail);
        QFETCH(bool, metaAtStart);

        const SignedExport::SignedFile signedExport = ::signedExport(
            options(Certificate::Device, metaPadding), metaAtStart ? BoxBytes::Bytes {} : standardHead(), tail);
        const BoxBytes::Bytes& bytes = signedExport.bytes;
        const SignedExport::Layout& layout = signedExport.layout;
        const SigningInformation info = signingInformation(layout);
        const QString path = m_dir.filePath("flips.mp4");
        const auto verdictOf = [&](const BoxBytes::Bytes& file, const SigningInformation& signing) {
            return verdict(signing, writeFile(path, file));
        };
        QCOMPARE(verdictOf(bytes, info), TavroParser::kVerified);
        QCOMPARE(verdictOf(bytes, signedAgain(info, layout.digest)), TavroParser::kVerified);

        // A byte is covered when changing it changes the digest by the fixture builder's rule.
        const SignedExport::SignedRange range { layout.metaOffset, layout.metaPayloadSize, layout.iproOffset,
                                                layout.siboOffset, layout.signedEnd,       layout.signature.size() };
        const auto mask = [](std::size_t p) { return uint8_t((p * 167 + 13) % 255 + 1); };
        const std::size_t size = bytes.size();
        std::vector<bool> covered(size);
        for (std::size_t p = 0; p < size; ++p)
        {
            BoxBytes::Bytes changed = bytes;
            changed[p] ^= mask(p);
            covered[p] = SignedExport::signedDigest(changed, range) != layout.digest;
        }
        std::vector<bool> boxStarts(size + 1);
        for (std::size_t p = 0; p + 8 <= size;)
        {
            boxStarts[p] = true;
            const std::size_t boxSize = std::size_t(bytes[p]) << 24 | std::size_t(bytes[p + 1]) << 16
                | std::size_t(bytes[p + 2]) << 8 | bytes[p + 3];
            if (boxSize < 8)
                break;
            p += boxSize;
        }
        if (!range.singleRead()) // the zeroed positions of the second piece lie in the file
            QVERIFY(layout.siboOffset + 8 + layout.metaPayloadSize + layout.signature.size() <= size);

        std::size_t coveredCount = 0;
        for (std::size_t begin = 0, end = 1; begin < size; begin = end++)
        {
            while (end < size && covered[end] == covered[begin] && !boxStarts[end])
                ++end;
            BoxBytes::Bytes changed = bytes;
            for (std::size_t p = begin; p < end; ++p)
                changed[p] ^= mask(p);
            const BoxBytes::Bytes digest = SignedExport::signedDigest(changed, range);
            const QString stretch = QStringLiteral("bytes %1-%2").arg(begin).arg(end - 1);
            if (covered[begin])
            {
                coveredCount += end - begin;
                QVERIFY2(verdictOf(changed, info) == TavroParser::kTampered, qPrintable(stretch + ": not tampered"));
                QVERIFY2(verdictOf(changed, signedAgain(info, digest)) == TavroParser::kVerified,
                         qPrintable(stretch + " signed again: not verified"));
            }
            else
            {
                QVERIFY2(digest == layout.digest, qPrintable(stretch + ": counts for the rule"));
                QVERIFY2(verdictOf(changed, info) == TavroParser::kVerified, qPrintable(stretch + ": not verified"));
            }
        }
        QVERIFY(coveredCount > size / 2);

        for (std::size_t p = 0; p < size; ++p)
        {
            const bool edge = p == 0 || p + 1 == size || covered[p - 1] != covered[p] || covered[p + 1] != covered[p]
                || boxStarts[p] || boxStarts[p + 1];
            if (!edge && p % 61 != 0)
                continue;
            BoxBytes::Bytes changed = bytes;
            changed[p] ^= mask(p);
            const VerificationStatus expected = covered[p] ? TavroParser::kTampered : TavroParser::kVerified;
            if (verdictOf(changed, info) != expected)
                QFAIL(qPrintable(QStringLiteral("byte %1: expected %2").arg(p).arg(statusName(expected))));
        }
    }
};

QTEST_GUILESS_MAIN(TravoVerifierTest)
#include "tst_travoverifier.moc"
