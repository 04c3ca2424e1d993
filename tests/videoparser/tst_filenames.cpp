// A file's name as bytes: the text a record keeps of it and the escaped form a terminal is shown,
// the latter against `ls -b` itself, run on a file of that name.
#include <ListedName.h>
#include <videoparser/FileNames.h>

#include <QTest>

class FileNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void namesAreShownWithoutLosingTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");

        const QChar lost = QChar::ReplacementCharacter;
        QTest::newRow("plain") << QByteArray("export-01.mp4") << "export-01.mp4" << true;
        QTest::newRow("letters beyond ASCII")
            << QByteArray("z\xc3\xa1znam.mp4") << QString::fromUtf8("záznam.mp4") << true;
        QTest::newRow("a space and a backslash") << QByteArray("a b\\c.mp4") << "a b\\c.mp4" << true;
        QTest::newRow("a newline and a tab") << QByteArray("a\nb\tc") << "a\nb\tc" << true;
        QTest::newRow("an escape sequence that hides what follows")
            << QByteArray("e\x1b[8m.mp4") << "e\x1b[8m.mp4" << true;
        QTest::newRow("delete") << QByteArray("d\x7f") << "d\x7f" << true;
        QTest::newRow("a control sequence introducer of eight bits") << QByteArray("c\xc2\x9b"
                                                                                   "2K")
                                                                     << QString("c") + QChar(0x9b) + "2K" << true;
        QTest::newRow("a right-to-left override") << QByteArray("r\xe2\x80\xae"
                                                                "4pm.mp4")
                                                  << QString("r") + QChar(0x202e) + "4pm.mp4" << true;
        QTest::newRow("a byte that is no UTF-8")
            << QByteArray("evil\xff.mp4") << QString("evil") + lost + ".mp4" << false;
        QTest::newRow("a sequence cut short") << QByteArray("cut\xe2\x82"
                                                            ".mp4")
                                              << QString("cut") + lost + lost + ".mp4" << false;
        QTest::newRow("an overlong slash") << QByteArray("over\xc0\xaf") << QString("over") + lost + lost << false;
        QTest::newRow("a surrogate") << QByteArray("sur\xed\xa0\x80") << QString("sur") + lost + lost + lost << false;
        QTest::newRow("past U+10FFFF") << QByteArray("big\xf4\x90\x80\x80")
                                       << QString("big") + lost + lost + lost + lost << false;
    }

    // The record's text has one U+FFFD per byte that is not UTF-8; the escaped form is what
    // `ls -b` shows under C.UTF-8, but for a turn of direction, which it shows as it is.
    void namesAreShownWithoutLosingTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);

        QCOMPARE(TavroParser::nameFromBytes(bytes), text);
        QCOMPARE(TavroParser::isUtf8(bytes), utf8);

        QString shown = listedName(bytes);
        QVERIFY(!shown.isEmpty());
        shown.replace(QChar(0x202e), "\\342\\200\\256");
        QCOMPARE(TavroParser::escapedName(bytes), shown);
        // Nothing a terminal acts on is left.
        for (const QChar character : TavroParser::escapedName(bytes))
            QVERIFY(character.isPrint() && character != QChar(0x202e));
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
