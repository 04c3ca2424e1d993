// The 32-pixel title bar across the top of every library window. It shows the title, moves the
// window when dragged, answers a double click as the user's system setting says, hides in full
// screen and can show frame-rate counters. Where the system draws no window buttons (Windows) it
// draws its own caption buttons and the application icon.
import QtQuick
import QtQuick 2.0 as QtQuick20
import Orvane as Orvane

Item {
    id: titleBar

    property string accessiblePrefix: "status_bar"
    // Whether the bar draws its own caption buttons: only on Windows.
    property bool drawsCaptionButtons: Qt.platform.os === "windows"
    property string iconSource: ""
    property var renderType: Text.NativeRendering
    property bool showFps: false
    property string title: ""
    // The native window (Orvane.Windows.Window), typed with its Qt base QQuickWindow, which this
    // module, below Orvane.Windows, can name: QtQuick's `Window` 2.0. Later versions of `Window`
    // name a subclass that the native window is not.
    required property QtQuick20.Window window

    // The native window's `SystemButton` roles of the caption buttons.
    readonly property var systemButton: ({
            "MinimizeButton": 0,
            "MaximizeButton": 1,
            "CloseButton": 2
        })

    function handleDoubleClick() {
        const visibility = window.visibility;
        if (visibility === Window.FullScreen)
            return;
        if (window.shouldMinimizeOnDoubleClick())
            window.showMinimized();
        else if (window.shouldMaximizeOnDoubleClick())
            visibility === Window.Maximized ? window.showNormal() : window.showMaximized();
    }

    height: 32
    visible: {
        if (window.isEnteringFullScreen)
            return false;
        if (window.isExitingFullScreen)
            return true;
        return window.visibility !== Window.FullScreen;
    }

    // No part of its own in the accessible tree: the window is named by its title already, and
    // the title and buttons stand in it.
    objectName: accessiblePrefix + "_area"

    Loader {
        anchors.fill: parent
        sourceComponent: titleBar.drawsCaptionButtons ? windowsStatusBar : macStatusBar
    }

    Row {
        id: titleRow

        anchors.horizontalCenter: titleBar.drawsCaptionButtons ? undefined : titleBar.horizontalCenter
        anchors.left: titleBar.drawsCaptionButtons ? titleBar.left : undefined
        anchors.leftMargin: 16
        height: titleBar.height
        spacing: 16

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            mipmap: true
            source: titleBar.iconSource
            visible: titleBar.drawsCaptionButtons

            objectName: titleBar.accessiblePrefix + "_app_icon"
            Accessible.role: Accessible.Graphic
            Accessible.ignored: true
        }

        Orvane.Text {
            anchors.verticalCenter: parent.verticalCenter
            accessiblePrefix: titleBar.accessiblePrefix + "_title"
            text: titleBar.title
            // The window is named by its title already.
            Accessible.ignored: true
        }
    }

    Row {
        anchors.left: titleRow.right
        anchors.leftMargin: titleRow.spacing
        height: titleBar.height
        visible: titleBar.showFps

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            color: "white"
            text: "FPS: " + frameAnimation.fps.toFixed(0)
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            color: "white"
            text: "Minimum FPS: " + frameAnimation.minimumFps.toFixed(0)
        }
    }

    FrameAnimation {
        id: frameAnimation

        readonly property real fps: smoothFrameTime > 0 ? 1.0 / smoothFrameTime : 0
        // The lowest rate seen since the last reset.
        property real minimumFps: 200

        running: titleBar.visible && titleBar.showFps
        onFpsChanged: {
            if (minimumFps > fps)
                minimumFps = fps;
        }
    }

    Shortcut {
        enabled: titleBar.showFps
        sequence: "Shift+R"
        onActivated: frameAnimation.minimumFps = 200
    }

    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: macStatusBar

        Item {
            objectName: titleBar.accessiblePrefix + "_area"

            Item {
                anchors.fill: parent

                DragHandler {
                    target: null
                    onActiveChanged: {
                        if (active)
                            titleBar.window.startSystemMove();
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onDoubleClicked: titleBar.handleDoubleClick()
            }
        }
    }
    // qmllint enable unqualified

    // The lint of Qt 6.4 takes this document's ids in a component for unqualified names.
    // qmllint disable unqualified
    Component {
        id: windowsStatusBar

        Item {
            objectName: titleBar.accessiblePrefix + "_area"

            Row {
                anchors.right: parent.right
                height: parent.height
                LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
                LayoutMirroring.childrenInherit: true

                Orvane.TitleBarButton {
                    id: minimizeButton

                    accessiblePrefix: titleBar.accessiblePrefix + "_minimize_button"
                    label: "\uE921"
                    textRenderType: titleBar.renderType
                    visible: !titleBar.window.isMinimizeButtonHidden
                    onClicked: titleBar.window.showMinimizedWindow()
                    Component.onCompleted: titleBar.window.setTitleButton(minimizeButton, titleBar.systemButton.MinimizeButton)
                    Component.onDestruction: titleBar.window.setTitleButton(null, titleBar.systemButton.MinimizeButton)
                }

                Orvane.TitleBarButton {
                    id: maximizeButton

                    readonly property bool maximized: titleBar.window.visibility === Window.Maximized

                    accessiblePrefix: titleBar.accessiblePrefix + "_maximize_button"
                    label: maximized ? "\uE923" : "\uE922"
                    textRenderType: titleBar.renderType
                    visible: !titleBar.window.isMaximizeButtonHidden
                    onClicked: maximized ? titleBar.window.showNormal() : titleBar.window.showMaximizedWindow()
                    Component.onCompleted: titleBar.window.setTitleButton(maximizeButton, titleBar.systemButton.MaximizeButton)
                    Component.onDestruction: titleBar.window.setTitleButton(null, titleBar.systemButton.MaximizeButton)
                }

                Orvane.TitleBarButton {
                    id: closeButton

                    accessiblePrefix: titleBar.accessiblePrefix + "_close_button"
                    label: "\uE8BB"
                    secondaryColor: Qt.rgba(1.0, 0.0, 0.0, 0.8)
                    textRenderType: titleBar.renderType
                    visible: !titleBar.window.isCloseButtonHidden
                    onClicked: titleBar.window.close()
                    Component.onCompleted: titleBar.window.setTitleButton(closeButton, titleBar.systemButton.CloseButton)
                    Component.onDestruction: titleBar.window.setTitleButton(null, titleBar.systemButton.CloseButton)
                }
            }
        }
    }
    // qmllint enable unqualified
}
