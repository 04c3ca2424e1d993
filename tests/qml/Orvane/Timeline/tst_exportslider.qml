import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Timeline as OrvaneTimeline
import ZelvarTest

TestHost {
    id: window

    Component {
        id: hostComponent

        // A timeline as the handles expect their host: ids `root`, `view`, `exportStore` and
        // the two handles, the flag `isExportSliderMoving` and `setTimestamp`.
        Item {
            id: root

            property alias view: view
            property alias store: exportStore
            property alias leftHandle: leftSliderControl
            property alias rightHandle: rightSliderControl
            property alias body: body
            property real _timestamp: 1000000
            readonly property real timestamp: _timestamp
            property real resolution: 1000
            property bool isExportSliderMoving: false
            property var requestedStarts: []

            function setTimestamp(ts) {
                requestedStarts.push(ts);
                _timestamp = ts;
            }

            width: 600
            height: 40

            QtObject {
                id: exportStore

                property real exportMinDuration: 60000
                property real exportMaxDuration: 300000
                property real startDateTs: 0
                property real endDateTs: 0
                // One entry per request: who moved and where the range and the right handle were.
                property var seeks: []

                function requestSeek(leftMoved) {
                    seeks.push({ leftMoved: leftMoved, start: startDateTs, end: endDateTs,
                                 leftX: leftSliderControl.x, rightX: rightSliderControl.x });
                }
            }

            Item {
                id: view

                anchors.fill: parent

                OrvaneTimeline.SliderControl {
                    id: leftSliderControl

                    isleftSlider: true
                    sliderBorder: 10
                    x: 100
                }

                OrvaneTimeline.SliderControl {
                    id: rightSliderControl

                    sliderBorder: 10
                    x: 300
                }

                OrvaneTimeline.SliderBody {
                    id: body
                }
            }
        }
    }

    TestCase {
        name: "ExportSlider"
        when: windowShown

        // Press the handle's middle, move in steps, optionally release.
        function drag(handle, dx, release) {
            const y = handle.height / 2;
            mousePress(handle, 6, y);
            const steps = Math.max(1, Math.ceil(Math.abs(dx) / 10));
            for (let i = 1; i <= steps; ++i)
                mouseMove(handle, 6 + dx * i / steps, y, -1, Qt.LeftButton);
            if (release !== false)
                mouseRelease(handle, 6 + dx, y);
        }

        function test_handles_keep_the_shortest_range_and_their_borders_data() {
            return [
                { tag: "left towards right stops minDuration before it", left: true, dx: 250, x: 300 - 12 - 60 },
                { tag: "right towards left stops minDuration after it", left: false, dx: -250, x: 100 + 12 + 60 },
                { tag: "left outwards stops at the border", left: true, dx: -200, x: 10 },
                { tag: "right outwards stops at the border", left: false, dx: 400, x: 600 - 10 - 12 }
            ];
        }

        function test_handles_keep_the_shortest_range_and_their_borders(data) {
            const host = createTemporaryObject(hostComponent, window, { "store.exportMaxDuration": 1000000 });
            const handle = data.left ? host.leftHandle : host.rightHandle;
            drag(handle, data.dx);
            compare(handle.x, data.x);
        }

        function test_held_handle_writes_its_time_and_asks_for_a_seek_data() {
            return [
                { tag: "left: the time of its right edge", left: true, dx: 40 },
                { tag: "right: the time of its left edge", left: false, dx: -40 }
            ];
        }

        function test_held_handle_writes_its_time_and_asks_for_a_seek(data) {
            const host = createTemporaryObject(hostComponent, window);
            const handle = data.left ? host.leftHandle : host.rightHandle;
            drag(handle, data.dx, false);
            verify(handle.isMoving);
            verify(host.isExportSliderMoving);
            verify(handle.x !== (data.left ? 100 : 300), "the handle follows the pointer");
            if (data.left)
                compare(host.store.startDateTs, (handle.x + 12) * 1000 + 1000000);
            else
                compare(host.store.endDateTs, handle.x * 1000 + 1000000);
            const lastSeek = host.store.seeks[host.store.seeks.length - 1];
            compare(lastSeek.leftMoved, data.left);
            mouseRelease(handle, 6 + data.dx, handle.height / 2);
            verify(!handle.isMoving);
            verify(!host.isExportSliderMoving);
        }

        function test_longest_range_drags_the_other_handle_data() {
            return [
                { tag: "right outwards pulls the left", left: false, dx: 200 },
                { tag: "left outwards pulls the right", left: true, dx: -80 }
            ];
        }

        function test_longest_range_drags_the_other_handle(data) {
            const host = createTemporaryObject(hostComponent, window, { "store.exportMaxDuration": 200000 });
            drag(data.left ? host.leftHandle : host.rightHandle, data.dx);
            compare(host.rightHandle.x - host.leftHandle.x - 12, 200, "the band is maxDuration long");
            compare(host.store.endDateTs - host.store.startDateTs, 200000);
            if (data.left)
                compare(host.store.startDateTs, (host.leftHandle.x + 12) * 1000 + 1000000);
            else
                compare(host.store.endDateTs, host.rightHandle.x * 1000 + 1000000);
        }

        function test_left_handle_held_at_the_border_scrolls_the_timeline() {
            // A band 7 px short of its longest: the right handle moves 5 px, then 2, then stays.
            const host = createTemporaryObject(hostComponent, window, { "leftHandle.x": 10, "rightHandle.x": 10 + 12 + 293 });
            mousePress(host.leftHandle, 6, 20);
            tryVerify(() => host.store.seeks.length >= 4, 2000);
            mouseRelease(host.leftHandle, 6, 20);
            const seeks = host.store.seeks.slice(0, 4);
            compare(seeks.map(seek => seek.rightX), [320, 322, 322, 322]);
            compare(host.requestedStarts.slice(0, 4), [995000, 990000, 985000, 980000]);
            verify(seeks.every(seek => seek.leftMoved));
            compare(seeks.map(seek => seek.end - seek.start),
                    [298000, 300000, 300000, 300000], "the range grows to its longest, then travels");
            compare(seeks[0].end, 320 * 1000 + 995000, "the right handle keeps its time");
            compare(seeks[3].start, (10 + 12) * 1000 + 980000);

            const ticks = host.requestedStarts.length;
            wait(120);
            compare(host.requestedStarts.length, ticks, "the release stops the timeline");
        }

        function test_right_handle_pinned_while_dragged_to_its_border() {
            const host = createTemporaryObject(hostComponent, window, { "rightHandle.x": 560 });
            drag(host.rightHandle, 100, false);
            compare(host.rightHandle.x, 578);
            tryVerify(() => host.requestedStarts.length >= 2, 2000);
            compare(host.requestedStarts[0], 1005000, "the timeline moves 5 px later");
            mouseMove(host.rightHandle, 6 - 20, 20, -1, Qt.LeftButton);
            verify(host.rightHandle.x < 578);
            const ticks = host.requestedStarts.length;
            wait(120);
            compare(host.requestedStarts.length, ticks, "moving away from the border stops it");
            mouseRelease(host.rightHandle, 6 - 20, 20);
        }

        // However the grab ends, the handle lets go and the timeline stops scrolling.
        function test_grab_taken_away_stops_the_timeline_data() {
            return [
                { tag: "the handle hidden", end: handle => handle.visible = false },
                { tag: "the handle disabled", end: handle => handle.enabled = false }
            ];
        }

        function test_grab_taken_away_stops_the_timeline(data) {
            const host = createTemporaryObject(hostComponent, window, { "leftHandle.x": 10 });
            mousePress(host.leftHandle, 6, 20);
            tryVerify(() => host.requestedStarts.length >= 1, 2000);
            data.end(host.leftHandle);
            verify(!host.leftHandle.isMoving);
            verify(!host.isExportSliderMoving);
            const ticks = host.requestedStarts.length;
            wait(120);
            compare(host.requestedStarts.length, ticks);
            mouseRelease(host.leftHandle, 6, 20);
        }

        // Times are made only of a finite, positive resolution.
        function test_unusable_resolution_moves_the_handle_and_writes_nothing_data() {
            return [
                { tag: "zero", resolution: 0 },
                { tag: "negative", resolution: -1000 },
                { tag: "not a number", resolution: NaN },
                { tag: "infinite", resolution: Infinity }
            ];
        }

        function test_unusable_resolution_moves_the_handle_and_writes_nothing(data) {
            failOnWarning(/.*/);
            const host = createTemporaryObject(hostComponent, window, { resolution: data.resolution, "leftHandle.x": 100 });
            compare(host.leftHandle.minDuration, 0);
            compare(host.leftHandle.maxDuration, 0);
            drag(host.leftHandle, -95, false);
            compare(host.leftHandle.x, 10, "down to its border");
            wait(120);
            mouseRelease(host.leftHandle, 6 - 95, 20);
            compare(host.requestedStarts, []);
            compare(host.store.seeks, []);
            compare(host.store.startDateTs, 0);
            compare(host.rightHandle.x, 300);
        }

        // A zoom that leaves no usable resolution while the timeline scrolls stops the scroll:
        // no more seeks, no range of no length, no times that are not finite.
        function test_resolution_turning_unusable_while_scrolling_data() {
            return [
                { tag: "zero", resolution: 0 },
                { tag: "negative", resolution: -1000 },
                { tag: "not a number", resolution: NaN },
                { tag: "infinite", resolution: Infinity }
            ];
        }

        function test_resolution_turning_unusable_while_scrolling(data) {
            const host = createTemporaryObject(hostComponent, window, { "leftHandle.x": 10 });
            mousePress(host.leftHandle, 6, 20);
            tryVerify(() => host.store.seeks.length >= 1, 2000);
            const range = [host.store.startDateTs, host.store.endDateTs];
            const handles = [host.leftHandle.x, host.rightHandle.x];
            host.resolution = data.resolution;
            const seeks = host.store.seeks.length;
            const ticks = host.requestedStarts.length;
            wait(120);
            compare(host.store.seeks.length, seeks);
            compare(host.requestedStarts.length, ticks);
            compare([host.store.startDateTs, host.store.endDateTs], range);
            compare([host.leftHandle.x, host.rightHandle.x], handles, "the handles keep their places");
            mouseRelease(host.leftHandle, 6, 20);
            verify(!host.isExportSliderMoving);
        }

        function test_zoom_keeps_the_handles_on_their_times() {
            const host = createTemporaryObject(hostComponent, window, { "leftHandle.x": 100, "rightHandle.x": 200 });
            compare(host.leftHandle.minDuration, 60);
            host.store.startDateTs = (100 + 12) * 1000 + 1000000;
            host.store.endDateTs = 200 * 1000 + 1000000;
            host.resolution = 500;
            compare(host.leftHandle.minDuration, 120, "the shortest range doubles in pixels");
            compare(host.leftHandle.x, 2 * 112 - 12);
            compare(host.rightHandle.x, 400);
        }

        function test_body_spans_between_the_handles() {
            const host = createTemporaryObject(hostComponent, window);
            const body = host.body;
            compare(Qt.rect(body.x, body.y, body.width, body.height), Qt.rect(112, 0, 188, 40));
            verify(body.z > host.leftHandle.z);
            // Top line, fill, bottom line, from the top down.
            const lines = Array.from(body.children).sort((a, b) => a.y - b.y);
            compare(lines[0].y, 0);
            compare(lines[0].height, 2);
            compare(lines[2].y, 38);
            compare(lines[1].height, 36);
            compare(lines[1].opacity, 0.3);
            verify(lines.every(line => line.width === 188 && Qt.colorEqual(line.color, Orvane.Style.ds3.figure.base)));
        }
    }
}
