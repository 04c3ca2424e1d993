#include "SavedFiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Vestiq
{
    namespace
    {
        QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

        // Makes something under a new name of its own beside `path`, hidden and short, so that a
        // path of the longest name a file system takes has room for it: `make` gives 0 or why not
        // (an errno). Returns the name, or none with the reason.
        template <typename Make>
        std::optional<QString> makeBeside(const QString& path, QLatin1String purpose, Make make, QString& reason)
        {
            const QString folder = QFileInfo(path).path();
            for (int attempt = 0; attempt < 16; ++attempt)
            {
                const QString name = folder + QStringLiteral("/.zelvar-") + purpose + QLatin1Char('-')
                    + QString::number(QRandomGenerator::global()->generate(), 36);
                const int error = make(QFile::encodeName(name));
                if (error == 0)
                    return name;
                if (error != EEXIST)
                {
                    reason = systemReason(error);
                    return std::nullopt;
                }
            }
            reason = systemReason(EEXIST);
            return std::nullopt;
        }

        // A file about to be replaced, kept under a name of its own beside it until every file
        // of the write has taken its path. No kept name: nothing stood at the path.
        struct KeptFile
        {
            QString path;
            QString kept;
        };

        // What stands at the path is kept as it is, a symbolic link as the link: a hard link keeps
        // the very file (its owner and permissions too) at no cost; a file system without hard
        // links (FAT) gets a copy.
        std::optional<KeptFile> keep(const QString& path, QString& reason)
        {
            const QByteArray entry = QFile::encodeName(path);
            struct stat standing = {};
            if (::lstat(entry.constData(), &standing) != 0)
                return KeptFile { path, {} };
            const QLatin1String purpose("kept");
            std::optional<QString> kept = makeBeside(
                path, purpose,
                [&entry](const QByteArray& name) {
                    return ::linkat(AT_FDCWD, entry.constData(), AT_FDCWD, name.constData(), 0) == 0 ? 0 : errno;
                },
                reason);
            if (!kept && S_ISREG(standing.st_mode))
                kept = makeBeside(
                    path, purpose,
                    [&path](const QByteArray& name) { return QFile::copy(path, QFile::decodeName(name)) ? 0 : EIO; },
                    reason);
            if (!kept)
                return std::nullopt;
            return KeptFile { path, *kept };
        }

        // The path as it was before the write: the kept file back, or no file.
        void putBack(KeptFile& file)
        {
            const QByteArray path = QFile::encodeName(file.path);
            const bool restored = file.kept.isEmpty()
                ? ::unlink(path.constData()) == 0
                : std::rename(QFile::encodeName(file.kept).constData(), path.constData()) == 0;
            if (!restored)
                qWarning() << "Failed to put back" << file.path << std::strerror(errno);
            file.kept.clear();
        }

        // Bytes written whole beside their path under a name of their own, which take the path by
        // a rename of the path's own entry: a symbolic link there is replaced, never followed to a
        // file the user did not name. A file that stood there lends the new one its permissions.
        class PendingFile
        {
        public:
            explicit PendingFile(QString path) : m_path(std::move(path)) {}
            PendingFile(const PendingFile&) = delete;
            PendingFile& operator=(const PendingFile&) = delete;
            // Bytes that never took the path go.
            ~PendingFile()
            {
                if (!m_written.isEmpty())
                    ::unlink(QFile::encodeName(m_written).constData());
            }

            const QString& path() const { return m_path; }

            // Why the bytes could not be written; empty once they are on the disk.
            QString write(const QByteArray& bytes)
            {
                const QByteArray path = QFile::encodeName(m_path);
                struct stat standing = {};
                const bool replaces = ::lstat(path.constData(), &standing) == 0;
                if (replaces && S_ISDIR(standing.st_mode))
                    return systemReason(EISDIR);
                // A file that the user may not write is not replaced either.
                const bool replacesFile = replaces && S_ISREG(standing.st_mode);
                if (replacesFile && ::access(path.constData(), W_OK) != 0)
                    return systemReason(errno);
                int descriptor = -1;
                QString reason;
                const std::optional<QString> written = makeBeside(
                    m_path, QLatin1String("saving"),
                    [&descriptor, replacesFile](const QByteArray& name) {
                        // Nobody else may read it before it has the permissions of the file it
                        // replaces; a new file has the user's own (the umask's).
                        descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                            replacesFile ? 0600 : 0666);
                        return descriptor >= 0 ? 0 : errno;
                    },
                    reason);
                if (!written)
                    return reason;
                m_written = *written;
                const int error =
                    writeAll(descriptor, bytes, replacesFile ? std::optional(standing.st_mode & 07777) : std::nullopt);
                const bool closed = ::close(descriptor) == 0;
                if (error != 0 || !closed)
                    return systemReason(error != 0 ? error : errno);
                return {};
            }

            // The path takes the bytes written; why not, empty once it has.
            QString commit()
            {
                if (std::rename(QFile::encodeName(m_written).constData(), QFile::encodeName(m_path).constData()) != 0)
                    return systemReason(errno);
                m_written.clear();
                return {};
            }

        private:
            // A write that fills the disk stores part of its bytes and reports no reason: the write
            // after a short one brings the system's own error. Gives 0 or an errno.
            static int writeAll(int descriptor, const QByteArray& bytes, std::optional<mode_t> permissions)
            {
                if (permissions && ::fchmod(descriptor, *permissions) != 0)
                    return errno;
                for (qsizetype done = 0; done < bytes.size();)
                {
                    const ssize_t count =
                        ::write(descriptor, bytes.constData() + done, std::size_t(bytes.size() - done));
                    if (count > 0)
                        done += count;
                    else if (count == 0)
                        return EIO;
                    else if (errno != EINTR)
                        return errno;
                }
                // On the disk before it takes the path: a crash must not leave an empty file there.
                return ::fsync(descriptor) == 0 || errno == EINVAL ? 0 : errno;
            }

            const QString m_path;
            // Where the bytes wait for the path: empty before they are written and once it has them.
            QString m_written;
        };
    }

    QUrl typedFile(const QString& text, const QUrl& folder)
    {
        if (text.trimmed().isEmpty())
            return {};
        QString path = text;
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = QDir::homePath() + path.mid(1);
        else if (QDir::isRelativePath(path))
        {
            if (!folder.isLocalFile())
                return {};
            path = QDir(folder.toLocalFile()).filePath(path);
        }
        return QUrl::fromLocalFile(QDir::cleanPath(path));
    }

    QUrl savedFile(const QString& typed, const QUrl& folder, const QStringList& kept, const QString& suffix)
    {
        const QUrl file = typedFile(typed, folder);
        if (file.isEmpty() || QFileInfo(file.toLocalFile()).isDir())
            return file;
        const auto keptSuffix = [&kept](const QString& path) {
            return kept.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
        };
        const QString path = file.toLocalFile();
        if (!keptSuffix(path))
            return suffix.isEmpty() ? file : QUrl::fromLocalFile(path + QLatin1Char('.') + suffix);
        // Typing over the proposed name, which is selected without its suffix, leaves that
        // suffix after the one typed: "case42.jpg.png" is "case42.jpg".
        const QString typedPart = path.left(path.size() - QFileInfo(path).suffix().size() - 1);
        return keptSuffix(typedPart) ? QUrl::fromLocalFile(typedPart) : file;
    }

    QString saveFolder(const QDir& remembered)
    {
        if (remembered.exists())
            return remembered.path();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (QDir().mkpath(pictures))
            return pictures;
        qWarning() << "Failed to make the Pictures folder" << pictures;
        return QDir::homePath();
    }

    std::optional<WriteFailure> writeWhole(const QList<std::pair<QString, QByteArray>>& files)
    {
        std::vector<std::unique_ptr<PendingFile>> written;
        for (const auto& [path, bytes] : files)
        {
            PendingFile& file = *written.emplace_back(std::make_unique<PendingFile>(path));
            if (const QString reason = file.write(bytes); !reason.isEmpty())
                return WriteFailure { path, reason };
        }
        // Each path takes its file by a rename of its own: a rename that fails (a disk gone, an
        // I/O error) puts back what the earlier ones replaced.
        std::vector<KeptFile> kept;
        const auto dropKept = qScopeGuard([&kept] {
            for (const KeptFile& file : kept)
                if (!file.kept.isEmpty())
                    QFile::remove(file.kept);
        });
        // The last rename has none after it that could fail.
        for (std::size_t i = 0; i + 1 < written.size(); ++i)
        {
            QString reason;
            std::optional<KeptFile> keeping = keep(written[i]->path(), reason);
            if (!keeping)
                return WriteFailure { written[i]->path(), reason };
            kept.push_back(std::move(*keeping));
        }
        for (std::size_t i = 0; i < written.size(); ++i)
            if (const QString reason = written[i]->commit(); !reason.isEmpty())
            {
                for (std::size_t j = 0; j < i; ++j)
                    putBack(kept[j]);
                return WriteFailure { written[i]->path(), reason };
            }
        return std::nullopt;
    }
}
