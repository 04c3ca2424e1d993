/*
 * Keeps three folder paths as rows of one SQLite table and falls back on a standard location when
 * a row yields nothing. The constructor opens the database and prepares one statement for reading
 * and one for writing, which later calls reuse. Getters go through storedOr to selectPath, setters
 * straight to insertPath. SQLite exceptions end here as log lines, and a null statement tells
 * later calls that its preparation failed.
 */
#include "SettingsController.h"

#include <QDebug>
#include <QStandardPaths>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace Vestiq
{
    namespace
    {
        // These numbers are the row keys in the stored table: renumbering them would make folders
        // saved by earlier runs come back for the wrong purpose.
        constexpr int kScreenshotFolderId = 0;
        constexpr int kVideoFolderId = 1;
        constexpr int kReportFolderId = 2;

        // Resets a prepared statement on every way out, so that a failed step leaves it reusable.
        class StatementReset
        {
        public:
            explicit StatementReset(SQLite::Statement& statement) : m_statement(statement) {}
            // tryReset returns an error code where reset would throw, and an exception leaving a
            // destructor would end the program.
            ~StatementReset() { m_statement.tryReset(); }
            StatementReset(const StatementReset&) = delete;
            StatementReset& operator=(const StatementReset&) = delete;

        private:
            SQLite::Statement& m_statement;
        };
    }

    SettingsController::SettingsController() { setupDB(); }

    // Defined here because the header only forward-declares the SQLite classes, and unique_ptr
    // needs them complete to delete them. The members go in reverse order, so the statements are
    // finalized before their database closes.
    SettingsController::~SettingsController() = default;

    QDir SettingsController::screenshotPath()
    {
        return storedOr(kScreenshotFolderId, QStandardPaths::PicturesLocation);
    }

    QDir SettingsController::videoPath() { return storedOr(kVideoFolderId, QStandardPaths::MoviesLocation); }

    QDir SettingsController::reportPath() { return storedOr(kReportFolderId, QStandardPaths::PicturesLocation); }

    void SettingsController::saveScreenshotPath(const QUrl& folder) { insertPath(kScreenshotFolderId, folder); }

    void SettingsController::saveVideoPath(const QUrl& folder) { insertPath(kVideoFolderId, folder); }

    void SettingsController::saveReportPath(const QUrl& folder) { insertPath(kReportFolderId, folder); }

    void SettingsController::setupDB()
    {
        // SQLite creates a missing database file but not a missing folder.
        const QDir dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        if (!dataFolder.exists())
            dataFolder.mkpath(QStringLiteral("."));
        const QByteArray path = dataFolder.filePath(QStringLiteral("zelvar_media_player_settings.db")).toLocal8Bit();

        try
        {
            // Built in locals, so that a failure at any step leaves both members null rather than
            // a database without its read statement.
            auto database =
                std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            qDebug() << "Database created at:" << path;
            database->exec("CREATE TABLE IF NOT EXISTS paths (id INTEGER, value TEXT, PRIMARY KEY (id))");
            auto select = std::make_unique<SQLite::Statement>(*database, "SELECT value FROM paths WHERE id=?");
            m_database = std::move(database);
            m_selectStatement = std::move(select);
        }
        catch (const std::exception& error)
        {
            qWarning() << "Settings database unusable, the default folders serve:" << path << error.what();
            return;
        }

        // A table that no longer takes the update (a damaged or foreign schema) still gives the
        // folders it holds.
        try
        {
            // ON CONFLICT relies on id being the primary key: saving id 1 twice leaves one row,
            // holding the second path.
            m_insertStatement = std::make_unique<SQLite::Statement>(
                *m_database, "INSERT INTO paths VALUES(?, ?) ON CONFLICT(id) DO UPDATE SET value = excluded.value");
        }
        catch (const std::exception& error)
        {
            qWarning() << "Settings database takes no folders, the stored ones still serve:" << path << error.what();
        }
    }

    QString SettingsController::selectPath(int id)
    {
        if (!m_selectStatement)
            return {};
        // The reset runs after the returned QString has copied the column's text, which SQLite
        // keeps valid only until then.
        const StatementReset reset(*m_selectStatement);
        try
        {
            m_selectStatement->bind(1, id);
            if (m_selectStatement->executeStep())
                return QString::fromUtf8(m_selectStatement->getColumn(0).getText());
        }
        catch (const std::exception& error)
        {
            qWarning() << "Cannot read folder" << id << "from the settings database:" << error.what();
        }
        return {};
    }

    void SettingsController::insertPath(int id, const QUrl& folder)
    {
        if (!m_insertStatement)
        {
            qWarning() << "Settings database unusable, folder" << id << "not saved";
            return;
        }
        const StatementReset reset(*m_insertStatement);
        try
        {
            m_insertStatement->bind(1, id);
            m_insertStatement->bind(2, folder.toLocalFile().toLocal8Bit().toStdString());
            m_insertStatement->exec();
        }
        catch (const std::exception& error)
        {
            qWarning() << "Cannot save folder" << id << "to the settings database:" << error.what();
        }
    }

    QDir SettingsController::storedOr(int id, QStandardPaths::StandardLocation defaultLocation)
    {
        const QString stored = selectPath(id);
        // No row, a failed read and a stored empty path all arrive as an empty string, and so give
        // the default.
        return QDir(stored.isEmpty() ? QStandardPaths::writableLocation(defaultLocation) : stored);
    }
}
