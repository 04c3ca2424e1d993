#pragma once

#include "VideoColours.h"

#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QVideoSink>

namespace Vestiq
{
    class PlayerController;

    // The correction of the colours that Qt's video shader draws for the frames of a sink: what
    // the frames say of themselves against what the playing file says of its colours.
    class VideoColourCorrection : public QObject
    {
        Q_OBJECT
        Q_PROPERTY(QObject* playerCtrl READ playerCtrl WRITE setPlayerCtrl NOTIFY playerCtrlChanged FINAL)
        Q_PROPERTY(QVideoSink* videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged FINAL)
        Q_PROPERTY(QMatrix4x4 correction READ correction NOTIFY correctionChanged FINAL)
        Q_PROPERTY(bool active READ active NOTIFY activeChanged FINAL)

    public:
        using QObject::QObject;

        QObject* playerCtrl() const;
        void setPlayerCtrl(QObject* playerCtrl);
        QVideoSink* videoSink() const { return m_videoSink; }
        void setVideoSink(QVideoSink* videoSink);
        QMatrix4x4 correction() const { return m_correction; }
        bool active() const { return m_active; }

    signals:
        void playerCtrlChanged();
        void videoSinkChanged();
        void correctionChanged();
        void activeChanged();

    private:
        void takeFrame(const QVideoFrame& frame);
        void update();

        QPointer<PlayerController> m_playerCtrl;
        QPointer<QVideoSink> m_videoSink;
        QVideoFrameFormat m_drawn;
        QMatrix4x4 m_correction;
        bool m_active = false;
    };
}
