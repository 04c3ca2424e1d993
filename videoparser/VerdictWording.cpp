#include "VerdictWording.h"

#include <QCoreApplication>
#include <QStringList>

namespace TavroParser
{
    namespace
    {
        // The interface's text of a reason; none where no page of the interface shows it (the file
        // is refused before it plays). qtTrId answers with the key where no translator knows it.
        QString shownReasonOf(VerificationReason reason)
        {
            switch (reason)
            {
            case VerificationReason::Verified:
                return qtTrId("reason_verified");
            case VerificationReason::SignatureMismatch:
                return qtTrId("reason_signature_mismatch");
            case VerificationReason::ForeignIssuer:
                return qtTrId("reason_foreign_issuer");
            case VerificationReason::CertificateUnreadable:
                return qtTrId("reason_certificate_unreadable");
            case VerificationReason::DeviceIdMismatch:
                return qtTrId("reason_device_id_mismatch");
            case VerificationReason::UnsignedData:
                return qtTrId("reason_unsigned_data");
            case VerificationReason::FileChanged:
                return qtTrId("reason_file_changed");
            case VerificationReason::NotSigned:
            case VerificationReason::CannotOpen:
            case VerificationReason::NotRegularFile:
            case VerificationReason::EmptyFile:
            case VerificationReason::NotIsoMedia:
            case VerificationReason::ReadError:
                break;
            }
            return {};
        }

        std::optional<VerificationOutcome> outcomeOf(VerificationStatus verdict)
        {
            switch (verdict)
            {
            case kVerified:
                return VerificationOutcome::Verified;
            case kTampered:
                return VerificationOutcome::Tampered;
            case kReadFailed:
                return VerificationOutcome::Unreadable;
            case kNotSigned:
                return VerificationOutcome::Unsupported;
            case kParsing:
            case kInProgress:
            case kCanceled:
                break;
            }
            return std::nullopt;
        }
    }

    QString deviceIdOf(const QString& deviceText) { return deviceText.section(QLatin1Char(' '), 0, 0); }

    bool namesDevice(const std::optional<QString>& commonName, const QString& deviceId)
    {
        return commonName && *commonName == deviceId;
    }

    VerdictWording::VerdictWording(const VerificationRecord& record)
        : m_outcome(outcomeOf(record.verdict)), m_reason(record.reason), m_watch(record.watch)
    {
    }

    VerdictWording::VerdictWording(VerificationStatus status) : m_outcome(outcomeOf(status)) {}

    VerificationOutcome VerdictWording::outcome() const
    {
        // A run that has not ended has checked nothing the file can be held to.
        return m_outcome.value_or(VerificationOutcome::Unsupported);
    }

    VerdictTone VerdictWording::tone() const
    {
        if (!m_outcome)
            return VerdictTone::Pending;
        return *m_outcome == VerificationOutcome::Verified ? VerdictTone::Good : VerdictTone::Bad;
    }

    QString VerdictWording::word() const
    {
        if (!m_outcome)
            return QStringLiteral("Verifying...");
        switch (*m_outcome)
        {
        case VerificationOutcome::Verified:
            return QStringLiteral("Verified");
        case VerificationOutcome::Tampered:
            return QStringLiteral("Tampered");
        case VerificationOutcome::Unreadable:
            return QStringLiteral("Unreadable");
        case VerificationOutcome::Unsupported:
            break;
        }
        return QStringLiteral("Unsupported");
    }

    QString VerdictWording::reasonText() const
    {
        if (!m_reason)
            return {};
        switch (*m_reason)
        {
        case VerificationReason::Verified:
            return QStringLiteral("the signature matches the signed bytes, under a certificate the built-in issuer "
                                  "issued for the device");
        case VerificationReason::SignatureMismatch:
            return QStringLiteral("the signature does not match the signed bytes");
        case VerificationReason::ForeignIssuer:
            return QStringLiteral("intact bytes, signed by a certificate the built-in issuer did not issue");
        case VerificationReason::CertificateUnreadable:
            return QStringLiteral("the signer certificate is unreadable");
        case VerificationReason::DeviceIdMismatch:
            return QStringLiteral("the device ID differs from the certificate's common name");
        case VerificationReason::UnsignedData:
            return QStringLiteral("unsigned data follows the signed bytes");
        case VerificationReason::NotSigned:
            return QStringLiteral("no signature or no certificate");
        case VerificationReason::CannotOpen:
            return QStringLiteral("the file cannot be opened");
        case VerificationReason::NotRegularFile:
            return QStringLiteral("not a regular file");
        case VerificationReason::EmptyFile:
            return QStringLiteral("the file is empty");
        case VerificationReason::NotIsoMedia:
            return QStringLiteral("not an ISO base media file, or past the parser's bounds");
        case VerificationReason::ReadError:
            return QStringLiteral("a read of the file failed");
        case VerificationReason::FileChanged:
            return QStringLiteral("the file changed while it was checked");
        }
        return {};
    }

    QString VerdictWording::watchText() const
    {
        if (!m_watch)
            return {};
        if (!m_watch->watched)
            return QStringLiteral("not watched after the check");
        QStringList facts;
        if (m_watch->leaseHeld)
            facts << (m_watch->mappedWritesSeen()
                          ? QStringLiteral("a read lease is held")
                          : QStringLiteral("a read lease is held on the overlay's file, which a writer of the layer "
                                           "beneath never breaks"));
        else
            facts << QStringLiteral("no read lease: %1")
                         .arg(m_watch->leaseError.isEmpty() ? QStringLiteral("none granted") : m_watch->leaseError);
        if (!m_watch->inotify)
            facts << QStringLiteral("no inotify watch: changes are seen within a second");
        if (!m_watch->datesMappedWrites)
            facts << QStringLiteral("%1 leaves writes through a memory mapping undated")
                         .arg(m_watch->fileSystem.isEmpty() ? QStringLiteral("the file system") : m_watch->fileSystem);
        if (m_watch->bytesComparedAgain())
            facts << QStringLiteral("the bytes are compared again every minute and before each screenshot and report");
        const QString watched = QStringLiteral("watched (%1)").arg(facts.join(QStringLiteral("; ")));
        return m_watch->mappedWritesSeen()
            ? watched
            : QStringLiteral("Writes through a memory mapping to this file may go unseen: %1").arg(watched);
    }

    QString VerdictWording::shownWatch() const
    {
        if (!m_watch || !m_watch->watched || m_watch->mappedWritesSeen())
            return {};
        if (m_watch->bytesComparedAgain())
            return qtTrId("watch_mapped_writes_unseen") + QLatin1Char(' ') + qtTrId("watch_bytes_compared_again");
        return qtTrId("watch_mapped_writes_unseen");
    }

    QString VerdictWording::shownWord() const
    {
        if (!m_outcome)
            return qtTrId("veryfying_process");
        switch (*m_outcome)
        {
        case VerificationOutcome::Verified:
            return qtTrId("original_file_title");
        case VerificationOutcome::Tampered:
            return qtTrId("not_original_file_title");
        case VerificationOutcome::Unreadable:
        case VerificationOutcome::Unsupported:
            break;
        }
        // Never on a page of the interface, which refuses such a file before it plays.
        return word();
    }

    QString VerdictWording::shownReason() const
    {
        if (!m_reason)
            return {};
        const QString shown = shownReasonOf(*m_reason);
        return shown.isEmpty() ? reasonText() : shown;
    }

    QString VerdictWording::dialogTitle() const
    {
        switch (tone())
        {
        case VerdictTone::Good:
            return qtTrId("file_is_original_title");
        case VerdictTone::Bad:
            return qtTrId("file_not_original_title");
        case VerdictTone::Pending:
            break;
        }
        return {};
    }

    QString VerdictWording::dialogText() const
    {
        if (tone() == VerdictTone::Good)
            return qtTrId("file_is_original_descr");
        if (tone() == VerdictTone::Pending || !m_reason)
            return {};
        // Only bytes that changed make a modified file; a foreign issuer, an unreadable
        // certificate or another device say nothing of the bytes, and are said as they are.
        if (*m_reason == VerificationReason::SignatureMismatch)
            return qtTrId("file_not_original_descr");
        return shownReason();
    }
}
