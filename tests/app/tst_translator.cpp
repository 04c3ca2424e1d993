/*
 * Checks how a translator built from a file of key=text lines answers lookups. Each test writes a
 * small file into a temporary folder, builds a translator on its path and compares what a lookup
 * returns. A key without a usable entry, or a file that is not there, must give back the key
 * itself, so the expected value equals the key in those cases. The last test goes through Qt's own
 * lookup instead of calling the translator directly.
 */
#include "Translator.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TranslatorTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Every call truncates and rewrites the same path, so only the latest content exists. The
    // local QFile closes on return, which flushes the bytes before a translator opens the path. A
    // failed open ends the whole run, since QVERIFY cannot return from a function that has a
    // result.
    QString writeFile(const QByteArray& content)
    {
        const QString path = m_folder.filePath("values-xx.txt");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        return path;
    }

private slots:
    void eachLineOfATranslationFileIsRead_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain entry") << QByteArray("help=Hilfe\n") << "help"
                                     << "Hilfe";
        QTest::newRow("no final line feed") << QByteArray("a=x\nhelp=Hilfe") << "help"
                                            << "Hilfe";
        QTest::newRow("utf-8 text") << QByteArray("help=Nápověda\n") << "help"
                                    << "Nápověda";
        // The empty part between the two signs does not count, so this still makes a key and a
        // text, while a=b below leaves three parts and no entry.
        QTest::newRow("two = in a row") << QByteArray("help==Hilfe\n") << "help"
                                        << "Hilfe";
        QTest::newRow("three parts") << QByteArray("help=a=b\n") << "help"
                                     << "help";
        QTest::newRow("empty text") << QByteArray("help=\n") << "help"
                                    << "help";
        QTest::newRow("no =") << QByteArray("help\n") << "help"
                              << "help";
        QTest::newRow("empty key") << QByteArray("=Hilfe\n") << "Hilfe"
                                   << "Hilfe";
        QTest::newRow("empty lines around") << QByteArray("\n\nhelp=Hilfe\n\n") << "help"
                                            << "Hilfe";
        QTest::newRow("blanks belong to key") << QByteArray("help = Hilfe\n") << "help"
                                              << "help";
        // Nothing is trimmed: the same line as above is found only under "help " with its blank,
        // and its text keeps the leading one.
        QTest::newRow("blanks belong to text") << QByteArray("help = Hilfe\n") << "help "
                                               << " Hilfe";
        QTest::newRow("later duplicate wins") << QByteArray("help=Eins\nhelp=Zwei\n") << "help"
                                              << "Zwei";
        // A line without a text makes no entry, so it does not erase the earlier one.
        QTest::newRow("skipped duplicate keeps") << QByteArray("help=Eins\nhelp=\n") << "help"
                                                 << "Eins";
        QTest::newRow("crlf lines") << QByteArray("help=Hilfe\r\ninformation=Info\r\n") << "help"
                                    << "Hilfe";
        // A carriage return left on the text would give "Info\r" here.
        QTest::newRow("crlf last line") << QByteArray("help=Hilfe\r\ninformation=Info\r\n") << "information"
                                        << "Info";
        QTest::newRow("missing key") << QByteArray("help=Hilfe\n") << "information"
                                     << "information";
    }

    void eachLineOfATranslationFileIsRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);

        const Vestiq::Translator translator(writeFile(content));

        // The temporary from toUtf8() lives until the call has returned, so the pointer stays
        // valid.
        QCOMPARE(translator.translate(nullptr, key.toUtf8().constData(), nullptr, -1), expected);
    }

    void contextAndCountAreIgnored()
    {
        const Vestiq::Translator translator(writeFile("help=Hilfe\n"));

        QCOMPARE(translator.translate("SomeContext", "help", "disambiguation", 3), QStringLiteral("Hilfe"));
    }

    void unreadableFileAnswersKeys()
    {
        const Vestiq::Translator translator(m_folder.filePath("missing.txt"));

        const QString answer = translator.translate(nullptr, "help", nullptr, -1);
        QCOMPARE(answer, QStringLiteral("help"));
        QVERIFY(!answer.isNull());
    }

    void installedTranslatorAnswersIdLookups()
    {
        Vestiq::Translator translator(writeFile("help=Hilfe\n"));
        QCoreApplication::installTranslator(&translator);

        // qtTrId asks the installed translators with the id as source text and no context.
        QCOMPARE(qtTrId("help"), QStringLiteral("Hilfe"));
        QCOMPARE(qtTrId("information"), QStringLiteral("information"));

        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_GUILESS_MAIN(TranslatorTest)
#include "tst_translator.moc"
