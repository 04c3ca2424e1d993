// The part of Qt 6.5's MultiEffect that the component library uses (brightness, colorization,
// masking, drop shadow), drawn with Qt5Compat.GraphicalEffects. Each stage runs only when its
// effect is switched on, in MultiEffect's order: colour first, then the mask, then the shadow.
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

    // Brightness moves every colour towards white (positive) or black (negative).
    Compat.BrightnessContrast {
        id: brightnessStage

        anchors.fill: parent
        visible: false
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
        visible: false
        source: grayStage
        maximumOutput: Qt.tint("white", Qt.rgba(effect.colorizationColor.r, effect.colorizationColor.g,
                                                effect.colorizationColor.b, Math.min(1, effect.colorization)))
    }

    Compat.OpacityMask {
        id: maskStage

        anchors.fill: parent
        visible: false
        source: effect.colorStageOutput
        maskSource: effect.maskSource
    }

    ShaderEffectSource {
        anchors.fill: parent
        visible: !effect.shadowEnabled && effect.maskStageOutput !== null
        sourceItem: effect.maskStageOutput
    }

    Compat.DropShadow {
        anchors.fill: parent
        visible: effect.shadowEnabled && effect.maskStageOutput !== null
        source: effect.maskStageOutput
        transparentBorder: true
        radius: effect.shadowBlur * effect.blurMax / 2
        samples: Math.min(1 + 2 * Math.ceil(radius), 65)
        color: Qt.rgba(effect.shadowColor.r, effect.shadowColor.g, effect.shadowColor.b,
                       effect.shadowColor.a * effect.shadowOpacity)
        horizontalOffset: effect.shadowHorizontalOffset
        verticalOffset: effect.shadowVerticalOffset
    }
}
