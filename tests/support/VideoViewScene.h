#pragma once

// The video view's picture as the player page stacks it, Qt's video output and the player's own
// drawing above it (see qt/qml/vestiq/view/VideoView.qml), in a window of its own, fed by a player
// facade. It needs a real renderer (QT_QPA_PLATFORM=xcb) and the vestiq QML module.

#include <player/PlayerController.h>

#include <QAudioOutput>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QVideoSink>

class VideoViewScene
{
public:
    // A small fixture opens, to its first frame, in about a second; on a machine with no idle
    // core, opening one has taken over 20 s.
    static constexpr int kMediaTimeoutMs = 60000;

    explicit VideoViewScene(QSize size)
    {
        m_view.setColor(Qt::black);
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(size);
    }

    ~VideoViewScene() { m_controller.setOutputs(nullptr, nullptr); }

    // Shows the window with a first view; false when it cannot.
    bool show()
    {
        if (!newView())
            return false;
        m_view.show();
        return QTest::qWaitForWindowExposed(&m_view);
    }

    // A new page's view, as each file gets one, with nothing of the last one's drawing: Qt 6.4's
    // video shader keeps the matrix of the first picture it drew.
    bool newView()
    {
        m_controller.setOutputs(nullptr, nullptr);
        m_view.setSource(QUrl());
        m_view.releaseResources();
        m_view.setInitialProperties({ { "playerCtrl", QVariant::fromValue(&m_controller) } });
        m_view.setSource(QUrl(QStringLiteral("data:text/plain,") + QString::fromUtf8(kScene)));
        m_scene = m_view.rootObject();
        m_video = m_scene ? m_scene->property("video").value<QQuickItem*>() : nullptr;
        m_videoOutput = m_scene ? m_scene->property("videoOutput").value<QObject*>() : nullptr;
        return m_video && m_videoOutput;
    }

    // Opens the file through the facade and hands a new view's outputs over once it has loaded, as
    // the player page does; waits for its first frame and its colours.
    bool open(const QString& path)
    {
        m_controller.changeSource(QUrl::fromLocalFile(path));
        if (!QTest::qWaitFor([this] { return m_controller.sourceStatus() == Vestiq::SourceStatusClass::Valid; },
                             kMediaTimeoutMs)
            || !newView())
            return false;
        m_controller.setOutputs(m_videoOutput, &m_audio);
        return QTest::qWaitFor([this] { return m_controller.deviceInfoReady() && sink()->videoFrame().isValid(); },
                               kMediaTimeoutMs);
    }

    Vestiq::PlayerController& controller() { return m_controller; }
    QQuickView& view() { return m_view; }
    QVideoSink* sink() const { return m_videoOutput->property("videoSink").value<QVideoSink*>(); }
    // Whether the player draws the frames itself.
    bool active() const { return m_video->property("active").toBool(); }

    // The window's picture once a new frame, or the last change, has been drawn.
    QImage drawn()
    {
        // The drawing takes frames through a queued connection and draws them on the next frame.
        QCoreApplication::processEvents();
        QTest::qWait(100);
        return m_view.grabWindow().convertToFormat(QImage::Format_RGB32);
    }

    // The picture magnified about a point, as the zoom overlay transforms it.
    QImage zoomed(QPointF about, double zoom)
    {
        m_scene->setProperty("zoomAbout", about);
        m_scene->setProperty("zoom", zoom);
        const QImage picture = drawn();
        m_scene->setProperty("zoom", 1);
        return picture;
    }

private:
    static constexpr char kScene[] = R"(
        import QtQuick
        import QtMultimedia
        import vestiq
        Item {
            id: scene
            required property QtObject playerCtrl
            property real zoom: 1
            property point zoomAbout
            property alias videoOutput: output
            property alias video: video
            Item {
                anchors.fill: parent
                transform: Scale {
                    origin.x: scene.zoomAbout.x
                    origin.y: scene.zoomAbout.y
                    xScale: scene.zoom
                    yScale: scene.zoom
                }
                VideoOutput {
                    id: output
                    anchors.fill: parent
                    fillMode: VideoOutput.PreserveAspectFit
                    visible: !video.active
                }
                TrueColourVideo {
                    id: video
                    anchors.fill: parent
                    videoSink: output.videoSink
                    fileColours: scene.playerCtrl.fileColours
                }
            }
        })";

    Vestiq::PlayerController m_controller;
    QAudioOutput m_audio;
    QQuickView m_view;
    QQuickItem* m_scene = nullptr;
    QQuickItem* m_video = nullptr;
    QObject* m_videoOutput = nullptr;
};
