// A file's name as bytes: the text a record keeps of it and the escaped form a terminal is shown,
// the latter against `ls -b` itself, run on a file of that name.
#include <ListedName.h>
#include <videoparser/FileNames.h>

#include <QFile>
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

    void localFileUrlsKeepTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("path");

        QTest::newRow("a name that is not UTF-8") << QByteArray("/exports/bad\xff.mp4");
        QTest::newRow("letters beyond ASCII") << QByteArray("/exports/z\xc3\xa1znam.mp4");
        QTest::newRow("what a URL reads as its own: a per cent, a query, a fragment, a blank")
            << QByteArray("/cases/50%25 off?#1.mp4");
        QTest::newRow("what a path may hold as it is") << QByteArray("/cases/a:b@c!$&'()*+,;=[d].mp4");
        QTest::newRow("a relative path stays relative") << QByteArray("exports/bad\xff.mp4");
        QTest::newRow("a colon where a drive letter would stand") << QByteArray("c:clip.mp4");
    }

    // A path given as bytes comes back from its URL, also from the URL's text, as a drop or QML
    // hands it on; a name in UTF-8 gets the URL Qt gives its text.
    void localFileUrlsKeepTheirBytes()
    {
        QFETCH(QByteArray, path);

        const QUrl url = TavroParser::localFileUrl(path);
        QVERIFY(url.isLocalFile());
        QCOMPARE(TavroParser::localFileBytes(url), path);
        QCOMPARE(TavroParser::localFileBytes(QUrl(url.toString())), path);
        QCOMPARE(TavroParser::localFileBytes(QUrl::fromEncoded(url.toEncoded())), path);
        if (TavroParser::isUtf8(path) && path.startsWith('/'))
            QCOMPARE(url, QUrl::fromLocalFile(QString::fromUtf8(path)));
    }

    void urlsNameTheirLocalFiles_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QByteArray>("path");

        QTest::newRow("a URL of text names the text's UTF-8")
            << QUrl::fromLocalFile(QString::fromUtf8("/exports/z\u00e1znam.mp4"))
            << QByteArray("/exports/z\xc3\xa1znam.mp4");
        QTest::newRow("a host, as Qt reads it")
            << QUrl("file://server/exports/a.mp4") << QByteArray("//server/exports/a.mp4");
        QTest::newRow("a web address names no local file") << QUrl("https://example.com/a.mp4") << QByteArray();
        QTest::newRow("nor does a resource") << QUrl("qrc:/exports/a.mp4") << QByteArray();
        QTest::newRow("nor an empty URL") << QUrl() << QByteArray();
    }

    void urlsNameTheirLocalFiles()
    {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, path);

        QCOMPARE(TavroParser::localFileBytes(url), path);
        QCOMPARE(TavroParser::localFileBytes(url), QFile::encodeName(url.toLocalFile()));
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "tst_filenames.moc"
