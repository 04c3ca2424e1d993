// Says when the window has drawn the video's first frame, for what that frame must not be shown
// without (the timeline's bars). The second frame the window draws once the video view has a
// picture shows it: the first may have been under way before the picture came. A paused first
// frame draws nothing after it, so the wait asks for the second itself.
import QtQuick
import Orvane.Windows as OrvaneWindows

QtObject {
    id: wait

    // The window that draws the video.
    required property OrvaneWindows.Window wnd
    // The video view has a picture.
    required property bool hasFrame
    // The video's first frame is on screen; it stays so.
    readonly property bool shown: wait.framesSinceFrame >= 2
    // Frames drawn since the video view had a picture.
    property int framesSinceFrame: 0

    readonly property Connections swaps: Connections {
        target: wait.shown ? null : wait.wnd

        function onFrameSwapped() {
            if (!wait.hasFrame)
                return;
            ++wait.framesSinceFrame;
            wait.wnd.update();
        }
    }
}
