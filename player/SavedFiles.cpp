#include "SavedFiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace Vestiq
{
    namespace
    {
        // A file about to be replaced, kept under a name of its own beside it until every file
        // of the write has taken its path. No kept name: nothing stood at the path.
        struct KeptFile
        {
            QString path;
            QString kept;
        };

        // A hard link keeps the very file (its owner and permissions too) at no cost; a file
        // system without links (FAT) gets a copy.
        std::optional<KeptFile> keep(const QString& path, QString& reason)
        {
            // The path a save commits to: a link's target.
            const QString target = QFileInfo(path).canonicalFilePath();
            if (target.isEmpty())
                return KeptFile { path, {} };
            for (int attempt = 0; attempt < 16; ++attempt)
            {
                const QString kept =
                    target + QStringLiteral(".kept-") + QString::number(QRandomGenerator::global()->generate(), 36);
                if (::link(QFile::encodeName(target).constData(), QFile::encodeName(kept).constData()) == 0)
                    return KeptFile { target, kept };
                if (errno == EEXIST)
                    continue;
                reason = QString::fromLocal8Bit(std::strerror(errno));
                if (QFile::copy(target, kept))
                    return KeptFile { target, kept };
                return std::nullopt;
            }
            reason = QString::fromLocal8Bit(std::strerror(EEXIST));
            return std::nullopt;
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

    // A write that fills the disk stores part of its bytes and reports no reason, and a buffered
    // file loses the reason of a failed flush: so the bytes go out unbuffered until done, and the
    // write after a short one brings the system's own error.
    std::optional<WriteFailure> writeWhole(const QList<std::pair<QString, QByteArray>>& files)
    {
        std::vector<std::unique_ptr<QSaveFile>> written;
        for (const auto& [path, bytes] : files)
        {
            auto& file = *written.emplace_back(std::make_unique<QSaveFile>(path));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                return WriteFailure { path, file.errorString() };
            for (qint64 done = 0; done < bytes.size();)
            {
                const qint64 count = file.write(bytes.constData() + done, bytes.size() - done);
                if (count <= 0)
                    return WriteFailure { path, file.errorString() };
                done += count;
            }
        }
        // Each path takes its file by a rename of its own: a rename that fails (a disk gone, an
        // I/O error) puts back the files that the earlier ones replaced.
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
            std::optional<KeptFile> keeping = keep(written[i]->fileName(), reason);
            if (!keeping)
                return WriteFailure { written[i]->fileName(), reason };
            kept.push_back(std::move(*keeping));
        }
        for (std::size_t i = 0; i < written.size(); ++i)
            if (!written[i]->commit())
            {
                for (std::size_t j = 0; j < i; ++j)
                    putBack(kept[j]);
                return WriteFailure { written[i]->fileName(), written[i]->errorString() };
            }
        return std::nullopt;
    }
}
