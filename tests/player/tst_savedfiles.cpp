// Files saved together: a report's PDF and JSON take their paths both or neither, a link among
// them replaced and never followed. The rename of a file whose name holds "fault-rename" fails (the
// read-fault shim, preloaded). And the file that a name typed into a save dialog names.
#include <player/SavedFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class SavedFilesTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    // Every entry of a folder, hidden ones and links that lead nowhere too.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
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

    void aLinkIsReplacedNeverFollowed_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("lastFails");

        QTest::newRow("a screenshot over a link to a text file elsewhere") << QStringList { "shot.png" } << false;
        QTest::newRow("a report over links to two files elsewhere")
            << QStringList { "report.pdf", "report.json" } << false;
        QTest::newRow("a report over two links, the second rename failing: both links stay")
            << QStringList { "report.pdf", "report.fault-rename.json" } << true;
    }

    // A name that is a symbolic link is replaced as a file there is: the file it leads to, which
    // the user did not name (and whose folder the save dialog did not show), stays as it was, as
    // does a link that leads nowhere.
    void aLinkIsReplacedNeverFollowed()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, lastFails);

        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        QVERIFY(folder.isValid() && elsewhere.isValid());
        // First, so that a rename failing after it puts it back.
        QVERIFY(QFile::link(elsewhere.filePath("gone/nowhere.png"), folder.filePath("nowhere.png")));
        QList<std::pair<QString, QByteArray>> files { { folder.filePath("nowhere.png"), "new nowhere" } };
        for (const QString& name : names)
        {
            const QString target = elsewhere.filePath(name + ".txt");
            put(target, "a note the user keeps");
            QVERIFY(QFile::link(target, folder.filePath(name)));
            files.append({ folder.filePath(name), "new " + name.toUtf8() });
        }

        const std::optional<Vestiq::WriteFailure> failure = Vestiq::writeWhole(files);

        QCOMPARE(failure.has_value(), lastFails);
        for (const QString& name : names)
        {
            const QFileInfo saved(folder.filePath(name));
            QCOMPARE(saved.isSymLink(), lastFails);
            QCOMPARE(contents(saved.filePath()), lastFails ? "a note the user keeps" : "new " + name.toUtf8());
            QCOMPARE(contents(elsewhere.filePath(name + ".txt")), "a note the user keeps");
        }
        QCOMPARE(QFileInfo(folder.filePath("nowhere.png")).isSymLink(), lastFails);
        QCOMPARE(contents(folder.filePath("nowhere.png")), lastFails ? "(none)" : "new nowhere");
        QVERIFY(!QFileInfo::exists(elsewhere.filePath("gone")));
        // Nothing of the write stays beside them.
        QCOMPARE(entries(folder.path()).size(), names.size() + 1);
        QCOMPARE(entries(elsewhere.path()).size(), names.size());
    }

    // What the save puts at a path: a file of the longest name the file system takes, a picture
    // that replaces one with the permissions it had, and one that is new with the user's own.
    void aSavedFileTakesItsPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("standingPermissions");
        QTest::addColumn<int>("permissions");

        const int umaskPermissions = 0666 & ~[] {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            return int(mask);
        }();
        QTest::newRow("a new file") << "shot.png" << -1 << umaskPermissions;
        QTest::newRow("over a file only its owner reads") << "shot.png" << 0600 << 0600;
        QTest::newRow("over a file its group reads") << "shot.png" << 0640 << 0640;
        QTest::newRow("a name of 255 bytes, new") << QString(251, QLatin1Char('x')) + ".png" << -1 << umaskPermissions;
        QTest::newRow("a name of 255 bytes, over a file") << QString(251, QLatin1Char('x')) + ".png" << 0644 << 0644;
    }

    void aSavedFileTakesItsPath()
    {
        QFETCH(QString, name);
        QFETCH(int, standingPermissions);
        QFETCH(int, permissions);

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(name);
        if (standingPermissions >= 0)
        {
            put(path, "old picture");
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(standingPermissions)) == 0);
        }
        // Written with a second file, which keeps what stood at the first path until both are
        // written.
        const std::optional<Vestiq::WriteFailure> failure =
            Vestiq::writeWhole({ { path, "new picture" }, { folder.filePath("b.json"), "{}" } });

        QVERIFY2(!failure, failure ? qPrintable(failure->reason) : "");
        QCOMPARE(contents(path), "new picture");
        struct stat written
        {
        };
        QVERIFY(::stat(QFile::encodeName(path).constData(), &written) == 0);
        QCOMPARE(int(written.st_mode & 07777), permissions);
        QCOMPARE(entries(folder.path()).size(), 2);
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
