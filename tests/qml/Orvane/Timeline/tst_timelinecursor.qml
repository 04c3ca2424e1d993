import QtQuick
import QtTest
import Orvane.Timeline as OrvaneTimeline
import ZelvarTest

TestHost {
    id: window

    Component {
        id: cursorComponent
        OrvaneTimeline.TimelineCursor {}
    }

    TestCase {
        name: "TimelineCursor"
        when: windowShown

        function test_library_picture_scaled_into_the_marker() {
            const cursor = createTemporaryObject(cursorComponent, window);
            tryCompare(cursor, "status", Image.Ready);
            compare(cursor.source, "qrc:/qt/qml/Orvane/graphics/icons/TimelineCursor-M.svg");
            compare(cursor.width, 5);
            compare(cursor.height, 60);
            compare(cursor.sourceSize, Qt.size(5, 60), "rendered at the picture's natural size");
            verify(cursor.mipmap);
        }
    }
}
