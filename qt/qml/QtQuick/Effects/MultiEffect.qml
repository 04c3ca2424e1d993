// The part of Qt 6.5's MultiEffect that the component library uses (brightness, colorization,
// masking, drop shadow). Brightness, colour and mask are one shader pass in MultiEffect's order;
// the drop shadow, drawn with Qt5Compat.GraphicalEffects, is made only once it is needed.
// An effect costs one shader item, not a chain of effects with a layer between each two: the
// library colours every icon through it. The source and the mask are read as textures, so they
// are images or layers, as every one the library gives is.
//
// The picture is drawn straight into the window, never through a layer: a layer is redrawn only
// when its renderer reports a change, a renderer reports at most one change between two of its
// renders and none while it renders, and the library's masks lie inside the items they mask.
// Redrawing a mask's layer thus marks the masked item's layer changed; inside a wrapping layer
// that report came while the wrapper rendered and was lost, and the masked item's layer, read
// only inside the wrapper, was never drawn again, so no later change inside it was seen. Read by
// an item that the window draws, a changed layer is drawn in the next frame, and an unchanged one
// costs nothing. For the same reason the shadow only adds the blurred shape under the picture
// (Qt5Compat's DropShadow would draw the picture from inside its own layers).
import QtQuick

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

    readonly property bool masks: maskEnabled && maskSource !== null
    readonly property bool changesPicture: brightness !== 0 || colorization > 0 || masks

    ShaderEffect {
        id: picture

        readonly property Item source: effect.source
        // Without a mask the sampler still needs a texture; the shader does not read it.
        readonly property Item maskSource: effect.masks ? effect.maskSource : effect.source
        readonly property real brightness: effect.brightness
        readonly property real colorization: Math.max(0, Math.min(1, effect.colorization))
        readonly property vector3d colorizationColor: Qt.vector3d(effect.colorizationColor.r, effect.colorizationColor.g,
                                                                  effect.colorizationColor.b)
        readonly property real maskEnabled: effect.masks ? 1 : 0

        anchors.fill: parent
        visible: effect.source !== null
        fragmentShader: "qrc:/qt/qml/QtQuick/Effects/shaders/multieffect.frag.qsb"
    }

    // The shadow under the picture. Its blur builds shaders when it is made, so it is made when
    // the effect is first shown (a closed popup's plate waits for its first opening), and kept
    // while the shadow stays switched on. Its document is compiled then too: it alone imports
    // Qt5Compat, whose plugins a start-up without a shadow on screen never loads.
    Loader {
        id: shadow

        anchors.fill: parent
        z: -1
        active: effect.shadowEnabled && effect.source !== null && (effect.visible || shadow.item !== null)
        source: "MultiEffectShadow.qml"

        onLoaded: {
            item.shape = Qt.binding(() => effect.changesPicture ? picture : effect.source);
            item.color = Qt.binding(() => effect.shadowColor);
            item.opacity = Qt.binding(() => effect.shadowColor.a * effect.shadowOpacity);
            item.logicalRadius = Qt.binding(() => effect.shadowBlur * effect.blurMax / 2);
            item.offsetX = Qt.binding(() => effect.shadowHorizontalOffset);
            item.offsetY = Qt.binding(() => effect.shadowVerticalOffset);
        }
    }
}
