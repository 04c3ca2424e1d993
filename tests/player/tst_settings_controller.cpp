/*
 * Checks that the three folders of a settings controller (screenshots, videos, reports) survive in
 * a SQLite file and fall back to the platform's folders when it gives none. Each test starts
 * without a data folder, prepares or damages the store where it needs to, and then builds a
 * controller on it. Results are read in two ways: through the controller's getters, and for what
 * reached the disk through a second connection. An expected log message is announced before the
 * call that emits it, and the test fails if it never comes.
 */
#include <player/SettingsController.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace
{
    // Asked for at each call, as the location depends on the application's name, known only once
    // the test's main has built the application object.
    QString dataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

    QString databasePath() { return dataFolder() + "/zelvar_media_player_settings.db"; }

    QDir defaultFolder(QStandardPaths::StandardLocation location)
    {
        return QDir(QStandardPaths::writableLocation(location));
    }

    // The rows of table paths as "id:value", read beside the store.
    QStringList storedRows()
    {
        // Opens read-only, SQLiteCpp's default, so a missing file throws here instead of being
        // created; call this only once the store and its table exist.
        SQLite::Database database(databasePath().toStdString());
        SQLite::Statement query(database, "SELECT id, value FROM paths ORDER BY id");
        QStringList rows;
        while (query.executeStep())
            rows << QString::number(query.getColumn(0).getInt()) + ":"
                    + QString::fromUtf8(query.getColumn(1).getText());
        return rows;
    }
}

class SettingsControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each data row too, so the "folder" row does not meet the file that
    // the "damaged file" row left at the same path.
    void init() { QDir(dataFolder()).removeRecursively(); }

    void firstStartCreatesEmptyDatabase()
    {
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^Database created at: \".*zelvar_media_player_settings.db\"$"));
        Vestiq::SettingsController settings;

        QVERIFY(QFile::exists(databasePath()));
        QCOMPARE(storedRows(), QStringList());
        QCOMPARE(settings.screenshotPath(), defaultFolder(QStandardPaths::PicturesLocation));
        QCOMPARE(settings.videoPath(), defaultFolder(QStandardPaths::MoviesLocation));
        QCOMPARE(settings.reportPath(), defaultFolder(QStandardPaths::PicturesLocation));
    }

    void savingAgainReplacesTheOneRow()
    {
        Vestiq::SettingsController settings;

        settings.saveVideoPath(QUrl::fromLocalFile("/media/first/"));
        settings.saveVideoPath(QUrl::fromLocalFile("/media/second/"));

        QCOMPARE(storedRows(), QStringList { "1:/media/second/" });
        QCOMPARE(settings.videoPath(), QDir("/media/second/"));
        QCOMPARE(settings.screenshotPath(), defaultFolder(QStandardPaths::PicturesLocation));
    }

    void foldersAreIndependentAndPersist()
    {
        {
            // The inner scope destroys this controller before the next one is built, so what the
            // second returns must come from the database.
            Vestiq::SettingsController settings;
            settings.saveScreenshotPath(QUrl::fromLocalFile("/shots/"));
            settings.saveVideoPath(QUrl::fromLocalFile("/no/longer/there/"));
            settings.saveReportPath(QUrl::fromLocalFile("/case 12/"));
        }
        Vestiq::SettingsController settings;

        // The outer parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(storedRows(), (QStringList { "0:/shots/", "1:/no/longer/there/", "2:/case 12/" }));
        QCOMPARE(settings.screenshotPath(), QDir("/shots/"));
        QCOMPARE(settings.videoPath(), QDir("/no/longer/there/"));
        QCOMPARE(settings.reportPath(), QDir("/case 12/"));
    }

    void emptyValueMeansNotSet()
    {
        Vestiq::SettingsController settings;
        // The default open mode is read-only, hence the flag. The table is there because the
        // controller above created it.
        SQLite::Database(databasePath().toStdString(), SQLite::OPEN_READWRITE).exec("INSERT INTO paths VALUES(1, '')");

        QCOMPARE(settings.videoPath(), defaultFolder(QStandardPaths::MoviesLocation));
    }

    void unusableDatabaseFallsBackToDefaults_data()
    {
        QTest::addColumn<QByteArray>("damage");

        QTest::newRow("damaged file") << QByteArray("file");
        QTest::newRow("folder in place of the file") << QByteArray("folder");
    }

    void unusableDatabaseFallsBackToDefaults()
    {
        QFETCH(QByteArray, damage);
        QVERIFY(QDir().mkpath(dataFolder()));
        if (damage == "folder")
        {
            QVERIFY(QDir().mkpath(databasePath()));
        }
        else
        {
            QFile file(databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Bytes without SQLite's header are rejected as no database; an empty file would be
            // accepted as a new one.
            file.write(QByteArray(4096, 'x'));
        }

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Settings database unusable, the default folders serve"));
        Vestiq::SettingsController settings;

        QCOMPARE(settings.screenshotPath(), defaultFolder(QStandardPaths::PicturesLocation));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings database unusable, folder 1 not saved"));
        settings.saveVideoPath(QUrl::fromLocalFile("/media/"));
        // The refused folder is not held in memory either: the getter still gives the default, not
        // /media/.
        QCOMPARE(settings.videoPath(), defaultFolder(QStandardPaths::MoviesLocation));
    }

    // A database that takes no new folder (here a table of another layout) still gives the
    // folders it holds, and keeps them.
    void storedFoldersOutliveAFailingUpdate()
    {
        // SQLite creates a missing file but not its folder, which init() removed.
        QVERIFY(QDir().mkpath(dataFolder()));
        {
            SQLite::Database database(databasePath().toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            // Here id is no key, so nothing in the table itself rules out a second row with id 1.
            database.exec("CREATE TABLE paths (id INTEGER, value TEXT)");
            database.exec("INSERT INTO paths VALUES(0, '/shots/'), (1, '/videos/')");
        }

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings database takes no folders"));
        Vestiq::SettingsController settings;

        QCOMPARE(settings.screenshotPath(), QDir("/shots/"));
        QCOMPARE(settings.videoPath(), QDir("/videos/"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings database unusable, folder 1 not saved"));
        settings.saveVideoPath(QUrl::fromLocalFile("/media/"));
        QCOMPARE(settings.videoPath(), QDir("/videos/"));
        QCOMPARE(storedRows(), (QStringList { "0:/shots/", "1:/videos/" }));
    }
};

QTEST_GUILESS_MAIN(SettingsControllerTest)
#include "tst_settings_controller.moc"
