#include "ThumbnailController.h"

#include "ThreadShutdown.h"
#include "ThumbnailWorker.h"
#include <properties/PropertyWrites.h>

#include <QThread>

#include <platform/ThreadSignalStack.h>

#include <algorithm>

namespace Vestiq
{
    namespace
    {
        // The box that previews are fitted into; narrow videos still get this height and at
        // least this width.
        constexpr QSize kPreviewBox { 120, 80 };
        // Frames are kept large enough for the box on a screen of two device pixels per pixel.
        constexpr QSize kPreviewImageBox = kPreviewBox * 2;
        // How long closing a file or the player may wait for the worker: a decode under way, and
        // the preview player let go, which waits for its pipeline at most
        // MediaPlayerRelease::kStopDeadline.
        constexpr std::chrono::milliseconds kShutdownTimeout { 1000 };
    }

    ThumbnailController::ThumbnailController(const QString& providerId, std::chrono::milliseconds idleRelease)
        : QQuickImageProvider(QQuickImageProvider::Image), m_providerId(providerId), m_idleRelease(idleRelease)
    {
    }

    // The worker stops its player on its own thread and then ends the thread; the worker
    // deletes itself as the thread finishes.
    ThumbnailController::~ThumbnailController()
    {
        if (!m_thread)
            return;
        // A box check of a huge file under way stops at its next box instead of holding the wait.
        m_worker->announceChange();
        QMetaObject::invokeMethod(m_worker, "shutdown", Qt::QueuedConnection);
        finishThread(m_thread, kShutdownTimeout);
    }

    void ThumbnailController::startWorker()
    {
        m_worker = new ThumbnailWorker(m_idleRelease, kPreviewImageBox);
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("thumbnails"));
        // Not started yet, the worker is still this thread's to call.
        m_worker->announceChange();
        m_worker->setVideoFile(m_videoFile);
        if (m_basis)
            m_worker->setBasis(*m_basis);
        m_worker->moveToThread(m_thread);
        connect(m_thread, &QThread::started, m_thread, &Platform::useSignalStack, Qt::DirectConnection);
        connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        connect(m_worker, &ThumbnailWorker::thumbnailReady, this, &ThumbnailController::updateThumbnail,
                Qt::QueuedConnection);
        connect(m_worker, &ThumbnailWorker::videoSizeChanged, this, &ThumbnailController::setPreviewSize,
                Qt::QueuedConnection);
        connect(m_worker, &ThumbnailWorker::playerChanged, this, &ThumbnailController::previewPlayerChanged,
                Qt::QueuedConnection);
        m_thread->start(QThread::InheritPriority);
    }

    void ThumbnailController::resetSource()
    {
        setPreview({});
        m_image = QImage();
        if (m_worker)
            QMetaObject::invokeMethod(m_worker, "previewsLeft", Qt::QueuedConnection);
    }

    QImage ThumbnailController::requestImage(const QString&, QSize*, const QSize&) { return m_image; }

    void ThumbnailController::showThumbnail(qint64 mediaTs)
    {
        if (!m_worker)
            startWorker();
        QMetaObject::invokeMethod(m_worker, "generateThumbnail", Qt::QueuedConnection, Q_ARG(qint64, mediaTs));
    }

    void ThumbnailController::setVideoFile(const TavroParser::OpenVideoFile& file)
    {
        if (file != m_videoFile)
            m_basis.reset();
        m_videoFile = file;
        if (!m_worker)
            return;
        m_worker->announceChange();
        QMetaObject::invokeMethod(m_worker, "setVideoFile", Qt::QueuedConnection,
                                  Q_ARG(TavroParser::OpenVideoFile, m_videoFile));
    }

    void ThumbnailController::setBasis(const PreviewBasis& basis)
    {
        if (basis.file != m_videoFile)
            return;
        m_basis = basis;
        if (m_worker)
            QMetaObject::invokeMethod(
                m_worker, [worker = m_worker, basis] { worker->setBasis(basis); }, Qt::QueuedConnection);
    }

    void ThumbnailController::updateThumbnail(QImage frame, qint64 ts)
    {
        m_image = frame;
        setPreviewMediaTs(ts);
        setPreview(QStringLiteral("image://%1/thumbnail-%2").arg(m_providerId).arg(m_previewMediaTs));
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
