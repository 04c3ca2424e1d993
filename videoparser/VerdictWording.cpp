/*
 * Turns a verification record, or a bare status, into text: fixed English from the plain methods,
 * translated strings looked up by key from the shown and dialog ones. The constructors reduce the
 * status to an optional outcome, empty for a run without a verdict, and tone, words and dialog
 * texts branch on it. Reason and watch are optional too, and the methods that word them answer
 * with an empty string where they are absent. The two gap helpers read the watch without testing
 * it, so their callers must check it first.
 */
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
            // There is no default label, so a compiler that warns of unhandled enumerators can
            // point here when a reason is added.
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
            // The empty string for these makes shownReason() fall back to the English
            // reasonText().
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

        // A text of the interface with the values in their places; a key that no translator knows
        // has no places, and stays as it is.
        QString filledIn(const QString& text, const QString& first)
        {
            // QString::arg warns when a text has no place marker, which is the case for a bare key
            // such as "watch_gap_no_lease".
            return text.contains(QLatin1String("%1")) ? text.arg(first) : text;
        }

        QString filledIn(const QString& text, const QString& first, const QString& second)
        {
            // Both values go in with one call. With two chained calls, a "%2" inside the first
            // value, such as a device name, would be taken for the place of the second.
            return text.contains(QLatin1String("%1")) ? text.arg(first, second) : text;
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
            // An unsigned file gets an outcome of its own, not Tampered, though tone() rates both
            // as Bad.
            case kNotSigned:
                return VerificationOutcome::Unsupported;
            // These have no verdict to word. A canceled run therefore reads like one still going:
            // its tone is Pending and its word "Verifying...".
            case kParsing:
            case kInProgress:
            case kCanceled:
                break;
            }
            return std::nullopt;
        }
    }

    // The text up to the first space: "AB12 front" gives "AB12", a text without a space comes back
    // whole, and one that starts with a space gives an empty ID.
    QString deviceIdOf(const QString& deviceText) { return deviceText.section(QLatin1Char(' '), 0, 0); }

    // The match is exact, case included. A certificate without a common name matches no device,
    // not even an empty ID.
    bool namesDevice(const std::optional<QString>& commonName, const QString& deviceId)
    {
        return commonName && *commonName == deviceId;
    }

    VerdictWording::VerdictWording(const VerificationRecord& record)
        : m_outcome(outcomeOf(record.verdict)), m_reason(record.reason), m_watch(record.watch)
    {
    }

    // A status alone brings neither reason nor watch, so reasonText() and watchText() stay empty
    // and dialogText() has words only for a verified file.
    VerdictWording::VerdictWording(VerificationStatus status) : m_outcome(outcomeOf(status)) {}

    // A pending run and an unsupported file give the same answer here; a caller that must tell
    // them apart needs tone().
    VerificationOutcome VerdictWording::outcome() const
    {
        // A run that has not ended has checked nothing the file can be held to.
        return m_outcome.value_or(VerificationOutcome::Unsupported);
    }

    VerdictTone VerdictWording::tone() const
    {
        if (!m_outcome)
            return VerdictTone::Pending;
        // Unreadable and Unsupported count as Bad along with Tampered: whatever ended without
        // being verified is never shown as merely undecided.
        return *m_outcome == VerificationOutcome::Verified ? VerdictTone::Good : VerdictTone::Bad;
    }

    QString VerdictWording::word() const
    {
        // Tested before the switch, which dereferences the optional.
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

    // Has words for each reason in the switch, also for those that shownReasonOf() leaves empty,
    // so that shownReason() can rely on it.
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
        // The verifier gives this reason only after the signature has matched, which is why the
        // text may call the bytes intact.
        case VerificationReason::ForeignIssuer:
            return QStringLiteral("intact bytes, signed by a certificate the built-in issuer did not issue");
        // The verifier also gives this reason when the certificate was parsed but no public key
        // could be had from it, so that the signature was never checked.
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
        // One source of this reason is a read in the verifier that meets the end of the file
        // earlier than the parsed positions or the size at opening allow.
        case VerificationReason::FileChanged:
            return QStringLiteral("the file changed while it was checked");
        }
        return {};
    }

    // The answer takes one of three forms: without gaps it names what the watch rests on, for a
    // file let go after the check it names what went unseen during the reading, and otherwise it
    // lists each gap.
    QString VerdictWording::watchText() const
    {
        if (!m_watch)
            return {};
        const VerificationRecord::Watch& watch = *m_watch;
        const Vestiq::Platform::FileStorage& storage = watch.storage;
        const QList<VerificationRecord::Watch::Gap> gaps = watch.gaps();
        const QString noInotify = QStringLiteral("no inotify watch: changes are seen within a second");
        if (gaps.isEmpty())
        {
            QStringList facts { QStringLiteral("a read lease is held"),
                                QStringLiteral("%1 dates writes through a memory mapping").arg(storage.fileSystem),
                                QStringLiteral("%1 is backed by no file").arg(storage.source) };
            // A missing inotify watch is no gap: the file still counts as watched, only changes
            // are noticed later. The same fact is added to the list of gaps below.
            if (!watch.inotify)
                facts << noInotify;
            return QStringLiteral("watched (%1)").arg(facts.join(QStringLiteral("; ")));
        }
        // Must come before the gaps are listed: the closing fact there, that the bytes are
        // compared again, would be untrue of a file that is no longer kept open.
        if (!watch.afterCheck)
        {
            const QString whileRead = unseenWhileRead();
            // Nothing is left to add when letting the file go was the only gap.
            return whileRead.isEmpty()
                ? QStringLiteral("not watched after the check")
                : QStringLiteral("not watched after the check; while it was read: %1").arg(whileRead);
        }
        QStringList facts;
        for (const VerificationRecord::Watch::Gap gap : gaps)
            facts << gapText(gap);
        if (!watch.inotify)
            facts << noInotify;
        facts << QStringLiteral("the bytes are compared again every minute and before each screenshot and report");
        return QStringLiteral("not watched: %1").arg(facts.join(QStringLiteral("; ")));
    }

    QString VerdictWording::unseenWhileRead() const
    {
        if (!m_watch)
            return {};
        QStringList facts;
        // Letting go concerns the time after the check, not the reading. With the gaps LetGo and
        // NoLease only the lease's text is returned, and watchText() puts it behind "while it was
        // read".
        for (const VerificationRecord::Watch::Gap gap : m_watch->gaps())
            if (gap != VerificationRecord::Watch::Gap::LetGo)
                facts << gapText(gap);
        return facts.join(QStringLiteral("; "));
    }

    QString VerdictWording::shownWatch() const
    {
        // Empty where there is nothing to warn of. Turning away a file that was let go also
        // matters to shownGap(), which has no text for that gap.
        if (!m_watch || !m_watch->afterCheck || m_watch->watched())
            return {};
        QStringList sentences { qtTrId("watch_changes_unseen") };
        for (const VerificationRecord::Watch::Gap gap : m_watch->gaps())
            sentences << shownGap(gap);
        if (m_watch->bytesComparedAgain())
            sentences << qtTrId("watch_bytes_compared_again");
        // These are whole sentences, so a space joins them, where watchText() joins clauses with
        // semicolons.
        return sentences.join(QLatin1Char(' '));
    }

    // Dereferences the watch untested: watchText() and unseenWhileRead() return early when there
    // is none.
    QString VerdictWording::gapText(VerificationRecord::Watch::Gap gap) const
    {
        const VerificationRecord::Watch& watch = *m_watch;
        const Vestiq::Platform::FileStorage& storage = watch.storage;
        switch (gap)
        {
        case VerificationRecord::Watch::Gap::LetGo:
            return QStringLiteral("not watched after the check");
        case VerificationRecord::Watch::Gap::NoLease:
            // watchOfOpenFile() writes "none taken" where it has no error number; the substitute
            // here covers a watch whose error text was left empty.
            return QStringLiteral("no read lease (%1): a program holding it open for writing cannot be seen")
                .arg(watch.leaseError.isEmpty() ? QStringLiteral("none granted") : watch.leaseError);
        case VerificationRecord::Watch::Gap::FileSystem:
            // An empty name means the file system could not be determined, and would leave the
            // other sentence without its subject.
            return storage.fileSystem.isEmpty()
                ? QStringLiteral("its file system cannot be told")
                : QStringLiteral("%1 is not a file system seen to date every write through a memory mapping")
                      .arg(storage.fileSystem);
        case VerificationRecord::Watch::Gap::FileBackedDevice:
            return QStringLiteral("its file system lies on %1, backed by the file %2, which can be written beneath "
                                  "it unseen")
                .arg(storage.source, storage.backingFile);
        case VerificationRecord::Watch::Gap::UnknownDevice:
            return QStringLiteral("the device beneath its file system (%1) cannot be followed").arg(storage.source);
        }
        return {};
    }

    // Never asked for letting the file go: no page of the interface shows a file that is let go.
    QString VerdictWording::shownGap(VerificationRecord::Watch::Gap gap) const
    {
        const VerificationRecord::Watch& watch = *m_watch;
        const Vestiq::Platform::FileStorage& storage = watch.storage;
        switch (gap)
        {
        case VerificationRecord::Watch::Gap::NoLease:
            return filledIn(qtTrId("watch_gap_no_lease"),
                            watch.leaseError.isEmpty() ? QStringLiteral("none granted") : watch.leaseError);
        case VerificationRecord::Watch::Gap::FileSystem:
            // The translated text has a single form, so an unknown file system appears in it as
            // "?", where gapText() has a separate sentence.
            return filledIn(qtTrId("watch_gap_file_system"),
                            storage.fileSystem.isEmpty() ? QStringLiteral("?") : storage.fileSystem);
        case VerificationRecord::Watch::Gap::FileBackedDevice:
            return filledIn(qtTrId("watch_gap_file_backed_device"), storage.source, storage.backingFile);
        case VerificationRecord::Watch::Gap::UnknownDevice:
            return filledIn(qtTrId("watch_gap_unknown_device"), storage.source);
        case VerificationRecord::Watch::Gap::LetGo:
            break;
        }
        return {};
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
        // Only reasons without a key fall back: ReadError comes out as "a read of the file failed"
        // in whatever language is set. A key that lacks a translation is not empty, so the key
        // itself is shown.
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
        // A run without a verdict has no title, and dialogText() is empty for it as well.
        case VerdictTone::Pending:
            break;
        }
        return {};
    }

    QString VerdictWording::dialogText() const
    {
        // Tested before the reason, so a verified status that came without a record still gets its
        // text.
        if (tone() == VerdictTone::Good)
            return qtTrId("file_is_original_descr");
        // A bad verdict without a reason leaves the dialog with its title alone.
        if (tone() == VerdictTone::Pending || !m_reason)
            return {};
        // Only bytes that changed make a modified file; a foreign issuer, an unreadable
        // certificate or another device say nothing of the bytes, and are said as they are.
        if (*m_reason == VerificationReason::SignatureMismatch)
            return qtTrId("file_not_original_descr");
        // A tampered verdict for another device, for example, pairs the title
        // "file_not_original_title" with the text of "reason_device_id_mismatch".
        return shownReason();
    }
}
