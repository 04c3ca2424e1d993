// Files saved together: a report's PDF and JSON take their paths both or neither. The rename of a
// file whose name holds "fault-rename" fails (the read-fault shim, preloaded). And the file that a
// name typed into a save dialog names.
#include <player/SavedFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class SavedFilesTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void aPairIsSavedWholeOrNotAtAll_data()
    {
        QTest::addColumn<bool>("oldPair");
        QTest::addColumn<bool>("secondFails");

        QTest::newRow("over an old pair") << true << false;
        QTest::newRow("over an old pair, the second rename failing: the old pair stays") << true << true;
        QTest::newRow("a new pair") << false << false;
        QTest::newRow("a new pair, the second rename failing: no file") << false << true;
    }

    void aPairIsSavedWholeOrNotAtAll()
    {
        QFETCH(bool, oldPair);
        QFETCH(bool, secondFails);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath("report.pdf");
        const QString json = folder.filePath(secondFails ? "report.fault-rename.json" : "report.json");
        if (oldPair)
        {
            put(pdf, "old pdf");
            put(json, "old json");
        }
        const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

        const std::optional<Vestiq::WriteFailure> failure =
            Vestiq::writeWhole({ { pdf, "new pdf" }, { json, "new json" } });

        QCOMPARE(failure.has_value(), secondFails);
        const bool saved = !secondFails;
        QCOMPARE(contents(pdf), saved ? "new pdf" : oldPair ? "old pdf" : "(none)");
        QCOMPARE(contents(json), saved ? "new json" : oldPair ? "old json" : "(none)");
        if (failure)
            QCOMPARE(failure->path, json);
        // No temporary or kept file stays beside them.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 saved ? QStringList({ QFileInfo(json).fileName(), "report.pdf" }) : before);
    }

    // A name typed into the screenshot's or the report's save dialog is a path, read as the open
    // dialog reads one, never as a URL; its name keeps a suffix of the formats offered and gains
    // the chosen filter's otherwise. "{folder}" stands for the folder shown, "{home}" for the
    // home folder.
    void aTypedNameNamesTheSavedFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("saved");

        const QStringList pictures { "png", "jpg", "jpeg" };
        const QStringList report { "pdf" };
        QTest::newRow("screenshot: a bare name gains the filter's suffix") << "case42" << pictures << "png"
                                                                           << "{folder}/case42.png";
        QTest::newRow("screenshot: the JPEG filter's") << "case42" << pictures << "jpg"
                                                       << "{folder}/case42.jpg";
        QTest::newRow("screenshot: a typed .jpg is kept") << "case42.jpg" << pictures << "png"
                                                          << "{folder}/case42.jpg";
        QTest::newRow("screenshot: a typed .jpeg is kept") << "case42.jpeg" << pictures << "png"
                                                           << "{folder}/case42.jpeg";
        QTest::newRow("screenshot: a typed .png under the JPEG filter is kept") << "case42.png" << pictures << "jpg"
                                                                                << "{folder}/case42.png";
        QTest::newRow("screenshot: a .jpg typed over the proposal's name, its .png left after it")
            << "case42.jpg.png" << pictures << "png"
            << "{folder}/case42.jpg";
        QTest::newRow("screenshot: a .jpeg typed over the proposal's name") << "case42.jpeg.png" << pictures << "jpg"
                                                                            << "{folder}/case42.jpeg";
        QTest::newRow("screenshot: a suffix of no format before the proposal's stays in the name")
            << "case42.v2.png" << pictures << "png"
            << "{folder}/case42.v2.png";
        QTest::newRow("screenshot: a suffix in capitals is kept") << "CASE42.PNG" << pictures << "png"
                                                                  << "{folder}/CASE42.PNG";
        QTest::newRow("screenshot: a suffix of no format offered is part of the name")
            << "case42.bmp" << pictures << "png"
            << "{folder}/case42.bmp.png";
        QTest::newRow("screenshot: a home path") << "~/x/case42" << pictures << "png"
                                                 << "{home}/x/case42.png";
        QTest::newRow("screenshot: an absolute path") << "/srv/shots/case42" << pictures << "jpg"
                                                      << "/srv/shots/case42.jpg";
        QTest::newRow("screenshot: a path within the folder, cleaned") << "x/../y/./case42" << pictures << "png"
                                                                       << "{folder}/y/case42.png";
        QTest::newRow("screenshot: percent signs and # are the name's own") << "a%20b#c %2F" << pictures << "png"
                                                                            << "{folder}/a%20b#c %2F.png";
        QTest::newRow("screenshot: the name of a folder is the folder") << "sub" << pictures << "png"
                                                                        << "{folder}/sub";
        QTest::newRow("screenshot: nothing typed") << "  " << pictures << "png"
                                                   << "";
        QTest::newRow("report: a bare name gains .pdf") << "case42" << report << "pdf"
                                                        << "{folder}/case42.pdf";
        QTest::newRow("report: a typed .pdf is kept") << "case42.PDF" << report << "pdf"
                                                      << "{folder}/case42.PDF";
        QTest::newRow("report: a picture's suffix is part of the name") << "case42.jpg" << report << "pdf"
                                                                        << "{folder}/case42.jpg.pdf";
        QTest::newRow("report: a home path") << "~/x/case42" << report << "pdf"
                                             << "{home}/x/case42.pdf";
        QTest::newRow("report: an absolute path") << "/srv/reports/case42.pdf" << report << "pdf"
                                                  << "/srv/reports/case42.pdf";
        QTest::newRow("report: percent signs and # are the name's own") << "a%20b#c" << report << "pdf"
                                                                        << "{folder}/a%20b#c.pdf";
    }

    void aTypedNameNamesTheSavedFile()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, kept);
        QFETCH(QString, suffix);
        QFETCH(QString, saved);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        // Given as the dialog gives its folder: a URL, with the trailing slash of a folder.
        const QUrl shown = QUrl::fromLocalFile(folder.path() + '/');

        const QUrl file = Vestiq::savedFile(typed, shown, kept, suffix);

        saved.replace("{folder}", folder.path()).replace("{home}", QDir::homePath());
        QCOMPARE(file.toLocalFile(), saved);
        QCOMPARE(file.isEmpty(), saved.isEmpty());
        if (!saved.isEmpty())
            QCOMPARE(QUrl(file.toString()).toLocalFile(), saved);
    }
};

QTEST_GUILESS_MAIN(SavedFilesTest)
#include "tst_savedfiles.moc"
