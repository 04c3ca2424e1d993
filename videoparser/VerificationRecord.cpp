/*
 * Turns the record of a finished check into JSON, works out what keeps a file's watch from being
 * complete, and gives the record's closed enums their fixed names. toJson() starts from the file
 * and the verdict and hands each larger part to a file-local helper, which returns JSON null where
 * the run has nothing to tell. The outcome and the English texts are not stored in the record but
 * asked of a VerdictWording built from it, so they follow the verdict each time. The gaps of a
 * watch are likewise worked out on each call, and the JSON and the header's watched() and
 * bytesComparedAgain() rest on that one list. Nothing here changes the record, so the calls need
 * no order among themselves.
 */
#include "VerificationRecord.h"

#include "VerdictWording.h"

#include <QJsonArray>
#include <QTimeZone>

namespace TavroParser
{
    namespace
    {
        // Empty text becomes null, so a reader can tell "nothing known" by type. Fields that skip
        // this helper, such as the subject or the device ID, may come out as "".
        QJsonValue orNull(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

        // Two lower-case digits a byte: a SHA-256 of 32 bytes gives 64 characters. An empty array
        // means the hash was not taken, hence null and not "".
        QJsonValue hex(const QByteArray& bytes)
        {
            return bytes.isEmpty() ? QJsonValue() : QJsonValue(QString::fromLatin1(bytes.toHex()));
        }

        // UTC with milliseconds: "2024-03-15T10:00:00.000Z".
        QJsonValue utc(const QDateTime& time)
        {
            // Converted first, so that a time held in another zone names the same instant with a
            // Z: 12:00 at UTC+2 is written as 10:00. An invalid time gives null.
            return time.isValid() ? QJsonValue(time.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue();
        }

        // Tests whether a time is present, not its value: 0 is a real time and gives
        // "1970-01-01T00:00:00.000Z".
        QJsonValue utcMs(const std::optional<qint64>& ms)
        {
            return ms ? utc(QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc())) : QJsonValue();
        }

        // Keeps three states apart for a flag: true, false, and null for not checked. A present
        // false or 0 is written as such, because the optional is tested and not what it holds.
        template <typename T>
        QJsonValue optional(const std::optional<T>& value)
        {
            return value ? QJsonValue(*value) : QJsonValue();
        }

        QJsonObject range(const ByteRange& bytes) { return { { "offset", bytes.offset }, { "length", bytes.length } }; }

        // Keeps the order of the list. An empty list gives an empty array, not null.
        QJsonArray ranges(const QList<ByteRange>& list)
        {
            QJsonArray array;
            for (const ByteRange& bytes : list)
                array.append(range(bytes));
            return array;
        }

        // The two statuses of a run still under way share the name after the switch. Without a
        // default label the compiler can warn when a status is added and has no case here.
        QString verdictName(VerificationStatus status)
        {
            switch (status)
            {
            case kVerified:
                return QStringLiteral("verified");
            case kTampered:
                return QStringLiteral("tampered");
            case kNotSigned:
                return QStringLiteral("not-signed");
            case kReadFailed:
                return QStringLiteral("read-failed");
            case kCanceled:
                return QStringLiteral("canceled");
            case kParsing:
            case kInProgress:
                break;
            }
            return QStringLiteral("in-progress");
        }

        // Null when the run reached no signature; otherwise an object with the same keys each
        // time, in which single values may still be null.
        QJsonValue signatureJson(const std::optional<VerificationRecord::Signature>& signature)
        {
            if (!signature)
                return {};
            QJsonArray rewritten;
            // The value is widened to qint64 because QJsonValue has no constructor for quint32,
            // and an int could not hold its upper half: 4294967295 stays that number.
            for (const VerificationRecord::RewrittenSize& size : signature->rewrittenSizes)
                rewritten.append(
                    QJsonObject { { "box", size.box }, { "offset", size.offset }, { "value", qint64(size.value) } });
            QJsonArray unsignedParts;
            for (const VerificationRecord::UnsignedPart& part : signature->unsignedParts)
            {
                // Starts from the offset and length and adds both forms of the content. 300 bytes
                // from 5000 after the meta box give offset 5000, length 300, content "after-meta"
                // and holds "bytes after the meta box".
                QJsonObject object = range(part.bytes);
                object.insert("holds", unsignedContentText(part.holds));
                object.insert("content", unsignedContentName(part.holds));
                unsignedParts.append(object);
            }
            return QJsonObject {
                { "algorithm", "RSA-PSS with SHA-256 (MGF1 with SHA-256, salt length 20)" },
                { "digestMode", signature->singleRead ? "single-read" : "to-end" },
                { "signedRanges", ranges(signature->signedRanges) },
                { "zeroedRanges", ranges(signature->zeroedRanges) },
                { "pieceLength", optional(signature->pieceLength) },
                { "rewrittenSizes", rewritten },
                { "unsignedParts", unsignedParts },
                { "signedDigest", hex(signature->signedDigest) },
                { "matches", optional(signature->matches) },
            };
        }

        // A certificate without a common name gives null here, while one whose common name is
        // present but empty gives "".
        QJsonValue signerJson(const std::optional<VerificationRecord::Certificate>& signer)
        {
            if (!signer)
                return {};
            return QJsonObject {
                { "subject", signer->subject },
                { "commonName", signer->commonName ? QJsonValue(*signer->commonName) : QJsonValue() },
                { "issuer", signer->issuer },
                { "authorityKeyId", orNull(signer->authorityKeyId) },
                { "serialNumber", signer->serialNumber },
                { "sha256", hex(signer->sha256) },
                { "notBefore", utc(signer->notBefore) },
                { "notAfter", utc(signer->notAfter) },
                { "recordingWithinValidity", optional(signer->recordingWithinValidity) },
                { "issuedByBuiltInIssuer", optional(signer->issuedByBuiltInIssuer) },
            };
        }

        QJsonValue recordingJson(const std::optional<VerificationRecord::Recording>& recording)
        {
            if (!recording)
                return {};
            // The default of -1 by -1 is invalid and becomes null. QSize counts 0 as valid, so 0
            // by 0 would be written as an object.
            const QSize& size = recording->resolution;
            return QJsonObject {
                { "deviceId", recording->deviceId },
                { "firstTime", utcMs(recording->firstUtcMs) },
                { "lastTime", utcMs(recording->lastUtcMs) },
                { "utcOffsetSeconds", optional(recording->utcOffsetSeconds) },
                { "durationMs", optional(recording->durationMs) },
                { "resolution",
                  size.isValid() ? QJsonValue(QJsonObject { { "width", size.width() }, { "height", size.height() } })
                                 : QJsonValue() },
                { "codec", orNull(recording->codec) },
            };
        }

        // The record must have a watch, since it is dereferenced unchecked; toJson() calls this
        // only then. It takes the whole record because the wording is made from one.
        QJsonObject watchJson(const VerificationRecord& record)
        {
            const VerificationRecord::Watch& watch = *record.watch;
            QJsonArray gaps;
            for (const VerificationRecord::Watch::Gap gap : watch.gaps())
                gaps.append(watchGapName(gap));
            QJsonObject object { { "watched", watch.watched() },
                                 { "afterCheck", watch.afterCheck },
                                 { "unwatched", gaps },
                                 { "text", VerdictWording(record).watchText() } };
            // A file that was never opened leaves the lease, inotify and storage fields at their
            // defaults, which are no findings. Their keys are left out, and "unwatched" holds only
            // "let-go".
            if (!watch.opened)
                return object;
            using Device = Vestiq::Platform::FileStorage::Device;
            const Vestiq::Platform::FileStorage& storage = watch.storage;
            object.insert("leaseHeld", watch.leaseHeld);
            object.insert("leaseError", orNull(watch.leaseError));
            object.insert("inotify", watch.inotify);
            object.insert("fileSystem", orNull(storage.fileSystem));
            object.insert("datesMappedWrites", storage.datesMappedWrites());
            object.insert("device", orNull(storage.source));
            // An unknown device gives null, as false would claim that no file lies beneath it.
            object.insert("backedByFile",
                          storage.device == Device::Unknown ? QJsonValue() : storage.device == Device::BackedByFile);
            object.insert("backingFile", orNull(storage.backingFile));
            object.insert("bytesComparedAgain", watch.bytesComparedAgain());
            return object;
        }
    }

    // An empty result is what makes a verdict count as watched, so a condition added here also
    // changes when the bytes are compared again. Inotify takes no part. Example: an open file let
    // go after the check, without a lease, on a file system that dates mapped writes over a loop
    // device, gives LetGo, NoLease, FileBackedDevice.
    QList<VerificationRecord::Watch::Gap> VerificationRecord::Watch::gaps() const
    {
        using Device = Vestiq::Platform::FileStorage::Device;
        QList<Gap> gaps;
        // A file that is not open is watched by nothing.
        if (!afterCheck || !opened)
            gaps << Gap::LetGo;
        // Stops here because the lease and storage would be judged by defaults, adding gaps nobody
        // found.
        if (!opened)
            return gaps;
        if (!leaseHeld)
            gaps << Gap::NoLease;
        // Only a file system that dates such writes has a device worth following: beneath any
        // other, a change may go unseen whatever holds it.
        if (!storage.datesMappedWrites())
            gaps << Gap::FileSystem;
        else if (storage.device == Device::BackedByFile)
            gaps << Gap::FileBackedDevice;
        else if (storage.device == Device::Unknown)
            gaps << Gap::UnknownDevice;
        return gaps;
    }

    // These strings are what programs compare with, so an enumerator can be renamed freely but its
    // string cannot.
    QString verificationReasonName(VerificationReason reason)
    {
        switch (reason)
        {
        case VerificationReason::Verified:
            return QStringLiteral("verified");
        case VerificationReason::SignatureMismatch:
            return QStringLiteral("signature-mismatch");
        case VerificationReason::ForeignIssuer:
            return QStringLiteral("foreign-issuer");
        case VerificationReason::CertificateUnreadable:
            return QStringLiteral("certificate-unreadable");
        case VerificationReason::DeviceIdMismatch:
            return QStringLiteral("device-id-mismatch");
        case VerificationReason::UnsignedData:
            return QStringLiteral("unsigned-data");
        case VerificationReason::NotSigned:
            return QStringLiteral("not-signed");
        case VerificationReason::CannotOpen:
            return QStringLiteral("cannot-open");
        case VerificationReason::NotRegularFile:
            return QStringLiteral("not-regular-file");
        case VerificationReason::EmptyFile:
            return QStringLiteral("empty-file");
        case VerificationReason::NotIsoMedia:
            return QStringLiteral("not-iso-media");
        case VerificationReason::ReadError:
            return QStringLiteral("read-error");
        case VerificationReason::FileChanged:
            return QStringLiteral("file-changed");
        }
        // Reached only by a value outside the enum; the name is then empty.
        return {};
    }

    QString verificationOutcomeName(VerificationOutcome outcome)
    {
        switch (outcome)
        {
        case VerificationOutcome::Verified:
            return QStringLiteral("verified");
        case VerificationOutcome::Unsupported:
            return QStringLiteral("unsupported");
        case VerificationOutcome::Unreadable:
            return QStringLiteral("unreadable");
        case VerificationOutcome::Tampered:
            return QStringLiteral("tampered");
        }
        return {};
    }

    QString unsignedContentName(UnsignedContent content)
    {
        switch (content)
        {
        case UnsignedContent::DeviceBox:
            return QStringLiteral("device-box");
        case UnsignedContent::RestOfMeta:
            return QStringLiteral("rest-of-meta");
        case UnsignedContent::AfterMeta:
            return QStringLiteral("after-meta");
        }
        return {};
    }

    // The JSON carries this text beside the name, so a new kind of content needs a case in both
    // functions; without one here, its part would still be listed, but with an empty text.
    QString unsignedContentText(UnsignedContent content)
    {
        switch (content)
        {
        case UnsignedContent::DeviceBox:
            return QStringLiteral("the device box: the unit's MAC address and the camera names");
        case UnsignedContent::RestOfMeta:
            return QStringLiteral("the rest of the meta box");
        case UnsignedContent::AfterMeta:
            return QStringLiteral("bytes after the meta box");
        }
        return {};
    }

    QString watchGapName(VerificationRecord::Watch::Gap gap)
    {
        using Gap = VerificationRecord::Watch::Gap;
        switch (gap)
        {
        case Gap::LetGo:
            return QStringLiteral("let-go");
        case Gap::NoLease:
            return QStringLiteral("no-lease");
        case Gap::FileSystem:
            return QStringLiteral("file-system");
        case Gap::FileBackedDevice:
            return QStringLiteral("file-backed-device");
        case Gap::UnknownDevice:
            return QStringLiteral("unknown-device");
        }
        return {};
    }

    // VerdictWording is built from this record, so it must not ask the record for its outcome in
    // turn: the two would call each other without end.
    VerificationOutcome VerificationRecord::outcome() const { return VerdictWording(*this).outcome(); }

    QJsonObject VerificationRecord::toJson() const
    {
        // A size of -1 means the file could not be opened and becomes null; an empty file keeps
        // its 0.
        QJsonObject fileJson { { "name", file.name },
                               { "size", file.size >= 0 ? QJsonValue(file.size) : QJsonValue() },
                               { "sha256", hex(file.sha256) } };
        // Written only for a name that is not UTF-8, whose text form has lost bytes: the bytes 61
        // ff read "a" and U+FFFD in "name", and "61ff" here.
        if (!file.nameBytes.isEmpty())
            fileJson.insert("nameBytes", hex(file.nameBytes));
        // QJsonObject sorts its keys, so the order below is for the reader of the code and does
        // not show in the output. Parts the run did not reach keep their key with null.
        QJsonObject json {
            { "file", fileJson },
            { "verdict", verdictName(verdict) },
            { "outcome", verificationOutcomeName(outcome()) },
            { "reason", verificationReasonName(reason) },
            { "reasonText", VerdictWording(*this).reasonText() },
            { "detail", orNull(detail) },
            { "unreadBytes", unreadBytes ? QJsonValue(range(*unreadBytes)) : QJsonValue() },
            { "signature", signatureJson(signature) },
            { "signer", signerJson(signer) },
            { "builtInIssuer",
              QJsonObject { { "subject", builtInIssuer.subject },
                            { "keyId", orNull(builtInIssuer.keyId) },
                            { "sha256", hex(builtInIssuer.sha256) } } },
            { "recording", recordingJson(recording) },
            { "player", QJsonObject { { "version", orNull(playerVersion) }, { "checkedAt", utc(checkedAt) } } },
        };
        // Unlike the other parts, a missing watch leaves out its key altogether, which sets "not
        // said" apart from a watch with gaps. The test also guards the dereference in watchJson().
        if (watch)
            json.insert("watch", watchJson(*this));
        return json;
    }
}
