/*
 * Checks the player's language files, read from the Qt resources as "key=text" lines, against the
 * English file and against the sources that use the keys. The English entries are loaded once
 * before the tests, and the tests on keys and texts measure the other files or the sources by
 * them. Two key groups carry the arithmetic: a fixed number of older keys and the listed added
 * ones, whose sum is the size of a full file. The last checks run the other way, from the
 * interface's sources back to the keys, so that a text without a key and an added key without a
 * use both fail.
 */
#include "Translator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace
{
    // The ":/" prefix means Qt's resource system: the tests read the files as they were built into
    // the program, not those in the source tree.
    const QString kTranslations = QStringLiteral(":/translations");
    // The keys of the texts that the project added: to the dialogs of the player's own mends, to the
    // details of the verdict, its report and the information that the signature does not cover, the
    // names that a screen reader speaks for the player page's controls, the PDF report's words,
    // why the media back end cannot play an export that has a verdict, why a file cannot be opened,
    // and what a verdict says of how its file is watched.
    const QStringList kAddedKeys {
        "screenshot_file_exists",
        "screenshot_replace_question",
        "replace_button",
        "cancel_button",
        "screenshot_not_saved_title",
        "save_button",
        "details_button",
        "verification_details",
        "verdict_title",
        "verdict_reason",
        "reason_verified",
        "reason_signature_mismatch",
        "reason_foreign_issuer",
        "reason_certificate_unreadable",
        "reason_device_id_mismatch",
        "reason_unsigned_data",
        "reason_file_changed",
        "signature_section",
        "signed_bytes",
        "not_signed_parts",
        "unsigned_device_box",
        "unsigned_rest_of_meta",
        "unsigned_after_meta",
        "nothing_unsigned",
        "signed_digest",
        "signer_section",
        "serial_number",
        "certificate_common_name",
        "fingerprint_sha256",
        "certificate_validity",
        "recording_within_validity",
        "yes_text",
        "no_text",
        "issuer_section",
        "name_title",
        "file_section",
        "file_size",
        "sha256_title",
        "checked_at",
        "save_report_button",
        "report_not_saved_title",
        "files_exist_title",
        "replace_them_question",
        "mac_not_signed",
        "play_button_name",
        "pause_button_name",
        "previous_fragment_button_name",
        "next_fragment_button_name",
        "sound_button_name",
        "screenshot_button_name",
        "full_screen_button_name",
        "exit_full_screen_button_name",
        "video_picture_name",
        "timeline_name",
        "close_button_name",
        "parent_folder_button_name",
        "report_title",
        "page_of",
        "recording_local_time",
        "byte_count",
        "none_text",
        "not_checked",
        "check_detail",
        "unread_bytes",
        "camera_name",
        "signature_algorithm",
        "digest_mode_title",
        "digest_single_read",
        "digest_to_end",
        "zeroed_bytes",
        "rewritten_sizes",
        "rewritten_size_text",
        "signature_matches",
        "subject_title",
        "issuer_name_title",
        "authority_key_id_title",
        "builtin_issuer_verified_title",
        "key_identifier_title",
        "recording_section",
        "time_zone_title",
        "player_section",
        "player_version",
        "unplayable_no_video_track",
        "unplayable_undecodable_video",
        "unplayable_back_end_failed",
        "unplayable_back_end_still_busy",
        "unsupported_cannot_open",
        "watch_title",
        "watch_changes_unseen",
        "watch_bytes_compared_again",
        "watch_lease_title",
        "watch_inotify_title",
        "watch_file_system_title",
        "watch_dates_mapped_writes_title",
        "watch_every_change_seen",
        "watch_gap_no_lease",
        "watch_gap_file_system",
        "watch_gap_file_backed_device",
        "watch_gap_unknown_device",
        "watch_device_title",
        "watch_backing_file_title",
    };
    // How many English keys are not in kAddedKeys. With the 101 listed there a full file has 42 +
    // 101 = 143 keys. A new key that goes into kAddedKeys moves the sum by itself; this number
    // changes only when a key outside that list comes or goes.
    constexpr int kPartsKeys = 42;

    // One line of a language file. An empty text is a valid state: the key is listed but not
    // translated.
    struct Entry
    {
        QString key;
        QString text;
    };

    // Splits at the first "=" only, so "a=b=c" gives the key "a" and the text "b=c". Order and
    // duplicates are kept, which lets the tests find a key listed twice.
    QList<Entry> readEntries(const QByteArray& content)
    {
        QList<Entry> entries;
        for (const QByteArray& line : content.split('\n'))
        {
            // The final line feed leaves an empty last piece after the split; it is no entry.
            if (line.isEmpty())
                continue;
            // Without a "=" the separator is -1: the key comes out empty and the whole line
            // becomes the text, which the check for unknown keys then refuses.
            const qsizetype separator = line.indexOf('=');
            entries.append({ QString::fromUtf8(line.left(separator)), QString::fromUtf8(line.mid(separator + 1)) });
        }
        return entries;
    }

    // A file that cannot be opened gives empty content, the same as an empty file. The callers
    // notice it by a count of entries or by the missing final line feed.
    QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
}

class TranslationFilesTest : public QObject
{
    Q_OBJECT

private:
    // The entries of values-en.txt in file order, filled by initTestCase and only read afterwards.
    QList<Entry> m_english;

private slots:
    // Qt Test runs this first and skips the tests if it fails, so they can rely on a complete
    // m_english. An unreadable English file gives 0 entries instead of 143 and stops here.
    void initTestCase()
    {
        m_english = readEntries(readFile(kTranslations + "/values-en.txt"));
        QCOMPARE(m_english.size(), kPartsKeys + kAddedKeys.size());
    }

    // The comparison is exact and in name order, where "." sorts before "_": values-en.txt
    // precedes values-en_CA.txt. A new language needs its place here, a row in the data below and
    // a higher count in filesWithEveryKeyHoldTheAddedKeys.
    void resourcesHoldTheLanguageFiles()
    {
        const QStringList expected { "values-ar.txt",     "values-az.txt",    "values-bg.txt",    "values-ca.txt",
                                     "values-cs.txt",     "values-da.txt",    "values-de.txt",    "values-el.txt",
                                     "values-en.txt",     "values-en_CA.txt", "values-en_US.txt", "values-es.txt",
                                     "values-es_419.txt", "values-et_EE.txt", "values-fa.txt",    "values-fi.txt",
                                     "values-fr.txt",     "values-hr.txt",    "values-hu.txt",    "values-is.txt",
                                     "values-it.txt",     "values-ka_GE.txt", "values-kk.txt",    "values-localize.txt",
                                     "values-lt.txt",     "values-lv_LV.txt", "values-mk_MK.txt", "values-nb.txt",
                                     "values-nl.txt",     "values-pl.txt",    "values-pt_PT.txt", "values-ro.txt",
                                     "values-ru.txt",     "values-ru_UA.txt", "values-sk.txt",    "values-sl_SI.txt",
                                     "values-sr.txt",     "values-sv.txt",    "values-tr.txt",    "values-uk.txt",
                                     "values-vi.txt" };

        QCOMPARE(QDir(kTranslations).entryList(QDir::Files, QDir::Name), expected);
    }

    // Gives each language the number of keys its file lists and how many of them have a text.
    void everyLanguageFileHoldsTheKeysItLists_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("listedKeys");
        QTest::addColumn<int>("texts");

        // The cast is needed because a row's value must have exactly the type of its column, int,
        // while size() returns qsizetype.
        const int added = int(kAddedKeys.size());
        const int all = kPartsKeys + added;
        for (const char* language :
             { "ar",    "bg", "ca", "cs", "da",    "de",       "el",    "en",    "es", "et_EE", "fi",
               "fr",    "hr", "hu", "is", "it",    "localize", "lv_LV", "mk_MK", "nb", "nl",    "pl",
               "pt_PT", "ro", "ru", "sk", "sl_SI", "sr",       "sv",    "tr",    "uk", "vi" })
        {
            // These files are complete: 143 keys, each with a text.
            QTest::newRow(language) << language << all << all;
        }
        // The added keys stand as the file has the top bar's own texts: listed without text where
        // those are, translated where those are.
        QTest::newRow("az") << "az" << 22 + added << 0;
        // All 143 keys are listed, none with a text.
        QTest::newRow("en_CA") << "en_CA" << all << 0;
        QTest::newRow("en_US") << "en_US" << all << 0;
        QTest::newRow("es_419") << "es_419" << all << 0;
        QTest::newRow("ru_UA") << "ru_UA" << all << 1;
        QTest::newRow("ka_GE") << "ka_GE" << all << 8;
        // 22 + 101 = 123 of the 143 keys have a text, so 20 are listed without one.
        QTest::newRow("fa") << "fa" << all << 22 + added;
        QTest::newRow("lt") << "lt" << all << 23 + added;
        QTest::newRow("kk") << "kk" << all << 28 + added;
    }

    void everyLanguageFileHoldsTheKeysItLists()
    {
        QFETCH(QString, language);
        QFETCH(int, listedKeys);
        QFETCH(int, texts);
        const QString path = kTranslations + "/values-" + language + ".txt";
        const QByteArray content = readFile(path);

        // The byte checks come before the parsing, since readEntries would take a byte-order mark
        // into the first key and a carriage return into the end of a text.
        QVERIFY2(!content.startsWith("\xEF\xBB\xBF"), "byte-order mark");
        QVERIFY2(content.endsWith('\n'), "no final line feed");
        QVERIFY2(!content.contains('\r'), "carriage return");

        const QList<Entry> entries = readEntries(content);
        QSet<QString> keys;
        int withText = 0;
        // Built from the same path, so that each text is compared as this test reads it and as the
        // translator returns it.
        const Vestiq::Translator translator(path);
        for (const Entry& entry : entries)
        {
            // The English file defines which keys exist; a misspelt key in another language is
            // reported by name here.
            const bool known = std::any_of(m_english.cbegin(), m_english.cend(),
                                           [&entry](const Entry& english) { return english.key == entry.key; });
            QVERIFY2(known, qPrintable("unknown key " + entry.key));
            QVERIFY2(!keys.contains(entry.key), qPrintable("duplicate key " + entry.key));
            keys.insert(entry.key);
            // A key without a text counts as listed only and is not put to the translator.
            if (!entry.text.isEmpty())
            {
                ++withText;
                QVERIFY2(entry.text.trimmed() == entry.text, qPrintable("blanks around the text of " + entry.key));
                // A text the translator would drop (one holding "=") shows the key instead.
                QCOMPARE(translator.translate(nullptr, entry.key.toUtf8().constData(), nullptr, -1), entry.text);
            }
        }
        // As each key is known and none repeats, a count of 143 proves that the file has exactly
        // the English keys.
        QCOMPARE(entries.size(), listedKeys);
        QCOMPARE(withText, texts);
    }

    // A file that lists every key of the player's interface lists the added ones too.
    void filesWithEveryKeyHoldTheAddedKeys()
    {
        // The older keys are what remains of the English ones without the added ones. If an added
        // key were misspelt in the English file, its total would still be 143, but 43 keys would
        // remain here instead of 42.
        QSet<QString> partsKeys;
        for (const Entry& entry : m_english)
        {
            if (!kAddedKeys.contains(entry.key))
                partsKeys.insert(entry.key);
        }
        QCOMPARE(partsKeys.size(), kPartsKeys);

        int filesWithEveryKey = 0;
        for (const QString& name : QDir(kTranslations).entryList(QDir::Files))
        {
            QSet<QString> keys;
            for (const Entry& entry : readEntries(readFile(kTranslations + "/" + name)))
                keys.insert(entry.key);
            // Only keys are compared, so a file that lists them all without texts, as en_CA does,
            // is held to the rule too.
            if (!keys.contains(partsKeys))
                continue;
            ++filesWithEveryKey;
            for (const QString& key : kAddedKeys)
                QVERIFY2(keys.contains(key), qPrintable(name + " lacks " + key));
        }
        // All of the 41 files but az, whose 123 keys cannot include the 42 older ones and the 101
        // added ones. The count also keeps the loop from passing because it skipped the files.
        QCOMPARE(filesWithEveryKey, 40);
    }

    // Every text that the interface's sources show goes through a key of the English file.
    void interfaceTextsHaveEnglishKeys()
    {
        QSet<QString> english;
        for (const Entry& entry : m_english)
            english.insert(entry.key);
        // QML looks its texts up with qsTrId; the C++ that words verdicts and writes the report in
        // the interface's language, with qtTrId.
        static const QRegularExpression kKeyed(QStringLiteral("q[st]TrId\\(\"([^\"]*)\"\\)"));
        // The bracket directly after qsTr keeps qsTrId from matching. Plain tr counts only with a
        // quoted text after it, and the word boundary leaves out names that merely end in "tr".
        static const QRegularExpression kUnkeyed(QStringLiteral("\\bqsTr\\(|\\bqsTranslate\\(|\\btr\\(\""));

        QSet<QString> used;
        for (const char* folder : { ZELVAR_QML_SOURCE_DIR, ZELVAR_WORDING_SOURCE_DIR, ZELVAR_PLAYER_SOURCE_DIR })
        {
            QDirIterator sources(QString::fromUtf8(folder), { "*.qml", "*.js", "*.cpp", "*.h" }, QDir::Files,
                                 QDirIterator::Subdirectories);
            while (sources.hasNext())
            {
                const QString path = sources.next();
                const QString source = QString::fromUtf8(readFile(path));
                QVERIFY2(!source.contains(kUnkeyed), qPrintable(path + " shows a text without a key"));
                // The capture is the key between the quotes: qsTrId("yes_text") gives yes_text.
                // Only a call whose sole argument is a literal is seen, so each added key must
                // stand in that form at least once.
                for (const QRegularExpressionMatch& match : kKeyed.globalMatch(source))
                {
                    QVERIFY2(english.contains(match.captured(1)),
                             qPrintable(path + ": no English text for " + match.captured(1)));
                    used.insert(match.captured(1));
                }
            }
        }
        // The opposite direction, for the added keys only: one that stayed in the list after its
        // last use went is reported. The older keys are not checked for use.
        for (const QString& key : kAddedKeys)
            QVERIFY2(used.contains(key), qPrintable("no text uses " + key));
    }

    // In this file a key is its own text, as in "yes_text=yes_text". The size is compared first,
    // because the loop alone would pass on an empty file.
    void localizeFileMapsKeysToThemselves()
    {
        const QList<Entry> entries = readEntries(readFile(kTranslations + "/values-localize.txt"));

        QCOMPARE(entries.size(), m_english.size());
        for (const Entry& entry : entries)
            QCOMPARE(entry.text, entry.key);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file has to be included because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
