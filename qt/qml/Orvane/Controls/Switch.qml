// The on/off switch: a pill 51 by 30 with a knob that slides right while `checked`. A click
// only emits `toggled`; its user decides whether `checked` changes. A spinner replaces the track
// while loading.
import QtQuick
import QtQuick.Controls as QuickControls
import Orvane as Orvane
import Orvane.Controls as OrvaneControls

OrvaneControls.OrvaneControl {
    id: root

    property alias checked: control.checked
    readonly property var backgroundColor: {
        if (!checked)
            return Orvane.Style.ds4.special.hole;
        return status === Orvane.Style.ds4.status.ATTENTION ? Orvane.Style.ds4.figure.attention : Orvane.Style.ds4.bg.low;
    }
    readonly property var knobColor: {
        if (checked && status !== Orvane.Style.ds4.status.ATTENTION)
            return Orvane.Style.ds4.figure.interactive;
        return Orvane.Style.ds4.special.knob;
    }

    signal toggled

    __version__: 4.10
    // As large as the track.
    width: control.implicitIndicatorWidth
    height: control.implicitIndicatorHeight

    // Made only while it turns.
    Loader {
        id: spinnerItem

        anchors.centerIn: parent
        active: root.isLoading
        // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
        // qmllint disable unqualified
        sourceComponent: Orvane.Spinner {
            size: Orvane.Style.ds4.spinnerSize.M
            accessiblePrefix: root.accessiblePrefix
        }
        // qmllint enable unqualified
    }

    // Draws the track and knob only: kept disabled, it never reacts to pointer or keys itself.
    QuickControls.Switch {
        id: control

        anchors.fill: parent
        enabled: false
        hoverEnabled: false
        visible: !root.isLoading
        opacity: root.isEnabled ? 1 : Orvane.Style.disabledOpacity
        // One picture, so that the opacity dims track and knob together.
        layer.enabled: true
        contentItem: Item {}

        indicator: Rectangle {
            implicitWidth: 51
            implicitHeight: 30
            radius: height / 2
            color: root.backgroundColor

            Rectangle {
                objectName: "knob"
                width: 26
                height: 26
                radius: width / 2
                anchors.verticalCenter: parent.verticalCenter
                x: control.checked ? parent.width - width - 2 : 2
                color: root.knobColor

                Behavior on color {
                    ColorAnimation {
                        duration: 100
                    }
                }
                Behavior on x {
                    NumberAnimation {
                        duration: 100
                    }
                }
            }
        }
        objectName: root.accessiblePrefix + "_switch"

        Accessible.role: Accessible.CheckBox
        Accessible.ignored: !visible
        // The inner switch is disabled on purpose: the loader beside it carries the switch's
        // built-in enabled state, which only a disabled ancestor turns off.
        Accessible.checkable: visible && spinnerItem.enabled
        Accessible.onToggleAction: {
            if (Accessible.checkable)
                area.clicked(null);
        }
    }

    Orvane.MouseArea {
        id: area

        objectName: "area"
        hoverEnabled: false
        isEnabled: root.isEnabled && !root.isLoading
        onClicked: root.toggled()
        // Handling the double click keeps its second click from counting as another click.
        onDoubleClicked: {}
    }
}
