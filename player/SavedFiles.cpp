#include "SavedFiles.h"

#include <QDebug>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>
#include <vector>

namespace Vestiq
{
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
        for (const auto& file : written)
            if (!file->commit())
                return WriteFailure { file->fileName(), file->errorString() };
        return std::nullopt;
    }
}
