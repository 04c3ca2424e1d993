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
    // Only the verdict and the reason are set; the other fields keep their defaults. A test that
    // needs more, such as wordingOfTheWatch with its watch, sets it on the returned copy.
    VerificationRecord recordOf(VerificationStatus verdict, VerificationReason reason)
    {
        VerificationRecord record;
        record.verdict = verdict;
        record.reason = reason;
        return record;
    }
}

// Qt Test finds the private slots through the meta-object and pairs a slot with its _data slot by
// name: the _data slot fills a table, then the test slot runs once per row. Renaming one of a pair
// without the other parts the test from its rows.
class VerdictWordingTest : public QObject
{
    Q_OBJECT

private:
    // The interface's language, as start-up installs it; none gives the keys themselves.
    void useLanguage(const QString& language)
    {
        // The old translator is taken out of the application before it is deleted, so at most one
        // translator of this class is installed at a time and switching from "en" to "de" does not
        // stack them.
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        // With an empty language the work ends after this step: nothing is installed, and qtTrId
        // gives back the ID it is asked for.
        m_translator.reset();
        if (language.isEmpty())
            return;
        // The language code becomes part of a Qt resource path: "de" gives
        // ":/translations/values-de.txt". The file must therefore be among the resources built
        // into the test program.
        m_translator =
            std::make_unique<Vestiq::Translator>(QStringLiteral(":/translations/values-%1.txt").arg(language));
        // installTranslator does not take ownership, so the member has to keep the object alive
        // for as long as it is installed.
        QCoreApplication::installTranslator(m_translator.get());
    }

    // Owns the installed translator; null means that none is installed, which is the state a test
    // row starts in.
    std::unique_ptr<Vestiq::Translator> m_translator;

private slots:
    // Qt Test calls this after each row, also when a failed comparison has left the test slot
    // early. Without it a row that ends in German would hand its translator to the next row, whose
    // first comparisons expect bare keys.
    void cleanup() { useLanguage({}); }

    // Each verdict and reason of a record: its word, its tone and its reason in English, and the
    // keys of the texts that the interface shows for it. Only bytes that changed are called a
    // modified file; every other finding of a tampered verdict is said as it is.
    void wordingOfEachRecord_data()
    {
        // The values of a row must follow the order and the types of these columns. An empty
        // shownWordKey or textKey means that the test does not compare that text, not that the
        // text is expected to be empty.
        QTest::addColumn<VerificationStatus>("verdict");
        QTest::addColumn<VerificationReason>("reason");
        QTest::addColumn<QString>("word");
        QTest::addColumn<VerdictTone>("tone");
        QTest::addColumn<QString>("reasonText");
        QTest::addColumn<QString>("shownWordKey");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("textKey");

        using R = VerificationReason;
        // The one row of this table with the tone Good.
        QTest::newRow("verified") << TavroParser::kVerified << R::Verified << "Verified" << VerdictTone::Good
                                  << "the signature matches the signed bytes, under a certificate the built-in "
                                     "issuer issued for the device"
                                  << "original_file_title"
                                  << "file_is_original_title"
                                  << "file_is_original_descr";
        // Of the five tampered rows this one alone uses the general text file_not_original_descr;
        // the other four share its word, tone and title but have a reason_ text of their own.
        QTest::newRow("bytes changed") << TavroParser::kTampered << R::SignatureMismatch << "Tampered"
                                       << VerdictTone::Bad << "the signature does not match the signed bytes"
                                       << "not_original_file_title"
                                       << "file_not_original_title"
                                       << "file_not_original_descr";
        // The bytes are intact here and the verdict is still "Tampered", so the reason text has to
        // say that it is the issuer that was not accepted.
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
        // A failed read has its own word, "Unreadable", but shares the dialog title of the
        // tampered rows. The shown word is left unchecked by the empty key.
        QTest::newRow("changed while checked") << TavroParser::kReadFailed << R::FileChanged << "Unreadable"
                                               << VerdictTone::Bad << "the file changed while it was checked"
                                               << ""
                                               << "file_not_original_title"
                                               << "reason_file_changed";
        // Here both the shown word and the dialog text go unchecked; the word, tone, reason text
        // and title are still compared.
        QTest::newRow("not signed") << TavroParser::kNotSigned << R::NotSigned << "Unsupported" << VerdictTone::Bad
                                    << "no signature or no certificate"
                                    << ""
                                    << "file_not_original_title"
                                    << "";
    }

    // Runs one row in two stages: first with no translator, where the keys show which text was
    // chosen, then in German, where the interface's texts must change and the English ones must
    // not.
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

        // One wording object serves both stages. It is built before German is installed, so the
        // later comparisons pass only if the interface's texts are looked up when asked for and
        // not kept from construction.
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
        // The title is compared in every row, so titleKey must not be left empty in this table to
        // mean "unchecked", unlike the two keys beside it.
        QCOMPARE(wording.dialogTitle(), titleKey);
        if (!textKey.isEmpty())
            QCOMPARE(wording.dialogText(), textKey);

        // In German the interface's words are German; the English ones stay as they are.
        useLanguage("de");
        // Asked again with German installed: a word that went through the translator would differ
        // now.
        QCOMPARE(wording.word(), word);
        QCOMPARE(wording.reasonText(), reasonText);
        // The expected text comes from the same installed translator, so the test does not depend
        // on the exact German wording, only on the right key being used.
        QCOMPARE(wording.dialogTitle(), qtTrId(titleKey.toUtf8().constData()));
        // Needed beside the comparison above: if German had no entry for the key, both sides could
        // be the bare key and still be equal.
        QVERIFY(wording.dialogTitle() != titleKey);
        if (!textKey.isEmpty())
        {
            // The same pair of checks as for the title: the right key, and a text that really
            // differs from it.
            QCOMPARE(wording.dialogText(), qtTrId(textKey.toUtf8().constData()));
            QVERIFY(wording.dialogText() != textKey);
        }
    }

    // A verdict whose record has not come yet has its word, but no reason: its dialog says nothing
    // it does not know. Any other status is still being checked.
    void wordingBeforeTheRecord_data()
    {
        // These rows start from a bare status instead of a record, and an empty title or text is
        // an expected value that is compared.
        QTest::addColumn<VerificationStatus>("status");
        QTest::addColumn<QString>("word");
        QTest::addColumn<VerdictTone>("tone");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        // Several findings share this verdict, so without the record the dialog has a title but an
        // empty text.
        QTest::newRow("tampered") << TavroParser::kTampered << "Tampered" << VerdictTone::Bad
                                  << "file_not_original_title"
                                  << "";
        // The text is already there without a record, the same one that the full record gives for
        // this verdict.
        QTest::newRow("verified") << TavroParser::kVerified << "Verified" << VerdictTone::Good
                                  << "file_is_original_title"
                                  << "file_is_original_descr";
        QTest::newRow("in progress") << TavroParser::kInProgress << "Verifying..." << VerdictTone::Pending << ""
                                     << "";
        // A canceled check is worded just like a running one: the same word, the tone Pending, and
        // neither title nor text.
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

        // Built from the status alone, so hasReason must be false and both the English and the
        // shown reason must be empty.
        const VerdictWording wording(status);
        QVERIFY(!wording.hasReason());
        QCOMPARE(wording.word(), word);
        QCOMPARE(wording.tone(), tone);
        QCOMPARE(wording.reasonText(), QString());
        QCOMPARE(wording.shownReason(), QString());
        // No translator is installed in this test, so the titles and texts are compared as keys.
        QCOMPARE(wording.dialogTitle(), title);
        QCOMPARE(wording.dialogText(), text);
    }

    // The device ID is the device text's first blank-separated word; a certificate names the device
    // when its first common name is that ID exactly.
    void deviceIdRule_data()
    {
        // An absent common name and an empty one are different cases here, which is why the column
        // holds an optional. The rows spell out std::optional<QString> because the type of a value
        // must match its column.
        QTest::addColumn<QString>("deviceText");
        QTest::addColumn<QString>("deviceId");
        QTest::addColumn<std::optional<QString>>("commonName");
        QTest::addColumn<bool>("names");

        QTest::newRow("first word") << "ZVNVR0042 Zelvar NVR-8"
                                    << "ZVNVR0042" << std::optional<QString>("ZVNVR0042") << true;
        QTest::newRow("one word") << "ZVNVR0042"
                                  << "ZVNVR0042" << std::optional<QString>("ZVNVR0042") << true;
        // The comparison minds letter case: "zvnvr0042" does not name "ZVNVR0042".
        QTest::newRow("letter case differs") << "ZVNVR0042"
                                             << "ZVNVR0042" << std::optional<QString>("zvnvr0042") << false;
        // The ID is cut at the blank, "ZVNVR0042 x" giving "ZVNVR0042"; the common name differs
        // from it in the last digit only.
        QTest::newRow("another device") << "ZVNVR0042 x"
                                        << "ZVNVR0042" << std::optional<QString>("ZVNVR0043") << false;
        // The text is not trimmed first: what stands before the leading blank is empty, so the ID
        // is empty, and a common name that is present but empty equals it.
        QTest::newRow("a leading blank: no ID, which an empty name matches")
            << " ZVNVR0042"
            << "" << std::optional<QString>("") << true;
        // The ID is empty as in the row above, but the common name is absent, and that must give
        // false. Treating an absent name as an empty string would turn this into a match.
        QTest::newRow("a certificate that names nobody names no device") << ""
                                                                         << "" << std::optional<QString>() << false;
    }

    void deviceIdRule()
    {
        QFETCH(QString, deviceText);
        QFETCH(QString, deviceId);
        QFETCH(std::optional<QString>, commonName);
        QFETCH(bool, names);

        // The two rules are checked apart: namesDevice gets the expected ID of the row, not the
        // result of deviceIdOf.
        QCOMPARE(TavroParser::deviceIdOf(deviceText), deviceId);
        QCOMPARE(TavroParser::namesDevice(commonName, deviceId), names);
    }

    // How a verdict's file is watched: only a lease, a file system that dates every write through a
    // mapping and a device that no file backs see every change; anything less is said in plain words
    // on every surface, with why, and the bytes are compared again. --verify says what its check
    // could not see while it read the file.
    void wordingOfTheWatch_data()
    {
        using Watch = VerificationRecord::Watch;
        using Storage = Vestiq::Platform::FileStorage;
        using Device = Storage::Device;
        // The columns follow one watch through its outputs: the English text, the part that also
        // holds while the file was read, the sentence of the interface, and the codes in the JSON
        // that name what is lacking.
        QTest::addColumn<std::optional<Watch>>("watch");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("whileRead");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("unwatched");

        // Makes a watch of a file that was opened. The lease error is filled only when no lease is
        // held, and an inotify watch is assumed unless a row says otherwise. It returns an
        // optional so that the value fits its column.
        const auto watch = [](bool afterCheck, bool lease, const Storage& storage, bool inotify = true) {
            Watch made;
            made.afterCheck = afterCheck;
            made.opened = true;
            made.leaseHeld = lease;
            made.leaseError = lease ? QString() : QStringLiteral("Permission denied");
            made.inotify = inotify;
            made.storage = storage;
            return std::optional<Watch>(made);
        };
        // The only one of the four storages that meets both the file system and the device
        // condition; with a lease it counts as watched.
        const Storage disk { "ext4", "/dev/vda", Device::BackedByNoFile, {} };
        // The path of the backing file contains a blank, so the texts must carry it whole.
        const Storage loop { "ext4", "/dev/loop0", Device::BackedByFile, "/evidence/usb stick.img" };
        const Storage unfollowed { "xfs", "/dev/mapper/evidence", Device::Unknown, {} };
        // The device is unknown here too, yet the rows expect only "file-system" and not
        // "unknown-device": the device is not reported when the file system already falls short.
        const Storage tmpfs { "tmpfs", "tmpfs", Device::Unknown, {} };
        // The fragments below are joined into the expected texts. The error stands in the
        // parentheses just as the watch carries it.
        const QString noLease =
            QStringLiteral("no read lease (Permission denied): a program holding it open for writing cannot be seen");
        const QString compared =
            QStringLiteral("the bytes are compared again every minute and before each screenshot and report");
        const QString shownNoLease = QStringLiteral(
            "No read lease is held (Permission denied): a program holding the file open for writing cannot be seen.");
        // The blank at the end here and the one at the start of shownCompared separate the joined
        // sentences; the reasons that come first in a row have none of their own.
        const QString unseen = QStringLiteral("Changes of this file may go unseen. ");
        const QString shownCompared =
            QStringLiteral(" Its bytes are compared again every minute and before each screenshot and report.");

        QTest::newRow("a record written before") << std::optional<Watch>() << ""
                                                 << ""
                                                 << "" << QStringList {};
        // A watch left at its defaults yields the code "let-go" and no other: no lease or device
        // is mentioned for a file that was not opened.
        QTest::newRow("--verify, a file it could not open")
            << std::optional<Watch>(Watch {}) << "not watched after the check"
            << ""
            << "" << QStringList { "let-go" };
        // Nothing escaped the check while it read the file, so whileRead is empty; the file still
        // counts as unwatched because it was let go afterwards.
        QTest::newRow("--verify, its owner's file on a disk")
            << watch(false, true, disk) << "not watched after the check"
            << ""
            << "" << QStringList { "let-go" };
        // Both codes apply, "let-go" first. The interface's sentence stays empty although
        // something could not be seen, since the file is not watched after the check.
        QTest::newRow("--verify, another owner's file on a disk")
            << watch(false, false, disk) << "not watched after the check; while it was read: " + noLease << noLease
            << "" << QStringList { "let-go", "no-lease" };
        // All three conditions hold, so the codes are empty and the text names what each rests on.
        // The interface shows no sentence in this case.
        QTest::newRow("shown: its owner's file on a disk")
            << watch(true, true, disk)
            << "watched (a read lease is held; ext4 dates writes through a memory mapping; /dev/vda is backed by no "
               "file)"
            << ""
            << "" << QStringList {};
        // Lacking inotify only delays the notice of a change: the file still counts as watched and
        // the code list stays empty.
        QTest::newRow("shown without an inotify watch")
            << watch(true, true, disk, false)
            << "watched (a read lease is held; ext4 dates writes through a memory mapping; /dev/vda is backed by no "
               "file; no inotify watch: changes are seen within a second)"
            << ""
            << "" << QStringList {};
        // The reason appears in all three texts, but the promise to compare the bytes again is
        // left out of whileRead, which speaks only of the check itself.
        QTest::newRow("shown: another owner's file on a disk")
            << watch(true, false, disk) << "not watched: " + noLease + "; " + compared << noLease
            << unseen + shownNoLease + shownCompared << QStringList { "no-lease" };
        QTest::newRow("shown: its owner's file on tmpfs")
            << watch(true, true, tmpfs)
            << "not watched: tmpfs is not a file system seen to date every write through a memory mapping; " + compared
            << "tmpfs is not a file system seen to date every write through a memory mapping"
            << unseen + "Its file system, tmpfs, is not one seen to date every write through a memory mapping."
                + shownCompared
            << QStringList { "file-system" };
        // Reasons add up in a fixed order, lease before file system. The inotify remark enters the
        // English text only; it is in neither whileRead, the shown sentence nor the codes.
        QTest::newRow("shown: another owner's file on tmpfs, without an inotify watch") << watch(true, false, tmpfs,
                                                                                                 false)
                                                                                        << "not watched: " + noLease
                + "; tmpfs is not a file system seen to date every write through a memory mapping; no inotify "
                  "watch: changes are seen within a second; "
                + compared << noLease + "; tmpfs is not a file system seen to date every write through a memory mapping"
                                                                                        << unseen + shownNoLease
                + " Its file system, tmpfs, is not one seen to date every write through a memory mapping."
                + shownCompared << QStringList { "no-lease", "file-system" };
        QTest::newRow("shown: an image mounted through a loop device")
            << watch(true, true, loop)
            << "not watched: its file system lies on /dev/loop0, backed by the file /evidence/usb stick.img, which "
               "can be written beneath it unseen; "
                + compared
            << "its file system lies on /dev/loop0, backed by the file /evidence/usb stick.img, which can be "
               "written beneath it unseen"
            << unseen
                + "Its file system lies on /dev/loop0, backed by the file /evidence/usb stick.img, which can be "
                  "written beneath it unseen."
                + shownCompared
            << QStringList { "file-backed-device" };
        // A device that cannot be followed counts against the watch just as a file-backed one
        // does, under a code of its own.
        QTest::newRow("shown: a device that cannot be followed")
            << watch(true, true, unfollowed)
            << "not watched: the device beneath its file system (/dev/mapper/evidence) cannot be followed; " + compared
            << "the device beneath its file system (/dev/mapper/evidence) cannot be followed"
            << unseen + "The device beneath its file system (/dev/mapper/evidence) cannot be followed." + shownCompared
            << QStringList { "unknown-device" };
    }

    // The verdict and reason stay the same in all rows; only the watch varies, so a difference in
    // the texts comes from it.
    void wordingOfTheWatch()
    {
        QFETCH(std::optional<VerificationRecord::Watch>, watch);
        QFETCH(QString, text);
        QFETCH(QString, whileRead);
        QFETCH(QString, shown);
        QFETCH(QStringList, unwatched);

        VerificationRecord record = recordOf(TavroParser::kVerified, VerificationReason::Verified);
        record.watch = watch;
        const VerdictWording wording(record);
        QCOMPARE(wording.watchText(), text);
        QCOMPARE(wording.unseenWhileRead(), whileRead);
        // The record's JSON carries the watch with the same words, and only where it was said.
        const QJsonObject json = record.toJson();
        // A record without a watch must leave the key out entirely, so a reader can tell "not
        // said" from "not watched".
        QCOMPARE(json.contains("watch"), watch.has_value());
        if (watch)
        {
            const QJsonObject watchJson = json.value("watch").toObject();
            QCOMPARE(watchJson.value("text").toString(), text);
            // The flag and the codes must agree: watched is true exactly when the list of codes is
            // empty.
            QCOMPARE(watchJson.value("watched").toBool(), unwatched.isEmpty());
            QCOMPARE(watchJson.value("unwatched").toVariant().toStringList(), unwatched);
            // True only for a file kept after the check that lacks something: the tmpfs rows give
            // true, the owner's file on a disk gives false as nothing is lacking, and the --verify
            // rows give false as afterCheck is not set.
            QCOMPARE(watchJson.value("bytesComparedAgain").toBool(), watch->afterCheck && !unwatched.isEmpty());
        }

        // The column holds English sentences, not keys, so the English translator has to be
        // installed for this comparison.
        useLanguage("en");
        QCOMPARE(wording.shownWatch(), shown);
        useLanguage("de");
        // The English text must not follow the switch to German, just as the word and reason of a
        // verdict do not.
        QCOMPARE(wording.watchText(), text);
        // Only the opening sentence is compared in German. Rows with an empty shown text are
        // skipped, because there is no sentence to begin with.
        if (!shown.isEmpty())
            QVERIFY(
                wording.shownWatch().startsWith(QStringLiteral("Änderungen dieser Datei können unbemerkt bleiben. ")));
    }
};

// Supplies a main with a QCoreApplication and no GUI, which is enough for installing translators.
// The .moc file is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(VerdictWordingTest)
#include "tst_verdictwording.moc"
