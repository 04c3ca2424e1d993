// The one wording of a verdict: the English words that the command line, the JSON and the
// screenshots carry whatever the language, and the words of the interface's language that the
// badge, its dialog, the details and the report show, through the translator the player installs.

#include <app/Translator.h>
#include <videoparser/VerdictWording.h>

#include <QCoreApplication>
#include <QJsonObject>
#include <QTest>

using TavroParser::VerdictTone;
using TavroParser::VerdictWording;
using TavroParser::VerificationReason;
using TavroParser::VerificationRecord;
using TavroParser::VerificationStatus;

namespace
{
    VerificationRecord recordOf(VerificationStatus verdict, VerificationReason reason)
    {
        VerificationRecord record;
        record.verdict = verdict;
        record.reason = reason;
        return record;
    }
}

class VerdictWordingTest : public QObject
{
    Q_OBJECT

private:
    // The interface's language, as start-up installs it; none gives the keys themselves.
    void useLanguage(const QString& language)
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
        if (language.isEmpty())
            return;
        m_translator =
            std::make_unique<Vestiq::Translator>(QStringLiteral(":/translations/values-%1.txt").arg(language));
        QCoreApplication::installTranslator(m_translator.get());
    }

    std::unique_ptr<Vestiq::Translator> m_translator;

private slots:
    void cleanup() { useLanguage({}); }

    // Each verdict and reason of a record: its word, its tone and its reason in English, and the
    // keys of the texts that the interface shows for it. Only bytes that changed are called a
    // modified file; every other finding of a tampered verdict is said as it is.
    void wordingOfEachRecord_data()
    {
        QTest::addColumn<VerificationStatus>("verdict");
        QTest::addColumn<VerificationReason>("reason");
        QTest::addColumn<QString>("word");
        QTest::addColumn<VerdictTone>("tone");
        QTest::addColumn<QString>("reasonText");
        QTest::addColumn<QString>("shownWordKey");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("textKey");

        using R = VerificationReason;
        QTest::newRow("verified") << TavroParser::kVerified << R::Verified << "Verified" << VerdictTone::Good
                                  << "the signature matches the signed bytes, under a certificate the built-in "
                                     "issuer issued for the device"
                                  << "original_file_title"
                                  << "file_is_original_title"
                                  << "file_is_original_descr";
        QTest::newRow("bytes changed") << TavroParser::kTampered << R::SignatureMismatch << "Tampered"
                                       << VerdictTone::Bad << "the signature does not match the signed bytes"
                                       << "not_original_file_title"
                                       << "file_not_original_title"
                                       << "file_not_original_descr";
        QTest::newRow("foreign issuer") << TavroParser::kTampered << R::ForeignIssuer << "Tampered" << VerdictTone::Bad
                                        << "intact bytes, signed by a certificate the built-in issuer did not issue"
                                        << "not_original_file_title"
                                        << "file_not_original_title"
                                        << "reason_foreign_issuer";
        QTest::newRow("unreadable certificate") << TavroParser::kTampered << R::CertificateUnreadable << "Tampered"
                                                << VerdictTone::Bad << "the signer certificate is unreadable"
                                                << "not_original_file_title"
                                                << "file_not_original_title"
                                                << "reason_certificate_unreadable";
        QTest::newRow("another device") << TavroParser::kTampered << R::DeviceIdMismatch << "Tampered"
                                        << VerdictTone::Bad
                                        << "the device ID differs from the certificate's common name"
                                        << "not_original_file_title"
                                        << "file_not_original_title"
                                        << "reason_device_id_mismatch";
        QTest::newRow("unsigned data") << TavroParser::kTampered << R::UnsignedData << "Tampered" << VerdictTone::Bad
                                       << "unsigned data follows the signed bytes"
                                       << "not_original_file_title"
                                       << "file_not_original_title"
                                       << "reason_unsigned_data";
        QTest::newRow("changed while checked") << TavroParser::kReadFailed << R::FileChanged << "Unreadable"
                                               << VerdictTone::Bad << "the file changed while it was checked"
                                               << ""
                                               << "file_not_original_title"
                                               << "reason_file_changed";
        QTest::newRow("not signed") << TavroParser::kNotSigned << R::NotSigned << "Unsupported" << VerdictTone::Bad
                                    << "no signature or no certificate"
                                    << ""
                                    << "file_not_original_title"
                                    << "";
    }

    void wordingOfEachRecord()
    {
        QFETCH(VerificationStatus, verdict);
        QFETCH(VerificationReason, reason);
        QFETCH(QString, word);
        QFETCH(VerdictTone, tone);
        QFETCH(QString, reasonText);
        QFETCH(QString, shownWordKey);
        QFETCH(QString, titleKey);
        QFETCH(QString, textKey);

        const VerificationRecord record = recordOf(verdict, reason);
        const VerdictWording wording(record);
        QCOMPARE(wording.word(), word);
        QCOMPARE(wording.tone(), tone);
        QCOMPARE(wording.reasonText(), reasonText);
        // The record's JSON says the same, from the same wording.
        QCOMPARE(record.toJson().value("reasonText").toString(), reasonText);

        // Without a translator the interface's texts are their keys: which text is shown.
        if (!shownWordKey.isEmpty())
            QCOMPARE(wording.shownWord(), shownWordKey);
        QCOMPARE(wording.dialogTitle(), titleKey);
        if (!textKey.isEmpty())
            QCOMPARE(wording.dialogText(), textKey);

        // In German the interface's words are German; the English ones stay as they are.
        useLanguage("de");
        QCOMPARE(wording.word(), word);
        QCOMPARE(wording.reasonText(), reasonText);
        QCOMPARE(wording.dialogTitle(), qtTrId(titleKey.toUtf8().constData()));
        QVERIFY(wording.dialogTitle() != titleKey);
        if (!textKey.isEmpty())
        {
            QCOMPARE(wording.dialogText(), qtTrId(textKey.toUtf8().constData()));
            QVERIFY(wording.dialogText() != textKey);
        }
    }

    // A verdict whose record has not come yet has its word, but no reason: its dialog says nothing
    // it does not know. Any other status is still being checked.
    void wordingBeforeTheRecord_data()
    {
        QTest::addColumn<VerificationStatus>("status");
        QTest::addColumn<QString>("word");
        QTest::addColumn<VerdictTone>("tone");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        QTest::newRow("tampered") << TavroParser::kTampered << "Tampered" << VerdictTone::Bad
                                  << "file_not_original_title"
                                  << "";
        QTest::newRow("verified") << TavroParser::kVerified << "Verified" << VerdictTone::Good
                                  << "file_is_original_title"
                                  << "file_is_original_descr";
        QTest::newRow("in progress") << TavroParser::kInProgress << "Verifying..." << VerdictTone::Pending << ""
                                     << "";
        QTest::newRow("canceled") << TavroParser::kCanceled << "Verifying..." << VerdictTone::Pending << ""
                                  << "";
    }

    void wordingBeforeTheRecord()
    {
        QFETCH(VerificationStatus, status);
        QFETCH(QString, word);
        QFETCH(VerdictTone, tone);
        QFETCH(QString, title);
        QFETCH(QString, text);

        const VerdictWording wording(status);
        QVERIFY(!wording.hasReason());
        QCOMPARE(wording.word(), word);
        QCOMPARE(wording.tone(), tone);
        QCOMPARE(wording.reasonText(), QString());
        QCOMPARE(wording.shownReason(), QString());
        QCOMPARE(wording.dialogTitle(), title);
        QCOMPARE(wording.dialogText(), text);
    }

    // The device ID is the device text's first blank-separated word; a certificate names the device
    // when its first common name is that ID exactly.
    void deviceIdRule_data()
    {
        QTest::addColumn<QString>("deviceText");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<std::optional<QString>>("commonName");
        QTest::addColumn<bool>("names");

        QTest::newRow("first word") << "ZVNVR0042 Zelvar NVR-8"
                                    << "ZVNVR0042" << std::optional<QString>("ZVNVR0042") << true;
        QTest::newRow("one word") << "ZVNVR0042"
                                  << "ZVNVR0042" << std::optional<QString>("ZVNVR0042") << true;
        QTest::newRow("letter case differs") << "ZVNVR0042"
                                             << "ZVNVR0042" << std::optional<QString>("zvnvr0042") << false;
        QTest::newRow("another device") << "ZVNVR0042 x"
                                        << "ZVNVR0042" << std::optional<QString>("ZVNVR0043") << false;
        QTest::newRow("a leading blank: no ID, which an empty name matches")
            << " ZVNVR0042"
            << "" << std::optional<QString>("") << true;
        QTest::newRow("a certificate that names nobody names no device") << ""
                                                                         << "" << std::optional<QString>() << false;
    }

    void deviceIdRule()
    {
        QFETCH(QString, deviceText);
        QFETCH(QString, deviceId);
        QFETCH(std::optional<QString>, commonName);
        QFETCH(bool, names);

        QCOMPARE(TavroParser::deviceIdOf(deviceText), deviceId);
        QCOMPARE(TavroParser::namesDevice(commonName, deviceId), names);
    }

    // How a verdict's file is watched: only a lease that every writer must break sees each write
    // through a memory mapping; anything less is said in plain words on every surface, and where
    // neither a lease nor a date can show such a write, the bytes are compared again.
    void wordingOfTheWatch_data()
    {
        using Watch = VerificationRecord::Watch;
        QTest::addColumn<std::optional<Watch>>("watch");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownKeys");
        QTest::addColumn<bool>("comparedAgain");

        const QString unseen = QStringLiteral("Writes through a memory mapping to this file may go unseen: ");
        QTest::newRow("a record written before") << std::optional<Watch>() << ""
                                                 << "" << false;
        QTest::newRow("--verify") << std::optional<Watch>(Watch {}) << "not watched after the check"
                                  << "" << false;
        QTest::newRow("lease held") << std::optional<Watch>(Watch { true, true, {}, true, "ext2/ext3/ext4", true })
                                    << "watched (a read lease is held)"
                                    << "" << false;
        QTest::newRow("lease held on tmpfs, its owner's file")
            << std::optional<Watch>(Watch { true, true, {}, true, "tmpfs", false })
            << "watched (a read lease is held; tmpfs leaves writes through a memory mapping undated)"
            << "" << false;
        QTest::newRow("no lease, dated writes")
            << std::optional<Watch>(Watch { true, false, "Permission denied", true, "ext2/ext3/ext4", true })
            << unseen + "watched (no read lease: Permission denied)"
            << "watch_mapped_writes_unseen" << false;
        QTest::newRow("another owner's file on tmpfs")
            << std::optional<Watch>(Watch { true, false, "Permission denied", true, "tmpfs", false })
            << unseen
                + "watched (no read lease: Permission denied; tmpfs leaves writes through a memory mapping undated; "
                  "the bytes are compared again every minute and before each screenshot and report)"
            << "watch_mapped_writes_unseen watch_bytes_compared_again" << true;
        QTest::newRow("overlayfs, lease on the overlay's file")
            << std::optional<Watch>(Watch { true, true, {}, true, "overlay", false })
            << unseen
                + "watched (a read lease is held on the overlay's file, which a writer of the layer beneath "
                  "never breaks; overlay leaves writes through a memory mapping undated; the bytes are compared again "
                  "every minute and before each screenshot and report)"
            << "watch_mapped_writes_unseen watch_bytes_compared_again" << true;
        QTest::newRow("no inotify watch, lease held")
            << std::optional<Watch>(Watch { true, true, {}, false, "ext2/ext3/ext4", true })
            << "watched (a read lease is held; no inotify watch: changes are seen within a second)"
            << "" << false;
    }

    void wordingOfTheWatch()
    {
        QFETCH(std::optional<VerificationRecord::Watch>, watch);
        QFETCH(QString, text);
        QFETCH(QString, shownKeys);
        QFETCH(bool, comparedAgain);

        VerificationRecord record = recordOf(TavroParser::kVerified, VerificationReason::Verified);
        record.watch = watch;
        const VerdictWording wording(record);
        QCOMPARE(wording.watchText(), text);
        QCOMPARE(wording.shownWatch(), shownKeys);
        QCOMPARE(watch && watch->bytesComparedAgain(), comparedAgain);
        // The record's JSON carries the watch with the same words, and only where it was said.
        const QJsonObject json = record.toJson();
        QCOMPARE(json.contains("watch"), watch.has_value());
        if (watch)
        {
            QCOMPARE(json.value("watch").toObject().value("text").toString(), text);
            QCOMPARE(json.value("watch").toObject().value("watched").toBool(), watch->watched);
        }
        if (watch && watch->watched)
            QCOMPARE(json.value("watch").toObject().value("bytesComparedAgain").toBool(), comparedAgain);

        useLanguage("de");
        QCOMPARE(wording.watchText(), text);
        if (!shownKeys.isEmpty())
            QVERIFY(wording.shownWatch().startsWith(QStringLiteral(
                "Schreibzugriffe auf diese Datei über eine Speicherabbildung können unbemerkt bleiben.")));
    }
};

QTEST_GUILESS_MAIN(VerdictWordingTest)
#include "tst_verdictwording.moc"
