import QtQuick
import QtTest
import Orvane.Timeline as OrvaneTimeline
import ZelvarTest

TestHost {
    id: window

    Component {
        id: zoneComponent
        OrvaneTimeline.TimelineLoadingZone {
            height: 24
        }
    }

    TestCase {
        name: "TimelineLoadingZone"
        when: windowShown

        function hatch(zone) {
            return findChild(zone, "hatch");
        }

        function highlight(zone) {
            return findChild(zone, "loadingHandle");
        }

        // Sets the zone's position and waits for the hatch painted for it.
        function paintAt(zone, contentX) {
            const canvas = hatch(zone);
            const painted = window.signalSpy(canvas, "painted");
            zone.contentX = contentX;
            painted.wait();
            return canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        }

        // Red channel of the row: the plate is 0x26, the lines 0x5e.
        function row(image, y) {
            const values = [];
            for (let x = 0; x < image.width; ++x)
                values.push(image.data[(y * image.width + x) * 4]);
            return values;
        }

        // A 45-degree line through the top edge at x0 crosses row 3 at the centre of column x0 - 4,
        // so the brightest column of every group of four is where the lines meet the top edge.
        function lineColumns(image) {
            const values = row(image, 3);
            const columns = [];
            for (let start = 0; start + 4 <= 16; start += 4) {
                let brightest = start;
                for (let x = start; x < start + 4; ++x) {
                    if (values[x] > values[brightest])
                        brightest = x;
                }
                columns.push(brightest);
            }
            return columns;
        }

        function test_hatch_travels_with_the_content_data() {
            return [
                { tag: "at 0 the lines meet the top at 0, 4, 8", contentX: 0, columns: [0, 4, 8, 12] },
                { tag: "one pixel on they move one pixel left", contentX: 1, columns: [3, 7, 11, 15] },
                { tag: "a negative position keeps its sign", contentX: -1, columns: [1, 5, 9, 13] },
                { tag: "four pixels on is the same picture", contentX: 4, columns: [0, 4, 8, 12] }
            ];
        }

        function test_hatch_travels_with_the_content(data) {
            const zone = createTemporaryObject(zoneComponent, window, { width: 40, contentX: 2 });
            const image = paintAt(zone, data.contentX);
            compare(lineColumns(image), data.columns);
            const values = row(image, 3);
            compare(Math.min(...values), 0x26, "dark plate between the lines");
            compare(Math.max(...values), 0x5e, "1 px lines in the ruler's grey");
        }

        // A timeline published anew can place a zone's edges the wrong way round for a moment (the
        // old position against the new range): a zone of no or negative width paints nothing, and
        // says nothing (the runner fails on Qt's painter warnings).
        function test_a_zone_without_width_paints_quietly_data() {
            return [
                { tag: "no width", width: 0 },
                { tag: "a negative width, as from edges the wrong way round", width: -600000000000 }
            ];
        }

        function test_a_zone_without_width_paints_quietly(data) {
            const zone = createTemporaryObject(zoneComponent, window, { width: 40 });
            const painted = window.signalSpy(hatch(zone), "painted");
            painted.wait();
            zone.width = data.width;
            zone.contentX = 3;
            wait(50);
            zone.width = 40;
            tryVerify(() => painted.count > 1, 2000, "the hatch paints again once the zone has a width");
        }

        function test_highlight_sweeps_left_to_right_again_and_again() {
            const zone = createTemporaryObject(zoneComponent, window, { width: 30 });
            const handle = highlight(zone);
            verify(handle.visible);
            compare(handle.width, 24);
            compare(handle.height, 24);
            tryVerify(() => handle.x > 20, 2000, "sweeps towards the right edge");
            tryVerify(() => handle.x < 0, 2000, "enters at the left again");
            tryVerify(() => handle.x > 20, 2000, "and sweeps once more");
        }

        function test_highlight_retargets_when_the_zone_grows() {
            const zone = createTemporaryObject(zoneComponent, window, { width: 30 });
            const handle = highlight(zone);
            zone.width = 200;
            tryVerify(() => handle.x > 100, 2000, "the sweep crosses the wider zone");
        }

        function test_no_sweep_without_width_or_animation_data() {
            return [
                { tag: "width 0", properties: { width: 0 }, restsAt: -24 },
                { tag: "animation off", properties: { width: 40, animate: false }, restsAt: 40 }
            ];
        }

        function test_no_sweep_without_width_or_animation(data) {
            const zone = createTemporaryObject(zoneComponent, window, data.properties);
            const handle = highlight(zone);
            verify(!handle.visible);
            tryCompare(handle, "x", data.restsAt);
            wait(100);
            compare(handle.x, data.restsAt, "a hidden highlight does not sweep");
        }

        function test_sweep_starts_when_animation_is_switched_on() {
            const zone = createTemporaryObject(zoneComponent, window, { width: 40, animate: false });
            const handle = highlight(zone);
            zone.animate = true;
            verify(handle.visible);
            tryVerify(() => handle.x > 20, 2000);
        }
    }
}
