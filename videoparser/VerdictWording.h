#pragma once

#include "VerificationRecord.h"

#include <QString>

#include <optional>

namespace TavroParser
{
    // The device ID of a device text: its first blank-separated word, the whole text without a
    // blank, empty when it begins with one. The signer certificate's first common name must equal it.
    QString deviceIdOf(const QString& deviceText);
    // Whether a certificate of that first common name was issued for the device: the two are equal,
    // letter case included; a certificate that names nobody names no device.
    bool namesDevice(const std::optional<QString>& commonName, const QString& deviceId);

    // How a verdict is drawn: good news, bad news, or none yet.
    enum class VerdictTone
    {
        Pending,
        Good,
        Bad
    };

    // The one wording of a verdict for whoever reads it: its word, its tone, its reason in plain
    // words, and the dialog that explains it. In English for the command line's lines, the JSON and
    // the screenshot text, which scripts read the same everywhere; in the interface's language (the
    // installed translator, by text key) for the dialog, the details and the report.
    //
    // Made from a record, whose verdict alone decides the word; or from a status whose record has
    // not come yet, which has no reason to give.
    class VerdictWording
    {
    public:
        explicit VerdictWording(const VerificationRecord& record);
        // Any status but a verdict reads "Verifying...".
        explicit VerdictWording(VerificationStatus status);

        VerificationOutcome outcome() const;
        VerdictTone tone() const;
        bool hasReason() const { return m_reason.has_value(); }

        // "Verified", "Tampered", "Unreadable", "Unsupported" or "Verifying...".
        QString word() const;
        // "the signature does not match the signed bytes"; empty without a reason.
        QString reasonText() const;

        // How the file is watched, in English: "watched (...)" where every change of its bytes
        // shows; else "not watched: ", what keeps it from being watched and what is done about it;
        // for --verify, "not watched after the check" and what was not seen while it was read. Empty
        // where the record does not say.
        QString watchText() const;
        // What the check could not see while it read the file, in English: what keeps its watch from
        // seeing every change, but that the file is let go once its verdict is out; empty where
        // nothing does, or the record does not say.
        QString unseenWhileRead() const;
        // What a person must know of the watch before acting on the verdict, in the interface's
        // language: that changes of the file may go unseen, why, and what is done about it; empty
        // for a watch that sees every change, or none.
        QString shownWatch() const;

        // In the interface's language.
        QString shownWord() const;
        QString shownReason() const;
        QString dialogTitle() const;
        // What was found: for bytes that changed, that the file was modified; for any other
        // finding of a tampered verdict, that finding; empty until the record brings the reason.
        QString dialogText() const;

    private:
        // Each only with a watch.
        QString gapText(VerificationRecord::Watch::Gap gap) const;
        QString shownGap(VerificationRecord::Watch::Gap gap) const;

        std::optional<VerificationOutcome> m_outcome;
        std::optional<VerificationReason> m_reason;
        std::optional<VerificationRecord::Watch> m_watch;
    };
}
