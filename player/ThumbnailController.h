#pragma once

#include "PreviewBasis.h"

#include <videoparser/OpenVideoFile.h>

#include <QImage>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>

#include <chrono>
#include <optional>

class QThread;

namespace Vestiq
{
    class ThumbnailWorker;

    // The image provider of the timeline's hover previews. It keeps the last frame that its
    // worker decoded and publishes the URL under which QML loads it (the media time in the URL
    // changes with every frame, so an uncached image reloads), that frame's media time and the
    // size at which to show it.
    //
    // The worker and its thread are made on the first request, not with the controller: a
    // timeline that is never hovered costs no thread and no second player. The worker lets its
    // player go 3 s after the pointer left the bars or after idleRelease without requests, and
    // opens it again on the next one.
    //
    // Threads: the controller, its properties and requestImage live on the GUI thread; the
    // worker, its player and its sink on the controller's own thread. They meet only through
    // queued calls and signals, so nothing is locked.
    // Ownership: once registered with a QML engine, the engine owns the controller. The
    // controller owns its thread, which it stops and waits for (a second at most) on
    // destruction; the worker deletes itself as the thread finishes.
    class ThumbnailController : public QQuickImageProvider
    {
        Q_OBJECT
        Q_PROPERTY(QString preview READ preview NOTIFY previewChanged FINAL)
        Q_PROPERTY(qint64 previewMediaTs READ previewMediaTs NOTIFY previewMediaTsChanged FINAL)
        Q_PROPERTY(QSize previewSize READ previewSize NOTIFY previewSizeChanged FINAL)

    public:
        explicit ThumbnailController(const QString& providerId,
                                     std::chrono::milliseconds idleRelease = std::chrono::seconds(30));
        ~ThumbnailController() override;

        QString preview() const { return m_preview; }
        qint64 previewMediaTs() const { return m_previewMediaTs; }
        QSize previewSize() const { return m_previewSize; }

        // Hides the preview: no URL, no frame. The pointer has left the bars: unless another
        // request follows within 3 s, the preview player is let go with what it held.
        Q_INVOKABLE void resetSource();

        // The kept frame, whatever the id and the requested size.
        QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

        // Asks for the frame at the media time; the first request starts the worker.
        void showThumbnail(qint64 mediaTs);
        // The open file that previews come from; a preview player of another file is let go.
        void setVideoFile(const TavroParser::OpenVideoFile& file);
        // What the run that accepted the file read of it: while its basis proves the file
        // unchanged, the preview player opens it without checking its boxes again. Held for the
        // file set last only.
        void setBasis(const PreviewBasis& basis);
        QString getProviderId() const { return m_providerId; }

    signals:
        void previewChanged(QString preview);
        void previewMediaTsChanged(qint64 previewMediaTs);
        void previewSizeChanged(QSize previewSize);
        // The worker made (true) or let go of (false) its preview player.
        void previewPlayerChanged(bool exists);

    private slots:
        void updateThumbnail(QImage frame, qint64 ts);
        void setPreviewSize(const QSize& videoSize);

    private:
        void startWorker();
        void setPreview(const QString& preview);
        void setPreviewMediaTs(qint64 ts);

        QString m_preview;
        qint64 m_previewMediaTs = 0;
        QSize m_previewSize { -1, -1 };
        const QString m_providerId;
        const std::chrono::milliseconds m_idleRelease;
        TavroParser::OpenVideoFile m_videoFile;
        std::optional<PreviewBasis> m_basis;
        QImage m_image;
        ThumbnailWorker* m_worker = nullptr;
        QThread* m_thread = nullptr;
    };
}
