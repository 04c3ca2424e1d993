// The part of Qt 6.5's MultiEffect that the component library uses (brightness, colorization,
// masking, drop shadow), drawn with Qt5Compat.GraphicalEffects. Each stage runs only when its
// effect is switched on, in MultiEffect's order: colour first, then the mask; the shadow is drawn
// under the result.
//
// The last stage draws the picture straight into the window, never through a layer: a layer is
// redrawn only when its renderer reports a change, a renderer reports at most one change between
// two of its renders and none while it renders, and the library's masks lie inside the items they
// mask. Redrawing a mask's layer thus marks the masked item's layer changed; inside a wrapping
// layer that report came while the wrapper rendered and was lost, and the masked item's layer,
// read only inside the wrapper, was never drawn again, so no later change inside it was seen.
// Read by a stage that the window draws, a changed layer is drawn in the next frame, and an
// unchanged one costs nothing. For the same reason the shadow only adds the blurred shape under
// the picture (Qt5Compat's DropShadow would draw the picture from inside its own layers).
import QtQuick
import Qt5Compat.GraphicalEffects as Compat

Item {
    id: effect

    property Item source: null
    property real brightness: 0.0
    property real colorization: 0.0
    property color colorizationColor: "#ff0000"
    property bool maskEnabled: false
    property Item maskSource: null
    property bool shadowEnabled: false
    property real shadowBlur: 1.0
    property real blurMax: 32
    property color shadowColor: "black"
    property real shadowOpacity: 1.0
    property real shadowHorizontalOffset: 0
    property real shadowVerticalOffset: 0

    readonly property Item brightnessStageOutput: brightness !== 0 ? brightnessStage : source
    readonly property Item colorStageOutput: colorization > 0 ? colorStage : brightnessStageOutput
    readonly property Item maskStageOutput: maskEnabled && maskSource ? maskStage : colorStageOutput
    // The one stage that draws the picture; with no effect switched on, the brightness stage at 0
    // draws the source unchanged.
    readonly property Item drawingStage: {
        if (!source)
            return null;
        return maskStageOutput === source ? brightnessStage : maskStageOutput;
    }

    // Brightness moves every colour towards white (positive) or black (negative).
    Compat.BrightnessContrast {
        id: brightnessStage

        anchors.fill: parent
        visible: effect.drawingStage === brightnessStage
        source: effect.source
        brightness: effect.brightness
    }

    // Colorization tints the luminance: white becomes the colour, black stays black.
    Compat.Desaturate {
        id: grayStage

        anchors.fill: parent
        visible: false
        source: effect.brightnessStageOutput
        desaturation: Math.min(1, effect.colorization)
    }

    Compat.LevelAdjust {
        id: colorStage

        anchors.fill: parent
        visible: effect.drawingStage === colorStage
        source: grayStage
        maximumOutput: Qt.tint("white", Qt.rgba(effect.colorizationColor.r, effect.colorizationColor.g,
                                                effect.colorizationColor.b, Math.min(1, effect.colorization)))
    }

    Compat.OpacityMask {
        id: maskStage

        anchors.fill: parent
        visible: effect.drawingStage === maskStage
        source: effect.colorStageOutput
        maskSource: effect.maskSource
    }

    // The shadow: the picture's shape in the shadow colour, blurred, offset and drawn under the
    // picture. The overlay takes the opaque colour; the colour's alpha becomes the blur's opacity.
    Compat.ColorOverlay {
        id: shadowShape

        anchors.fill: parent
        visible: false
        source: effect.shadowEnabled ? effect.maskStageOutput : null
        color: Qt.rgba(effect.shadowColor.r, effect.shadowColor.g, effect.shadowColor.b, 1)
    }

    // Blurred in device pixels, as Qt5Compat's own drop shadow blurs.
    Compat.GaussianBlur {
        readonly property real logicalRadius: effect.shadowBlur * effect.blurMax / 2

        x: Math.round(effect.shadowHorizontalOffset)
        y: Math.round(effect.shadowVerticalOffset)
        z: -1
        width: parent.width
        height: parent.height
        visible: effect.shadowEnabled && effect.drawingStage !== null
        opacity: effect.shadowColor.a * effect.shadowOpacity
        source: shadowShape
        transparentBorder: true
        radius: logicalRadius * Screen.devicePixelRatio
        samples: Math.min(1 + 2 * Math.ceil(logicalRadius), 65) * Screen.devicePixelRatio
    }
}
