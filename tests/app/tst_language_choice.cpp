/*
 * Checks the path from a language tag to a translation file. A tag such as de-CH goes through
 * uiLanguageTag and languageCode, and translationFilePath looks for a file with the prefix and the
 * resulting code. If none fits, it falls back to English, and without an English file to an empty
 * path. The table uses the translations built into the resources, while the cases about letter
 * case and missing files make their own in a temporary folder.
 */
#include "Language.h"
#include "TranslatorFactory.h"
#include "platform/PreferredLanguages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{
    const QString kTranslations = QStringLiteral(":/translations");
    const QString kPrefix = QStringLiteral("values-");
}

class LanguageChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void fileForPreferredLanguage_data()
    {
        QTest::addColumn<QString>("preferredLanguage");
        QTest::addColumn<QString>("expectedFile");

        QTest::newRow("own file among region files") << "de-CH"
                                                     << "values-de.txt";
        QTest::newRow("english region") << "en-GB"
                                        << "values-en.txt";
        QTest::newRow("english with region files") << "en-US"
                                                   << "values-en.txt";
        QTest::newRow("spanish with region files") << "es-419"
                                                   << "values-es.txt";
        QTest::newRow("russian with region files") << "ru-UA"
                                                   << "values-ru.txt";
        // A file for another region of the language goes before the English one: pt-BR gets
        // values-pt_PT.txt.
        QTest::newRow("only region files") << "pt-BR"
                                           << "values-pt_PT.txt";
        QTest::newRow("region-only estonian") << "et"
                                              << "values-et_EE.txt";
        QTest::newRow("script and region, no file") << "zh-Hans-CN"
                                                    << "values-en.txt";
        QTest::newRow("no file") << "ja-JP"
                                 << "values-en.txt";
        // The choice goes by name, not by content: a file without texts still keeps English from
        // being taken.
        QTest::newRow("file without texts") << "az"
                                            << "values-az.txt";
        // The code lo fits the start of localize, so a file whose name merely begins with a code
        // is taken for that language.
        QTest::newRow("code that begins another") << "lo"
                                                  << "values-localize.txt";
        QTest::newRow("POSIX C locale") << "C"
                                        << "values-en.txt";
        QTest::newRow("POSIX locale") << "POSIX"
                                      << "values-en.txt";
        QTest::newRow("no locale") << ""
                                   << "values-en.txt";
    }

    void fileForPreferredLanguage()
    {
        QFETCH(QString, preferredLanguage);
        QFETCH(QString, expectedFile);

        const QString language = Vestiq::Utils::languageCode(Vestiq::Platform::uiLanguageTag(preferredLanguage));

        QCOMPARE(Vestiq::Utils::translationFilePath(kTranslations, kPrefix, language),
                 kTranslations + "/" + expectedFile);
    }

    void emptyCodeTakesTheFirstFileOfTheResources()
    {
        // Every name contains "values-"; the resource compiler stores values-ru_UA.txt first.
        QCOMPARE(Vestiq::Utils::translationFilePath(kTranslations, kPrefix, QString()),
                 kTranslations + "/values-ru_UA.txt");
    }

    void fileNamesCompareWithoutCase()
    {
        QTemporaryDir folder;
        // The files stay empty, as their names are all that matters. The last one ends in de but
        // lacks the prefix, so it must not be taken.
        for (const char* name : { "values-EN.txt", "values-De_AT.txt", "other-de.txt" })
        {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        QCOMPARE(Vestiq::Utils::translationFilePath(folder.path(), kPrefix, "de"), folder.filePath("values-De_AT.txt"));
        // No name fits fr, so the English fallback applies, and it too ignores case.
        QCOMPARE(Vestiq::Utils::translationFilePath(folder.path(), kPrefix, "fr"), folder.filePath("values-EN.txt"));
    }

    void noFileFitsGivesNoTranslator()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath("values-de.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));

        QVERIFY(Vestiq::Utils::translationFilePath(folder.path(), kPrefix, "fr").isEmpty());
        // The test runs in English, and there is no English file.
        QVERIFY(!Vestiq::Utils::createTranslator(folder.path(), kPrefix));
    }

    void startupTranslatorAnswersInEnglish()
    {
        const auto translator = Vestiq::Utils::createTranslator(kTranslations, kPrefix);

        QVERIFY(translator);
        // The text is looked up by its key alone: the context is null, and -1 means that there is
        // no plural count.
        QCOMPARE(translator->translate(nullptr, "zelvar_media_player", nullptr, -1),
                 QStringLiteral("Zelvar Media Player"));
    }

    // Run once per locale environment (see CMakeLists.txt); the plain run is English.
    void systemLanguageFollowsLocale()
    {
        // A run under another locale passes the code it expects in this variable; without the
        // variable the test expects English.
        const QString expected = qEnvironmentVariable("ZELVAR_EXPECTED_LANGUAGE", QStringLiteral("en"));

        QCOMPARE(Vestiq::Utils::systemLanguage(), expected);
    }
};

QTEST_GUILESS_MAIN(LanguageChoiceTest)
#include "tst_language_choice.moc"
