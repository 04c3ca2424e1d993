#include "Translator.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

namespace
{
    const QString kTranslations = QStringLiteral(":/translations");

    struct Entry
    {
        QString key;
        QString text;
    };

    QList<Entry> readEntries(const QByteArray& content)
    {
        QList<Entry> entries;
        for (const QByteArray& line : content.split('\n'))
        {
            if (line.isEmpty())
                continue;
            const qsizetype separator = line.indexOf('=');
            entries.append({ QString::fromUtf8(line.left(separator)), QString::fromUtf8(line.mid(separator + 1)) });
        }
        return entries;
    }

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
    QList<Entry> m_english;

private slots:
    void initTestCase()
    {
        m_english = readEntries(readFile(kTranslations + "/values-en.txt"));
        QCOMPARE(m_english.size(), 42);
    }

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

    void fileContents_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("listedKeys");
        QTest::addColumn<int>("texts");

        for (const char* language :
             { "ar",    "bg", "ca", "cs", "da",    "de",       "el",    "en",    "es", "et_EE", "fi",
               "fr",    "hr", "hu", "is", "it",    "localize", "lv_LV", "mk_MK", "nb", "nl",    "pl",
               "pt_PT", "ro", "ru", "sk", "sl_SI", "sr",       "sv",    "tr",    "uk", "vi" })
        {
            QTest::newRow(language) << language << 42 << 42;
        }
        QTest::newRow("az") << "az" << 22 << 0;
        QTest::newRow("en_CA") << "en_CA" << 42 << 0;
        QTest::newRow("en_US") << "en_US" << 42 << 0;
        QTest::newRow("es_419") << "es_419" << 42 << 0;
        QTest::newRow("ru_UA") << "ru_UA" << 42 << 1;
        QTest::newRow("ka_GE") << "ka_GE" << 42 << 8;
        QTest::newRow("fa") << "fa" << 42 << 22;
        QTest::newRow("lt") << "lt" << 42 << 23;
        QTest::newRow("kk") << "kk" << 42 << 28;
    }

    void fileContents()
    {
        QFETCH(QString, language);
        QFETCH(int, listedKeys);
        QFETCH(int, texts);
        const QString path = kTranslations + "/values-" + language + ".txt";
        const QByteArray content = readFile(path);

        QVERIFY2(!content.startsWith("\xEF\xBB\xBF"), "byte-order mark");
        QVERIFY2(content.endsWith('\n'), "no final line feed");
        QVERIFY2(!content.contains('\r'), "carriage return");

        const QList<Entry> entries = readEntries(content);
        QSet<QString> keys;
        int withText = 0;
        const Vestiq::Translator translator(path);
        for (const Entry& entry : entries)
        {
            const bool known = std::any_of(m_english.cbegin(), m_english.cend(),
                                           [&entry](const Entry& english) { return english.key == entry.key; });
            QVERIFY2(known, qPrintable("unknown key " + entry.key));
            QVERIFY2(!keys.contains(entry.key), qPrintable("duplicate key " + entry.key));
            keys.insert(entry.key);
            if (!entry.text.isEmpty())
            {
                ++withText;
                QVERIFY2(entry.text.trimmed() == entry.text, qPrintable("blanks around the text of " + entry.key));
                // A text the translator would drop (one holding "=") shows the key instead.
                QCOMPARE(translator.translate(nullptr, entry.key.toUtf8().constData(), nullptr, -1), entry.text);
            }
        }
        QCOMPARE(entries.size(), listedKeys);
        QCOMPARE(withText, texts);
    }

    void localizeFileMapsKeysToThemselves()
    {
        const QList<Entry> entries = readEntries(readFile(kTranslations + "/values-localize.txt"));

        QCOMPARE(entries.size(), m_english.size());
        for (const Entry& entry : entries)
            QCOMPARE(entry.text, entry.key);
    }
};

QTEST_GUILESS_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
