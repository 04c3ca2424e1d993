#pragma once

#include "VerificationStatus.h"
#include <platform/FileStorage.h>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

#include <optional>

namespace TavroParser
{
    // Why a run ended with its verdict. A closed list: a program that reads the record's JSON
    // form may rely on these names (VerificationRecord.schema.json).
    enum class VerificationReason
    {
        Verified,
        SignatureMismatch,     // the bytes changed after signing, or another key signed them
        ForeignIssuer,         // intact bytes, signed under a certificate the built-in issuer did not issue
        CertificateUnreadable, // the signer certificate is not readable as a DER certificate
        DeviceIdMismatch,      // the device ID differs from the certificate's common name
        UnsignedData,          // unsigned data follows the signed bytes
        NotSigned,             // no signature or no certificate
        CannotOpen,            // the file cannot be opened
        NotRegularFile,        // a pipe, a folder, a device or a file the system makes up as it is read
        EmptyFile,             // a regular file without a byte
        NotIsoMedia,           // not an ISO base media file, or past the parser's bounds
        ReadError,             // a read of the file failed
        FileChanged            // the file changed while it was checked
    };

    // What a check of many files makes of one: the worst of them decides, in this order.
    enum class VerificationOutcome
    {
        Verified,
        Unsupported, // not signed, or not a file the player can read as a signed export
        Unreadable,  // not all of its bytes could be read as they were
        Tampered
    };

    // What bytes outside the signature hold. A closed list: a program that reads the record's JSON
    // form may rely on these names (VerificationRecord.schema.json).
    enum class UnsignedContent
    {
        DeviceBox,  // the device box of a single-read export: the unit's MAC address and the camera names
        RestOfMeta, // the rest of the meta box, after the signed bytes
        AfterMeta   // the bytes after the meta box
    };

    // Bytes of the file: `length` of them from `offset`.
    struct ByteRange
    {
        qint64 offset = 0;
        qint64 length = 0;

        friend bool operator==(const ByteRange&, const ByteRange&) = default;
    };

    // One file's check, for a person who must act on its verdict: what was checked, what the
    // signature covers and what it does not, who signed, and why the verdict is what it is.
    //
    // A value, made by one run on its thread and handed out once its verdict is known; copies
    // are independent. Parts the run did not reach are empty (`std::nullopt`), never guessed.
    struct VerificationRecord
    {
        // A size field of the signed bytes as the digest sees it.
        struct RewrittenSize
        {
            QString box;
            qint64 offset = 0;
            quint32 value = 0;

            friend bool operator==(const RewrittenSize&, const RewrittenSize&) = default;
        };

        // Bytes the signature does not cover, and what they hold.
        struct UnsignedPart
        {
            ByteRange bytes;
            UnsignedContent holds = UnsignedContent::AfterMeta;

            friend bool operator==(const UnsignedPart&, const UnsignedPart&) = default;
        };

        // What the signature covers, as the signature block's positions give it.
        struct Signature
        {
            // The digest reads the signed bytes at once (its end lies inside the meta box), or the
            // file from the meta box to its end in pieces of the meta payload's length.
            bool singleRead = false;
            QList<ByteRange> signedRanges;
            // Where the signature's own bytes are zeroed. Read to the end, the file is hashed from
            // the meta box on in pieces of `pieceLength` bytes, and the same places of every piece
            // are zeroed: these ranges lie in the first piece.
            QList<ByteRange> zeroedRanges;
            std::optional<qint64> pieceLength;
            QList<RewrittenSize> rewrittenSizes;
            QList<UnsignedPart> unsignedParts;
            // SHA-256 of the signed bytes; empty when they were not hashed.
            QByteArray signedDigest;
            // Whether the signature matches that digest under the signer's key; unknown when it
            // was not checked.
            std::optional<bool> matches;

            friend bool operator==(const Signature&, const Signature&) = default;
        };

        struct Certificate
        {
            QString subject;
            // Its first common name, which must be the file's device ID; none when it names none.
            std::optional<QString> commonName;
            // The issuer the certificate names, which is not proof that it issued it.
            QString issuer;
            // The key identifier of its issuer as the certificate names it (lower-case hexadecimal
            // bytes separated by colons); empty when it names none. An issuer that copied another's
            // name still has a key of its own, and this shows it.
            QString authorityKeyId;
            QString serialNumber;
            QByteArray sha256;
            QDateTime notBefore;
            QDateTime notAfter;
            // Whether the recording's first and last times lie inside the validity; unknown
            // without recording times. The verdict does not depend on it.
            std::optional<bool> recordingWithinValidity;
            // Whether the built-in issuer's key verifies the certificate; unknown when not checked.
            std::optional<bool> issuedByBuiltInIssuer;

            friend bool operator==(const Certificate&, const Certificate&) = default;
        };

        struct IssuerCertificate
        {
            QString subject;
            // Its own key identifier, in the form of `Certificate::authorityKeyId`; empty when it
            // has none.
            QString keyId;
            QByteArray sha256;

            friend bool operator==(const IssuerCertificate&, const IssuerCertificate&) = default;
        };

        struct File
        {
            // As the caller gave it, as text: a U+FFFD for each byte that is not UTF-8.
            QString name;
            // The bytes the caller gave, only where they are not UTF-8 (FileNames.h).
            QByteArray nameBytes;
            // When it was opened; -1 when it could not be.
            qint64 size = -1;
            // SHA-256 of all its bytes; empty when not all of them could be read.
            QByteArray sha256;

            // The name as the system knows it.
            QByteArray bytes() const { return nameBytes.isEmpty() ? name.toUtf8() : nameBytes; }

            friend bool operator==(const File&, const File&) = default;
        };

        // As the timeline and the description give it.
        struct Recording
        {
            QString deviceId;
            std::optional<qint64> firstUtcMs;
            std::optional<qint64> lastUtcMs;
            // The offset from UTC at the first time, from the file's time-zone table.
            std::optional<int> utcOffsetSeconds;
            // The media length of the recorded fragments.
            std::optional<qint64> durationMs;
            QSize resolution { -1, -1 };
            QString codec;

            friend bool operator==(const Recording&, const Recording&) = default;
        };

        // How the open file was watched for changes: by the player while its verdict is shown, or
        // by --verify only while it was read. Made by whoever keeps the file open; the run knows
        // nothing of it.
        //
        // A verdict is watched only where every change of the bytes shows: a read lease, which
        // anyone's open for writing breaks and which is refused while a writer holds the file; a
        // file system that dates a write through a shared mapping whenever it dirties a clean page;
        // and a device backed by no file, which nobody can write beneath the file system. Anything
        // less is a gap, said on every surface that tells the verdict.
        struct Watch
        {
            // What keeps a verdict from being watched. A closed list: a program that reads the
            // record's JSON form may rely on these names (VerificationRecord.schema.json).
            enum class Gap
            {
                LetGo,            // the file is let go once its verdict is out (--verify)
                NoLease,          // a program holding it open for writing cannot be seen
                FileSystem,       // a type on which no test saw every write through a mapping dated
                FileBackedDevice, // a loop device beneath, whose file can be written unseen
                UnknownDevice,    // the device beneath the file system cannot be followed
            };

            // Kept open and watched once its verdict is out, while it is shown.
            bool afterCheck = false;
            // The file was open: the facts below are its own. A file never opened has none.
            bool opened = false;
            // A read lease is held on the open file.
            bool leaseHeld = false;
            // The system's reason where no lease is held.
            QString leaseError;
            // inotify reports writes and cuts made on this machine at once.
            bool inotify = false;
            Vestiq::Platform::FileStorage storage;

            // Nothing keeps the verdict from being watched: every change of the bytes shows.
            bool watched() const { return gaps().isEmpty(); }
            // In the order the texts give them.
            QList<Gap> gaps() const;
            // Nothing shows every change: the bytes are read and compared again while the verdict
            // is shown, and before a screenshot or report of it is written.
            bool bytesComparedAgain() const { return afterCheck && !watched(); }

            friend bool operator==(const Watch&, const Watch&) = default;
        };

        // The run's final status.
        VerificationStatus verdict = kNotSigned;
        VerificationReason reason = VerificationReason::NotSigned;
        // The parser's message, or the system's text of a failed open or read.
        QString detail;
        // The bytes a failed read did not deliver.
        std::optional<ByteRange> unreadBytes;

        std::optional<Signature> signature;
        std::optional<Certificate> signer;
        IssuerCertificate builtInIssuer;
        File file;
        std::optional<Recording> recording;

        // Stamped by the program that reports the check; the run knows no version.
        QString playerVersion;
        // When the verdict was reached, in UTC.
        QDateTime checkedAt;
        // How the file is watched while its verdict holds; none where whoever reports the check
        // does not say (records written before).
        std::optional<Watch> watch;

        // What the verdict makes of the file; the verdict alone decides it (VerdictWording).
        VerificationOutcome outcome() const;
        // The whole record, as VerificationRecord.schema.json describes it.
        QJsonObject toJson() const;

        friend bool operator==(const VerificationRecord&, const VerificationRecord&) = default;
    };

    // The names the JSON form gives them.
    QString verificationReasonName(VerificationReason reason);
    QString verificationOutcomeName(VerificationOutcome outcome);
    QString unsignedContentName(UnsignedContent content);
    QString watchGapName(VerificationRecord::Watch::Gap gap);
    // For a person, in English.
    QString unsignedContentText(UnsignedContent content);
}

Q_DECLARE_METATYPE(TavroParser::VerificationRecord)
