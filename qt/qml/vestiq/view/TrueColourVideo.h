#pragma once

#include <QMatrix4x4>
#include <QPointer>
#include <QQuickItem>
#include <QVideoFrame>
#include <QVideoSink>

namespace Vestiq
{
    class PlayerController;
}

// The frames of a video sink in their true colours where this Qt's video shader draws them
// wrong: the item is then active and draws them itself, fitted into its area, with the exact
// matrix for what the playing file says of its colours. Where Qt draws them right, or they are
// not 8-bit YCbCr 4:2:0, it draws nothing and the video output shows them.
class TrueColourVideo : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* playerCtrl READ playerCtrl WRITE setPlayerCtrl NOTIFY playerCtrlChanged FINAL)
    Q_PROPERTY(QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged FINAL)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)

public:
    explicit TrueColourVideo(QQuickItem* parent = nullptr);

    QObject* playerCtrl() const;
    void setPlayerCtrl(QObject* playerCtrl);
    QVideoSink* videoSink() const { return m_videoSink; }
    void setVideoSink(QVideoSink* videoSink);
    bool active() const { return m_active; }

signals:
    void playerCtrlChanged();
    void videoSinkChanged();
    void activeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*) override;

private:
    void takeFrame(const QVideoFrame& frame);
    void updateColours();

    QPointer<Vestiq::PlayerController> m_playerCtrl;
    QPointer<QVideoSink> m_videoSink;
    // The description of the frames, from the last frame that changed it.
    QVideoFrameFormat m_drawn;
    QMatrix4x4 m_yuvToRgb;
    bool m_active = false;
    // The latest frame, held only while active, and whether the node has it yet.
    QVideoFrame m_frame;
    bool m_frameChanged = false;
};
