// Files saved together: a report's PDF and JSON take their paths both or neither. The rename of a
// file whose name holds "fault-rename" fails (the read-fault shim, preloaded).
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
};

QTEST_GUILESS_MAIN(SavedFilesTest)
#include "tst_savedfiles.moc"
