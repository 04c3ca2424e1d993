// The video output in its true colours where Qt's video shader draws them wrong: the output is
// drawn into a layer that keeps values beyond 0..1 (an 8-bit layer would clamp them) and shown
// through the correcting matrix. Where Qt draws them right, the output shows itself.
import QtQuick
import QtMultimedia
import vestiq

ShaderEffect {
    id: trueColourVideo

    required property VideoOutput videoOutput
    required property QtObject playerCtrl
    readonly property matrix4x4 correction: colours.correction
    // The layer holds the picture at its own resolution, so the zoom magnifies the video's pixels.
    readonly property real detail: Math.max(Screen.devicePixelRatio,
        videoOutput.contentRect.width > 0 ? videoOutput.sourceRect.width / videoOutput.contentRect.width : 1)
    readonly property ShaderEffectSource source: ShaderEffectSource {
        sourceItem: colours.active ? trueColourVideo.videoOutput : null
        hideSource: colours.active
        live: colours.active
        format: ShaderEffectSource.RGBA16F
        textureSize: Qt.size(Math.ceil(trueColourVideo.width * trueColourVideo.detail),
                             Math.ceil(trueColourVideo.height * trueColourVideo.detail))
    }

    anchors.fill: videoOutput
    visible: colours.active
    fragmentShader: "qrc:/qt/qml/vestiq/view/shaders/colourcorrection.frag.qsb"

    VideoColourCorrection {
        id: colours

        playerCtrl: trueColourVideo.playerCtrl
        videoSink: trueColourVideo.videoOutput.videoSink
    }
}
