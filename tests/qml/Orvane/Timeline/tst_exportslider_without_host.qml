import QtQuick
import QtTest
import Orvane.Timeline as OrvaneTimeline
import ZelvarTest

// Handles placed by a document that declares none of the names a timeline gives them.
TestHost {
    id: window

    Component {
        id: pairComponent
        Item {
            property alias handle: handle
            property alias body: body
            width: 600
            height: 40
            OrvaneTimeline.SliderControl { id: handle; isleftSlider: true; x: 100 }
            OrvaneTimeline.SliderBody { id: body }
        }
    }

    // A host that declares the handles but has none yet.
    Component {
        id: nullHandlesComponent
        Item {
            property Item leftSliderControl: null
            property Item rightSliderControl: null
            property alias body: body
            width: 600
            height: 40
            OrvaneTimeline.SliderBody { id: body }
        }
    }

    TestCase {
        name: "ExportSliderWithoutHost"
        when: windowShown

        function test_handle_shows_and_moves_quietly() {
            failOnWarning(/.*/);
            const pair = createTemporaryObject(pairComponent, window);
            const handle = pair.handle;
            verify(!handle.hasHost);
            compare(handle.width, 12);
            compare(handle.height, 40);
            compare(pair.body.width, 0);
            mousePress(handle, 6, 20);
            verify(handle.isMoving);
            mouseMove(handle, 6 - 40, 20, -1, Qt.LeftButton);
            mouseRelease(handle, 6 - 40, 20);
            verify(!handle.isMoving);
        }

        function test_body_without_handles_yet() {
            failOnWarning(/.*/);
            const host = createTemporaryObject(nullHandlesComponent, window);
            compare(Qt.rect(host.body.x, host.body.y, host.body.width, host.body.height), Qt.rect(0, 0, 0, 40));
        }
    }
}
