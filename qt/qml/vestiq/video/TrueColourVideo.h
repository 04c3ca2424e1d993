#pragma once

#include <player/VideoColours.h>

#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>

namespace Vestiq
{
    // The frames of a video sink in their true colours where the Qt library loaded draws them
    // wrong: the item is then active and draws them itself, fitted into its area, with the exact
    // matrix for what the playing file says of its colours. Where Qt draws them right, or they are
    // not YCbCr in a layout the player reads (see yuvLayout), it draws nothing and the video
    // output shows them.
    //
    // Threads: lives on the GUI thread; the sink's frames reach it queued, and its node is drawn
    // on the render thread.
    class TrueColourVideo : public QQuickItem
    {
        Q_OBJECT
        QML_ELEMENT
        Q_PROPERTY(QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged FINAL)
        // Reset (undefined) with no playing file.
        Q_PROPERTY(Vestiq::FileColours fileColours READ fileColours WRITE setFileColours RESET resetFileColours NOTIFY
                       fileColoursChanged FINAL)
        Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)

    public:
        explicit TrueColourVideo(QQuickItem* parent = nullptr);

        QVideoSink* videoSink() const { return m_videoSink; }
        void setVideoSink(QVideoSink* videoSink);
        FileColours fileColours() const { return m_fileColours; }
        void setFileColours(const FileColours& fileColours);
        void resetFileColours() { setFileColours({}); }
        bool active() const { return m_active; }

    signals:
        void videoSinkChanged();
        void fileColoursChanged();
        void activeChanged();

    protected:
        QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

    private:
        void takeFrame(const QVideoFrame& frame);
        void updateColours();

        QPointer<QVideoSink> m_videoSink;
        FileColours m_fileColours;
        // The description of the frames, from the last frame that changed it.
        QVideoFrameFormat m_drawn;
        QMatrix4x4 m_yuvToRgb;
        bool m_active = false;
        // The latest frame, held only while active, and whether the node has it yet.
        QVideoFrame m_frame;
        bool m_frameChanged = false;
    };
}
