#include "ThumbnailController.h"

#include "PropertyWrites.h"
#include "ThreadShutdown.h"
#include "ThumbnailWorker.h"

#include <QThread>

#include <algorithm>

namespace Vestiq
{
    namespace
    {
        // The box that previews are fitted into; narrow videos still get this height and at
        // least this width.
        constexpr QSize kPreviewBox { 120, 80 };
        // How long closing a file or the player may wait for a decode under way.
        constexpr std::chrono::milliseconds kShutdownTimeout { 3000 };
    }

    ThumbnailController::ThumbnailController(const QString& providerId, std::chrono::milliseconds idleRelease)
        : QQuickImageProvider(QQuickImageProvider::Image), providerId(providerId), idleRelease(idleRelease)
    {
    }

    // The worker stops its player on its own thread and then ends the thread; the worker
    // deletes itself as the thread finishes.
    ThumbnailController::~ThumbnailController()
    {
        if (!thread)
            return;
        QMetaObject::invokeMethod(worker, "shutdown", Qt::QueuedConnection);
        finishThread(thread, kShutdownTimeout);
    }

    void ThumbnailController::startWorker()
    {
        worker = new ThumbnailWorker(idleRelease);
        thread = new QThread;
        thread->setObjectName(QStringLiteral("thumbnails"));
        // Not started yet, the worker is still this thread's to call.
        worker->setSource(source);
        worker->moveToThread(thread);
        connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        connect(worker, &ThumbnailWorker::thumbnailReady, this, &ThumbnailController::updateThumbnail,
                Qt::QueuedConnection);
        connect(worker, &ThumbnailWorker::videoSizeChanged, this, &ThumbnailController::setPreviewSize,
                Qt::QueuedConnection);
        connect(worker, &ThumbnailWorker::playerChanged, this, &ThumbnailController::previewPlayerChanged,
                Qt::QueuedConnection);
        thread->start(QThread::InheritPriority);
    }

    void ThumbnailController::resetSource()
    {
        setPreview({});
        image = QImage();
    }

    QImage ThumbnailController::requestImage(const QString&, QSize*, const QSize&) { return image; }

    void ThumbnailController::showThumbnail(qint64 mediaTs)
    {
        if (!worker)
            startWorker();
        QMetaObject::invokeMethod(worker, "generateThumbnail", Qt::QueuedConnection, Q_ARG(qint64, mediaTs));
    }

    void ThumbnailController::setVideoSourcePath(const QUrl& newSource)
    {
        source = newSource;
        if (worker)
            QMetaObject::invokeMethod(worker, "setSource", Qt::QueuedConnection, Q_ARG(QUrl, source));
    }

    void ThumbnailController::updateThumbnail(QImage frame, qint64 ts)
    {
        image = frame;
        setPreviewMediaTs(ts);
        setPreview(QStringLiteral("image://%1/thumbnail-%2").arg(providerId).arg(m_previewMediaTs));
    }

    void ThumbnailController::setPreviewSize(const QSize& videoSize)
    {
        const QSize size(std::max(kPreviewBox.height(), videoSize.scaled(kPreviewBox, Qt::KeepAspectRatio).width()),
                         kPreviewBox.height());
        assignChanged(this, m_previewSize, size, &ThumbnailController::previewSizeChanged);
    }

    void ThumbnailController::setPreview(const QString& preview)
    {
        assignChanged(this, m_preview, preview, &ThumbnailController::previewChanged);
    }

    void ThumbnailController::setPreviewMediaTs(qint64 ts)
    {
        assignChanged(this, m_previewMediaTs, ts, &ThumbnailController::previewMediaTsChanged);
    }
}
