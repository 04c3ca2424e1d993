#pragma once

#include <QDir>
#include <QObject>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace SQLite
{
    class Database;
    class Statement;
}

namespace Vestiq
{
    // Remembers across runs the last folder of a saved screenshot, of an opened video and of a
    // saved report, in the SQLite database "zelvar_media_player_settings.db" of the application
    // data folder.
    // When the database cannot be read (damaged file) the failure is logged and the default
    // folders are given; when it takes no new folder (no write access, a table of another layout)
    // the stored folders still serve. Saving then does nothing.
    class SettingsController : public QObject
    {
        Q_OBJECT

    public:
        SettingsController();
        ~SettingsController() override;

        // The stored folder, else the user's Pictures (screenshots, reports) or Movies (videos)
        // folder.
        QDir screenshotPath();
        QDir videoPath();
        QDir reportPath();

        void saveScreenshotPath(const QUrl& folder);
        void saveVideoPath(const QUrl& folder);
        void saveReportPath(const QUrl& folder);

    private:
        void setupDB();
        QString selectPath(int id);
        void insertPath(int id, const QUrl& folder);
        QDir storedOr(int id, QStandardPaths::StandardLocation defaultLocation);

        std::unique_ptr<SQLite::Database> m_database;
        std::unique_ptr<SQLite::Statement> m_selectStatement;
        std::unique_ptr<SQLite::Statement> m_insertStatement;
    };
}
