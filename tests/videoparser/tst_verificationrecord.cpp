// The record a run hands out after its verdict, for signed exports that the fixture builder (an
// independent writer of the format) makes from an ffmpeg clip, one per kind of finding. What the
// builder signed, and the file's bytes, are the references; the read-fault shim (preloaded) makes
// the reads of a file whose name carries a fault mark fail or come up short.

#include "support/StatusNames.h"

#include <SignedExportBuilder.h>
#include <videoparser/VideoParser.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using TavroParser::ByteRange;
using TavroParser::VerificationReason;
using TavroParser::verificationReasonName;
using TavroParser::VerificationRecord;
using TavroParser::VerificationStatus;

namespace
{
    // One way to prepare the file under test. exportOf turns these into builder options, into a
    // file name that carries a fault mark, or, for NotIsoMedia and MissingFile, into a path the
    // builder never writes to.
    enum class Kind
    {
        Verified,
        VerifiedSingleRead,
        ByteChanged,
        ForeignIssuer,
        DeviceIdMismatch,
        CertificateUnreadable,
        UnsignedDataAfterMeta,
        Unsigned,
        NotIsoMedia,
        ReadError,
        EndedEarly,
        MissingFile,
        ExpiredAfterRecording,
        ExpiredBeforeRecording
    };

    // Unknown, false, true: a finding the run may not have reached.
    enum class Finding
    {
        Unknown,
        No,
        Yes
    };

    // The negation tests whether the optional holds a value, not what the value is: an optional
    // that holds false gives No, and an empty one gives Unknown.
    Finding findingOf(const std::optional<bool>& value)
    {
        return !value ? Finding::Unknown : *value ? Finding::Yes : Finding::No;
    }

    // The recording the builder writes by default starts here, 2 s long.
    const QDateTime kRecordingStart(QDate(2024, 3, 15), QTime(10, 0), QTimeZone::utc());
    // Inside the clip's mdat payload, which only the hash reads; the parse reads the boxes around it.
    constexpr qint64 kOnlyHashed = 100000;

    // Both ends are midnight UTC, so the day given as the end is itself not covered: an end of 31
    // December 2024 means 00:00:00 on that day.
    SignedExport::CertificateValidity validity(const QDate& from, const QDate& to)
    {
        return { QDateTime(from, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch(),
                 QDateTime(to, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch() };
    }

    // What one run emitted. The records are optional so that a signal that never came can be told
    // from a record with empty fields.
    struct Run
    {
        // Status names and the two markers "verdict record" and "record", in the order of arrival.
        // The tests pick entries by their position from the end, so a new kind of event would
        // shift what they compare.
        QStringList events;
        std::optional<VerificationRecord> verdictRecord;
        std::optional<VerificationRecord> record;
    };

    // Runs one check to its end and collects its signals. The wait spins the event loop and
    // returns as soon as the final record is there, or after 30 s without one, in which case
    // run.record stays empty.
    Run runOn(const QString& path)
    {
        TavroParser::VideoParser parser;
        Run run;
        QObject::connect(&parser, &TavroParser::VideoParser::verificationStateChanged,
                         [&run](VerificationStatus status) { run.events << statusName(status); });
        QObject::connect(&parser, &TavroParser::VideoParser::verdictRecorded, [&run](const VerificationRecord& record) {
            run.events << "verdict record";
            run.verdictRecord = record;
        });
        QObject::connect(&parser, &TavroParser::VideoParser::verificationRecorded,
                         [&run](const VerificationRecord& record) {
                             run.events << "record";
                             run.record = record;
                         });
        // The parse starts after the connections are made, so that even its first status reaches
        // the list.
        parser.parse(path);
        // Each caller checks the record and prints the events seen when none came.
        (void)QTest::qWaitFor([&run] { return run.record.has_value(); }, 30000);
        return run;
    }

    // The reference for the record's whole-file digest, computed here apart from the parser. A
    // file that can't be opened or read to its end gives an empty array.
    QByteArray sha256Of(const QString& path)
    {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        return file.open(QIODevice::ReadOnly) && hash.addData(&file) ? hash.result() : QByteArray();
    }

    // This QByteArray constructor copies the data, so the result may outlive the builder's buffer.
    QByteArray bytes(const SignedExport::Bytes& data)
    {
        return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    }
}

class VerificationRecordTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all the tests and rows. Most kinds are written under the same name, export.mp4, so
    // a path from exportOf stands for the latest export, not for an earlier one.
    QTemporaryDir m_dir;
    const QString m_clip = qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/h264.mp4";

    // Writes the export of these kinds at once, and returns its path and what the builder made of it.
    std::pair<QString, SignedExport::Layout> exportOf(const QList<Kind>& kinds)
    {
        // Each kind adds its change to the same options, so kinds that set different fields
        // combine: EndedEarly with ByteChanged gives a file with a fault mark in its name and a
        // tampered signed range. Where two kinds set the same field or the name, the later one
        // wins. NotIsoMedia and MissingFile return at once and ignore the rest of the list.
        SignedExport::Options options;
        QString name = "export.mp4";
        for (const Kind kind : kinds)
            switch (kind)
            {
            case Kind::VerifiedSingleRead:
                options.digestMode = SignedExport::DigestMode::SingleRead;
                break;
            case Kind::ByteChanged:
                options.tamper = SignedExport::Tamper::InsideSignedRange;
                break;
            case Kind::ForeignIssuer:
                options.issuer = SignedExport::Issuer::Foreign;
                break;
            case Kind::DeviceIdMismatch:
                // One digit off the device ID ZVNVR0042 that the recording itself carries, which
                // stays as it is.
                options.commonName = "ZVNVR0043";
                break;
            case Kind::CertificateUnreadable:
                options.certificateEncoding = SignedExport::CertificateEncoding::Pem;
                break;
            case Kind::UnsignedDataAfterMeta:
                // With a single read the signature covers the file only up to layout.signedEnd, so
                // data appended at the end lies outside it.
                options.digestMode = SignedExport::DigestMode::SingleRead;
                options.appendedReferenceUtcMs =
                    QDateTime(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();
                break;
            case Kind::Unsigned:
                options.writeSignature = false;
                break;
            case Kind::ReadError:
                // The mark covers a single byte, giving export.fault-eio@100000-100001.mp4. Since
                // that byte lies in the mdat payload, the parse succeeds and the record still
                // describes the recording; the fault shows only when the file is hashed.
                name = QStringLiteral("export.fault-eio@%1-%2.mp4").arg(kOnlyHashed).arg(kOnlyHashed + 1);
                break;
            case Kind::EndedEarly:
                name = QStringLiteral("export.fault-short@%1-%2.mp4").arg(kOnlyHashed).arg(kOnlyHashed + 1);
                break;
            case Kind::ExpiredAfterRecording:
                // Covers the recording of 15 March 2024, though the certificate has expired by
                // now.
                options.certificateValidity = validity(QDate(2024, 1, 1), QDate(2024, 12, 31));
                break;
            case Kind::ExpiredBeforeRecording:
                // Ends at midnight on 31 December 2023, before the recording starts.
                options.certificateValidity = validity(QDate(2023, 1, 1), QDate(2023, 12, 31));
                break;
            case Kind::NotIsoMedia:
            {
                // The file object is destroyed on return, which flushes and closes it before the
                // caller gets the path. The empty layout tells recordOfEachKind that there is
                // nothing from the builder to compare with.
                QFile text(m_dir.filePath("notes.mp4"));
                text.open(QIODevice::WriteOnly);
                text.write("Not a video, whatever its name says.\n");
                return { text.fileName(), {} };
            }
            case Kind::MissingFile:
                // No test creates a file of this name, so opening it fails.
                return { m_dir.filePath("missing.mp4"), {} };
            case Kind::Verified:
                break;
            }
        const QString path = m_dir.filePath(name);
        return { path, SignedExport::build(m_clip.toStdString(), path.toStdString(), options) };
    }

    // Wraps the kind in an explicit list, so that the call goes to the list overload and not back
    // to this one.
    std::pair<QString, SignedExport::Layout> exportOf(Kind kind) { return exportOf(QList<Kind> { kind }); }

private slots:
    // Pool threads that hashed keep OpenSSL's per-thread state until they exit.
    void cleanupTestCase() { TavroParser::VideoParser::runPool().waitForDone(); }

    // The expected record for each kind. The three findings are listed apart from the verdict
    // because they don't follow from it: a tampered export can have a matching signature, and a
    // failed read can still have a known validity.
    void recordOfEachKind_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<VerificationReason>("reason");
        QTest::addColumn<Finding>("matches");
        QTest::addColumn<Finding>("issued");
        QTest::addColumn<Finding>("withinValidity");
        // False means that the record must have an empty file digest, as in the rows whose reads
        // fail.
        QTest::addColumn<bool>("wholeFileDigest");

        using R = VerificationReason;
        using F = Finding;
        QTest::newRow("verified") << Kind::Verified << "verified" << R::Verified << F::Yes << F::Yes << F::Yes << true;
        QTest::newRow("verified, read at once")
            << Kind::VerifiedSingleRead << "verified" << R::Verified << F::Yes << F::Yes << F::Yes << true;
        // The certificate isn't touched by the changed byte, so its issuer and validity are still
        // found good. The file's digest is that of the changed file.
        QTest::newRow("a byte changed in the signed range")
            << Kind::ByteChanged << "tampered" << R::SignatureMismatch << F::No << F::Yes << F::Yes << true;
        QTest::newRow("intact bytes signed under a foreign issuer's certificate")
            << Kind::ForeignIssuer << "tampered" << R::ForeignIssuer << F::Yes << F::No << F::Yes << true;
        QTest::newRow("a certificate for another device: hashed all the same")
            << Kind::DeviceIdMismatch << "tampered" << R::DeviceIdMismatch << F::Yes << F::Yes << F::Yes << true;
        // Without a certificate there is no key to check the signature with, and no issuer or
        // dates to judge, so all three findings stay unknown. The file's bytes can be read, so
        // their digest is there.
        QTest::newRow("a certificate that cannot be read")
            << Kind::CertificateUnreadable << "tampered" << R::CertificateUnreadable << F::Unknown << F::Unknown
            << F::Unknown << true;
        QTest::newRow("unsigned data after the meta box: hashed all the same")
            << Kind::UnsignedDataAfterMeta << "tampered" << R::UnsignedData << F::Yes << F::Yes << F::Yes << true;
        QTest::newRow("no signature") << Kind::Unsigned << "not-signed" << R::NotSigned << F::Unknown << F::Unknown
                                      << F::Unknown << true;
        QTest::newRow("not an ISO media file")
            << Kind::NotIsoMedia << "not-signed" << R::NotIsoMedia << F::Unknown << F::Unknown << F::Unknown << true;
        // Validity needs only the certificate and the recording's times, which the parse has read
        // before the hashing fails. The match and the issuer stay unknown.
        QTest::newRow("a read error while hashing")
            << Kind::ReadError << "read-failed" << R::ReadError << F::Unknown << F::Unknown << F::Yes << false;
        QTest::newRow("the file ends before the bytes the parse saw")
            << Kind::EndedEarly << "read-failed" << R::FileChanged << F::Unknown << F::Unknown << F::Yes << false;
        QTest::newRow("a file that cannot be opened")
            << Kind::MissingFile << "read-failed" << R::CannotOpen << F::Unknown << F::Unknown << F::Unknown << false;
        QTest::newRow("expired certificate whose validity covers the recording")
            << Kind::ExpiredAfterRecording << "verified" << R::Verified << F::Yes << F::Yes << F::Yes << true;
        // Validity is reported as a finding of its own and doesn't sway the verdict: this row
        // differs from the one above only in that finding.
        QTest::newRow("expired certificate that ended before the recording: still verified")
            << Kind::ExpiredBeforeRecording << "verified" << R::Verified << F::Yes << F::Yes << F::No << true;
    }

    // Checks in three stages: what holds for any record, then what needs an export from the
    // builder, then what needs a signature. Kinds that lack the next stage return before it.
    void recordOfEachKind()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, verdict);
        QFETCH(VerificationReason, reason);
        QFETCH(Finding, matches);
        QFETCH(Finding, issued);
        QFETCH(Finding, withinValidity);
        QFETCH(bool, wholeFileDigest);

        const auto [path, layout] = exportOf(kind);
        const Run run = runOn(path);

        // Guards the dereference below, and on failure prints the events that did arrive.
        QVERIFY2(run.record, qPrintable(run.events.join(", ")));
        const VerificationRecord& record = *run.record;
        // The record follows the last status and keeps it: first as the verdict left it, then with the
        // digest of all the file's bytes, which is all it adds.
        QCOMPARE(run.events.mid(run.events.size() - 2), QStringList({ "verdict record", "record" }));
        QCOMPARE(record.toJson().value("verdict").toString(), verdict);
        // The outcome follows the verdict: the two never disagree.
        const QMap<QString, QString> outcomeOfVerdict { { "verified", "verified" },
                                                        { "tampered", "tampered" },
                                                        { "read-failed", "unreadable" },
                                                        { "not-signed", "unsupported" } };
        QCOMPARE(record.toJson().value("outcome").toString(), outcomeOfVerdict.value(verdict));
        // With the last two entries known to be the record markers, the third from the end is the
        // status they follow: in "verified", "verdict record", "record" it is "verified".
        QCOMPARE(statusName(record.verdict), run.events.at(run.events.size() - 3));
        // The final record with its file digest cleared must equal the earlier one in every field
        // it compares. An earlier record that never came fails here too, as an empty optional
        // equals no value.
        VerificationRecord withoutFileDigest = record;
        withoutFileDigest.file.sha256.clear();
        QVERIFY(run.verdictRecord == withoutFileDigest);
        QCOMPARE(record.reason, reason);
        QCOMPARE(record.file.name, path);
        QVERIFY(record.checkedAt.isValid() && record.checkedAt.timeSpec() == Qt::UTC);
        // The built-in issuer is named in the record of every kind, even where the file has no
        // signature or couldn't be opened.
        QCOMPARE(record.builtInIssuer.subject, QStringLiteral("CN=Zelvar Sample Device Issuer,O=Zelvar"));
        QCOMPARE(record.builtInIssuer.keyId,
                 QStringLiteral("4c:f8:00:37:03:dd:a7:43:dc:cd:81:17:7a:54:cd:b6:0e:3c:52:09"));
        // The issuer's key that the signer's certificate names is the built-in issuer's where that
        // key verified it; an impostor under the same name names its own.
        if (record.signer && issued != Finding::Unknown)
        {
            QCOMPARE(record.signer->issuer, record.builtInIssuer.subject);
            // Compares two booleans, so it checks both ways: the key IDs must agree when the
            // issuer was confirmed, and must differ for the foreign issuer.
            QCOMPARE(record.signer->authorityKeyId == record.builtInIssuer.keyId, issued == Finding::Yes);
        }

        // A missing signature or signer counts as unknown, just like a present one whose finding
        // is empty.
        QCOMPARE(findingOf(record.signature ? record.signature->matches : std::nullopt), matches);
        QCOMPARE(findingOf(record.signer ? record.signer->issuedByBuiltInIssuer : std::nullopt), issued);
        QCOMPARE(findingOf(record.signer ? record.signer->recordingWithinValidity : std::nullopt), withinValidity);
        QCOMPARE(record.file.sha256, wholeFileDigest ? sha256Of(path) : QByteArray());

        // A file that was never opened has size -1, which keeps it apart from an empty file with
        // size 0.
        if (kind == Kind::MissingFile)
            QCOMPARE(record.file.size, qint64(-1));
        if (kind == Kind::NotIsoMedia)
        {
            QCOMPARE(record.detail, QStringLiteral("Data is not an ISO media file"));
            QVERIFY(!record.recording && !record.signature);
        }
        // Holds for NotIsoMedia and MissingFile, whose layout is empty. The comparisons below need
        // an export that the builder wrote.
        if (layout.fileSize == 0)
            return;

        // The full size is expected even where the reads come up short: it doesn't shrink to the
        // bytes that were delivered.
        QCOMPARE(record.file.size, qint64(layout.fileSize));
        QVERIFY(record.recording);
        // Also holds for DeviceIdMismatch, which changes the name in the certificate and leaves
        // the recording's ID alone.
        QCOMPARE(record.recording->deviceId, QStringLiteral("ZVNVR0042"));
        // An unsigned reference time at media time 0 appended to the file ends the timeline where
        // it began, as the player shows it too.
        const qint64 durationMs = kind == Kind::UnsignedDataAfterMeta ? 0 : 2000;
        // The fallback of -1 turns an absent value into a failed comparison instead of a read of
        // an empty optional.
        QCOMPARE(record.recording->firstUtcMs.value_or(-1), kRecordingStart.toMSecsSinceEpoch());
        QCOMPARE(record.recording->lastUtcMs.value_or(-1), kRecordingStart.toMSecsSinceEpoch() + durationMs);
        QCOMPARE(record.recording->durationMs.value_or(-1), durationMs);
        QCOMPARE(record.recording->utcOffsetSeconds.value_or(-1), 3600);
        QCOMPARE(record.recording->resolution, QSize(320, 240));
        QCOMPARE(record.recording->codec, QStringLiteral("H.264"));
        if (kind == Kind::Unsigned)
            return;

        // What the signature covers, as the builder laid it out.
        QVERIFY(record.signature);
        const VerificationRecord::Signature& signature = *record.signature;
        QCOMPARE(signature.singleRead, layout.singleRead());
        // The box header, 4 bytes of size and 4 of type, comes before the signature bytes: a box
        // at offset 1000 has its signature at 1008.
        const qint64 signatureStart = qint64(layout.siboOffset) + 8;
        const qint64 signatureSize = qint64(layout.signature.size());
        // A signature can't cover its own bytes, so exactly that range is listed as zeroed, in
        // both digest modes.
        QCOMPARE(signature.zeroedRanges, QList<ByteRange>({ { signatureStart, signatureSize } }));
        if (layout.singleRead())
        {
            QCOMPARE(signature.signedRanges, QList<ByteRange>({ { 0, qint64(layout.signedEnd) } }));
            // One past the last byte of the meta box, counted from its offset, its 8-byte header
            // and its payload.
            const qint64 metaEnd = qint64(layout.metaOffset + 8 + layout.metaPayloadSize);
            // A ByteRange holds a start and a length, not an end: with signedEnd at 500 and
            // metaEnd at 540 it is { 500, 40 }. Only the first unsigned part is compared, as
            // appended data may add more behind it.
            QCOMPARE(signature.unsignedParts.first().bytes,
                     (ByteRange { qint64(layout.signedEnd), metaEnd - qint64(layout.signedEnd) }));
            QCOMPARE(signature.unsignedParts.first().holds, TavroParser::UnsignedContent::DeviceBox);
        }
        else
        {
            // In this mode the signature spans the whole file, so no part is left unsigned, and
            // the piece length equals the size of the meta payload.
            QCOMPARE(signature.signedRanges, QList<ByteRange>({ { 0, qint64(layout.fileSize) } }));
            QCOMPARE(signature.pieceLength.value_or(-1), qint64(layout.metaPayloadSize));
            QVERIFY(signature.unsignedParts.isEmpty());
        }
        // The digest of the bytes the builder signed, where they are intact and were hashed.
        if (matches == Finding::Yes)
            QCOMPARE(signature.signedDigest, bytes(layout.digest));
        else if (matches == Finding::Unknown)
            QVERIFY(signature.signedDigest.isEmpty());

        // After a read error the whole stretch up to the meta box counts as unread, although the
        // fault sits at byte 100000. With the meta box at 150000 that is { 0, 150000 }.
        if (kind == Kind::ReadError)
            QVERIFY(record.unreadBytes == (ByteRange { 0, qint64(layout.metaOffset) }));
        // When the file ends early, the bytes before the gap were delivered, so the unread range
        // starts at the gap: with the meta box at 150000 it is { 100000, 50000 }.
        if (kind == Kind::EndedEarly)
            QVERIFY(record.unreadBytes == (ByteRange { kOnlyHashed, qint64(layout.metaOffset) - kOnlyHashed }));
    }

    // The whole file's digest is read after the verdict: a file that grows meanwhile was not
    // checked as it is now. Its verdict becomes a read that failed, as a status and in the record,
    // so that no part of the record says "verified" beside a file that changed.
    void aFileThatGrowsUnderTheCheckIsNotTakenAsChecked()
    {
        SignedExport::Options options;
        // Leaves the bytes behind signedEnd out of the signature, so the verdict can come before
        // they are read.
        options.digestMode = SignedExport::DigestMode::SingleRead;
        const QString path = m_dir.filePath("growing.mp4");
        // Built under a plain name first, because the fault mark has to name signedEnd, which is
        // known only once the export is laid out. The rename below then puts the mark in place
        // before the parse.
        const SignedExport::Layout layout = SignedExport::build(m_clip.toStdString(), path.toStdString(), options);
        // Only the whole file's digest reads the device box behind the signed end: it waits there.
        const QString stalled = m_dir.filePath(
            QStringLiteral("growing.fault-stall2000@%1-%2.mp4").arg(layout.signedEnd).arg(layout.signedEnd + 1));
        QVERIFY(QFile::rename(path, stalled));

        TavroParser::VideoParser parser;
        std::optional<VerificationRecord> record;
        QStringList statuses;
        QObject::connect(&parser, &TavroParser::VideoParser::verificationStateChanged,
                         [&stalled, &statuses](VerificationStatus status) {
                             statuses << statusName(status);
                             // The file grows once, on the first verdict. The later read-failed
                             // status passes through here without touching it.
                             if (status != TavroParser::kVerified)
                                 return;
                             // The destructor closes the file and so flushes the 100 bytes before
                             // the handler returns. A failed QVERIFY leaves only this lambda, but
                             // still marks the test as failed.
                             QFile file(stalled);
                             QVERIFY(file.open(QIODevice::Append) && file.write(QByteArray(100, 'x')) == 100);
                         });
        QObject::connect(&parser, &TavroParser::VideoParser::verificationRecorded,
                         [&record](const VerificationRecord& recorded) { record = recorded; });
        parser.parse(stalled);
        // Keeps the event loop running while it waits, and returns from the test on a timeout, so
        // the lines below can rely on a record.
        QTRY_VERIFY_WITH_TIMEOUT(record.has_value(), 30000);

        QCOMPARE(record->verdict, TavroParser::kReadFailed);
        QCOMPARE(record->reason, VerificationReason::FileChanged);
        QCOMPARE(record->outcome(), TavroParser::VerificationOutcome::Unreadable);
        QCOMPARE(record->toJson().value("verdict").toString(), QStringLiteral("read-failed"));
        // The verdict that was already announced is taken back by a second status, so a listener
        // must not treat the first one as final.
        QCOMPARE(statuses.mid(statuses.size() - 2),
                 QStringList({ statusName(TavroParser::kVerified), statusName(TavroParser::kReadFailed) }));
        // The size stays the one at opening; the growth appears only in the detail. A file of
        // 200000 bytes is reported as 200000 when opened and 200100 when read to its end.
        QCOMPARE(record->file.size, qint64(layout.fileSize));
        QCOMPARE(record->detail,
                 QStringLiteral("%1 bytes when it was opened, %2 when it was read to its end")
                     .arg(layout.fileSize)
                     .arg(layout.fileSize + 100));
    }

    // Two faults in one export: the reason is the first of file-changed, signature-mismatch,
    // certificate-unreadable, foreign-issuer, device-id-mismatch and unsigned-data, whichever the
    // check meets first, so that bytes that changed are never called intact beside a lesser fault.
    // Without a readable certificate there is no key to find a changed byte with.
    void theFirstOfTwoFaultsIsTheReason_data()
    {
        QTest::addColumn<Kind>("first");
        QTest::addColumn<Kind>("second");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<VerificationReason>("reason");

        // The order of this list is the expected precedence: of two faults, the one listed earlier
        // gives the reason. A new fault must be inserted at its rank, not just appended.
        const QList<std::pair<Kind, VerificationReason>> faults {
            { Kind::EndedEarly, VerificationReason::FileChanged },
            { Kind::ByteChanged, VerificationReason::SignatureMismatch },
            { Kind::CertificateUnreadable, VerificationReason::CertificateUnreadable },
            { Kind::ForeignIssuer, VerificationReason::ForeignIssuer },
            { Kind::DeviceIdMismatch, VerificationReason::DeviceIdMismatch },
            { Kind::UnsignedDataAfterMeta, VerificationReason::UnsignedData },
        };
        // Starting j behind i takes each pair once, with the stronger fault first, and never pairs
        // a fault with itself: 6 faults give 15 rows.
        for (qsizetype i = 0; i < faults.size(); ++i)
            for (qsizetype j = i + 1; j < faults.size(); ++j)
            {
                const auto [first, firstReason] = faults.at(i);
                const auto [second, secondReason] = faults.at(j);
                // The one pair where the lower fault wins: the changed byte goes unnoticed, so the
                // unreadable certificate is the reason.
                const bool unseen = first == Kind::ByteChanged && second == Kind::CertificateUnreadable;
                const VerificationReason reason = unseen ? secondReason : firstReason;
                const QString name =
                    verificationReasonName(firstReason) + " and " + verificationReasonName(secondReason);
                // A changed file is a failed read, not tampering, so the 5 pairs that start with
                // EndedEarly expect "read-failed" and the other 10 "tampered".
                QTest::newRow(qPrintable(name))
                    << first << second << (reason == VerificationReason::FileChanged ? "read-failed" : "tampered")
                    << reason;
            }
    }

    void theFirstOfTwoFaultsIsTheReason()
    {
        QFETCH(Kind, first);
        QFETCH(Kind, second);
        QFETCH(QString, verdict);
        QFETCH(VerificationReason, reason);

        const QString path = exportOf({ first, second }).first;
        const Run run = runOn(path);

        QVERIFY2(run.record, qPrintable(run.events.join(", ")));
        // Compared by name so that a failure prints readable reasons.
        QCOMPARE(verificationReasonName(run.record->reason), verificationReasonName(reason));
        QCOMPARE(run.record->toJson().value("verdict").toString(), verdict);
        // The last status said the same as the record.
        QCOMPARE(run.events.at(run.events.lastIndexOf(QRegularExpression("^(?!verdict record|record).*$"))),
                 statusName(run.record->verdict));
        // Several rows build under the same name, so the file is removed to keep the next row from
        // meeting this one's export.
        QVERIFY(QFile::remove(path));
    }

    // The signer certificate's facts as OpenSSL's own tool reads them from the bytes the builder wrote.
    void signerCertificateAsOpensslReadsIt()
    {
        // This kind sets fixed validity dates, which the checks at the end can spell out.
        const auto [path, layout] = exportOf(Kind::ExpiredAfterRecording);
        const Run run = runOn(path);
        QVERIFY(run.record && run.record->signer);
        const VerificationRecord::Certificate signer = *run.record->signer;

        QFile der(m_dir.filePath("signer.der"));
        QVERIFY(der.open(QIODevice::WriteOnly) && der.write(bytes(layout.certificate)) > 0);
        // Flushes the buffered bytes to disk before another process reads them.
        der.close();
        QProcess openssl;
        // The RFC2253 option makes the tool print names in the form the record uses, such as
        // CN=...,O=... without spaces. The tool has to be found on the PATH.
        openssl.start("openssl",
                      { "x509", "-inform", "DER", "-in", der.fileName(), "-noout", "-nameopt", "RFC2253", "-subject",
                        "-issuer", "-serial", "-fingerprint", "-sha256", "-dates" });
        // If the tool can't start, the wait returns false and the test stops here.
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        const QString output = QString::fromUtf8(openssl.readAllStandardOutput());

        // The line break pins the end of the value, so a subject that was cut short doesn't pass
        // as a prefix.
        QVERIFY2(output.contains("subject=" + signer.subject + "\n"), qPrintable(output));
        QVERIFY2(output.contains("issuer=" + signer.issuer + "\n"), qPrintable(output));
        // The record writes the serial number in pairs split by colons, the tool without colons
        // and in capitals: 0a:1f becomes 0A1F. The conversion works on a copy, as remove changes
        // the string it is called on.
        QVERIFY2(output.contains("serial=" + QString(signer.serialNumber).remove(':').toUpper() + "\n"),
                 qPrintable(output));
        // Matched from the word Fingerprint on, so the way the tool writes the digest's name
        // before it doesn't matter.
        QVERIFY2(output.contains("Fingerprint=" + QString::fromLatin1(signer.sha256.toHex(':').toUpper()) + "\n"),
                 qPrintable(output));
        // The tool pads the day to two characters, hence the two spaces before the 1.
        QVERIFY2(output.contains("notBefore=Jan  1 00:00:00 2024 GMT\nnotAfter=Dec 31 00:00:00 2024 GMT"),
                 qPrintable(output));
        QCOMPARE(signer.notBefore, QDateTime(QDate(2024, 1, 1), QTime(0, 0), QTimeZone::utc()));
        QCOMPARE(signer.notAfter, QDateTime(QDate(2024, 12, 31), QTime(0, 0), QTimeZone::utc()));
    }
};

// Supplies an application object without a GUI, whose event loop the waits above need. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(VerificationRecordTest)
#include "tst_verificationrecord.moc"
