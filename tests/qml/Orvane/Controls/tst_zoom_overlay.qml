import QtQuick
import QtTest
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Component {
        id: viewComponent

        // A video view as the overlay expects its host: the picture transformed by the overlay's
        // matrix and the play-and-pause area below the overlay.
        Item {
            property alias overlay: zoomOverlay
            property alias picture: picture
            readonly property Item preview: window.findItem(zoomOverlay, item => item.objectName === "zoomPreview")
            property int playToggles: 0
            property int inputEvents: 0

            width: 400
            height: 300

            Rectangle {
                id: picture

                anchors.fill: parent
                color: "steelblue"
                transform: Matrix4x4 { matrix: zoomOverlay.getMatrix() }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: playToggles += 1
            }

            OrvaneControls.ZoomOverlay {
                id: zoomOverlay

                previewSource: picture
                onInputEvent: inputEvents += 1
            }
        }
    }


    TestCase {
        id: overlayCase

        name: "ZoomOverlay"
        when: windowShown

        function makeView(scale, delta) {
            const view = createTemporaryObject(viewComponent, window);
            if (scale !== undefined)
                view.overlay.simpleZoom(scale);
            if (delta !== undefined)
                view.overlay.pan(delta.x, delta.y);
            view.inputEvents = 0;
            return view;
        }

        function compareDelta(overlay, expected, message) {
            fuzzyCompare(overlay.deltaXY.x, expected.x, 1e-9, message);
            fuzzyCompare(overlay.deltaXY.y, expected.y, 1e-9, message);
        }

        function test_control_click_zooms_about_the_pointer_data() {
            return [
                { tag: "at the centre the centre stays", at: Qt.point(200, 150), delta: Qt.point(-400 * 4 / 3, -300 * 4 / 3) },
                { tag: "at the top-left corner", at: Qt.point(0, 0), delta: Qt.point(0, 0) },
                { tag: "at the bottom-right corner", at: Qt.point(399, 299), delta: Qt.point(399 * (1 - 11 / 3), 299 * (1 - 11 / 3)) }
            ];
        }

        function test_control_click_zooms_about_the_pointer(data) {
            const view = makeView();
            mouseClick(view, data.at.x, data.at.y, Qt.LeftButton, Qt.ControlModifier);
            fuzzyCompare(view.overlay.scale, 11 / 3, 1e-9);
            compareDelta(view.overlay, data.delta);
            compare(view.inputEvents, 1);
            compare(view.playToggles, 0, "a zoom click does not play");
        }

        function test_control_clicks_step_by_a_third_of_the_maximum_data() {
            return [
                { tag: "in from 1", button: Qt.LeftButton, from: 1, scales: [11 / 3, 19 / 3, 8, 8] },
                { tag: "out from 8", button: Qt.RightButton, from: 8, scales: [16 / 3, 8 / 3, 1, 1] }
            ];
        }

        function test_control_clicks_step_by_a_third_of_the_maximum(data) {
            const view = makeView(data.from);
            const scales = [];
            for (let i = 0; i < data.scales.length; ++i) {
                mouseClick(view, 120, 80, data.button, Qt.ControlModifier);
                scales.push(view.overlay.scale);
            }
            for (let i = 0; i < scales.length; ++i)
                fuzzyCompare(scales[i], data.scales[i], 1e-9, "click " + (i + 1));
            compare(view.inputEvents, data.scales.length, "a click at the limit still counts as input");
            compare(view.playToggles, 0);
        }

        function test_control_wheel_multiplies_the_scale_data() {
            return [
                { tag: "eleven notches up", from: 1, delta: Qt.point(0, 120), events: 11, scale: Math.pow(1.2, 11) },
                { tag: "twelve notches up reach the maximum", from: 1, delta: Qt.point(0, 120), events: 12, scale: 8 },
                { tag: "a small turn zooms like a notch", from: 1, delta: Qt.point(0, 15), events: 1, scale: 1.2 },
                { tag: "nine notches down", from: 8, delta: Qt.point(0, -120), events: 9, scale: 8 * Math.pow(0.8, 9) },
                { tag: "ten notches down reach the minimum", from: 8, delta: Qt.point(0, -120), events: 10, scale: 1 },
                { tag: "a horizontal wheel leaves the scale", from: 2, delta: Qt.point(120, 0), events: 1, scale: 2 }
            ];
        }

        function test_control_wheel_multiplies_the_scale(data) {
            const view = makeView(data.from);
            for (let i = 0; i < data.events; ++i)
                mouseWheel(view, 200, 150, data.delta.x, data.delta.y, Qt.NoButton, Qt.ControlModifier);
            fuzzyCompare(view.overlay.scale, data.scale, 1e-9);
            compare(view.inputEvents, data.events);
        }

        function test_plain_wheel_data() {
            return [
                { tag: "a wheel of angles only changes nothing", pixels: Qt.point(0, 0), angles: Qt.point(0, -120), delta: Qt.point(-100, -50) },
                { tag: "a two-finger scroll pans by its pixels", pixels: Qt.point(-30, -20), angles: Qt.point(-60, -40), delta: Qt.point(-130, -70) },
                { tag: "a scroll past the edge stops at it", pixels: Qt.point(500, -500), angles: Qt.point(1000, -1000), delta: Qt.point(0, -300) }
            ];
        }

        function test_plain_wheel(data) {
            const view = makeView(2, Qt.point(-100, -50));
            testHelper.scrollGesture(view, 200, 150, data.pixels, data.angles);
            compare(view.overlay.scale, 2);
            compareDelta(view.overlay, data.delta);
            compare(view.inputEvents, 1);
        }

        function test_drag_pans_within_the_bounds_data() {
            return [
                { tag: "left button", scale: 2, button: Qt.LeftButton, by: Qt.point(-50, -30), delta: Qt.point(-50, -30) },
                { tag: "right button", scale: 2, button: Qt.RightButton, by: Qt.point(-50, -30), delta: Qt.point(-50, -30) },
                { tag: "past the far edges", scale: 2, button: Qt.LeftButton, by: Qt.point(-500, -400), delta: Qt.point(-400, -300) },
                { tag: "past the near edges", scale: 2, button: Qt.LeftButton, by: Qt.point(100, 100), delta: Qt.point(0, 0) },
                { tag: "unzoomed nothing moves", scale: 1, button: Qt.LeftButton, by: Qt.point(-50, -30), delta: Qt.point(0, 0) }
            ];
        }

        function test_drag_pans_within_the_bounds(data) {
            const view = makeView(data.scale);
            const steps = 5;
            mousePress(view, 250, 200, data.button);
            for (let i = 1; i <= steps; ++i)
                mouseMove(view, 250 + data.by.x * i / steps, 200 + data.by.y * i / steps, -1, data.button);
            mouseRelease(view, 250 + data.by.x, 200 + data.by.y, data.button);
            compareDelta(view.overlay, data.delta);
            compare(view.inputEvents, steps, "every movement is input");
            compare(view.playToggles, 0, "a drag ends without a click");
        }

        function test_plain_clicks_pass_on_unless_they_end_a_drag_data() {
            return [
                { tag: "a left click plays", gesture: "click", button: Qt.LeftButton, toggles: 1, inputEvents: 0 },
                { tag: "a click after a one-pixel move does not", gesture: "nudge", button: Qt.LeftButton, toggles: 0, inputEvents: 1 },
                { tag: "the next still click plays again", gesture: "nudge, click", button: Qt.LeftButton, toggles: 1, inputEvents: 1 },
                { tag: "a right click passes on to an area that takes only the left", gesture: "click", button: Qt.RightButton, toggles: 0, inputEvents: 0 },
                { tag: "a double click acts as one click", gesture: "double", button: Qt.LeftButton, toggles: 1, inputEvents: 0 }
            ];
        }

        function test_plain_clicks_pass_on_unless_they_end_a_drag(data) {
            const view = makeView();
            if (data.gesture === "click") {
                mouseClick(view, 100, 100, data.button);
            } else if (data.gesture === "double") {
                mouseDoubleClickSequence(view, 100, 100, data.button);
            } else {
                mousePress(view, 100, 100, data.button);
                mouseMove(view, 101, 100, -1, data.button);
                mouseRelease(view, 101, 100, data.button);
                if (data.gesture === "nudge, click")
                    mouseClick(view, 150, 100, data.button);
            }
            compare(view.playToggles, data.toggles);
            compare(view.inputEvents, data.inputEvents);
            compare(view.overlay.scale, 1);
        }

        function test_control_double_click_zooms_one_step() {
            const view = makeView();
            mouseDoubleClickSequence(view, 100, 100, Qt.LeftButton, Qt.ControlModifier);
            fuzzyCompare(view.overlay.scale, 11 / 3, 1e-9);
            compare(view.playToggles, 0);
        }

        // The pinch's factor counts from the moment the gesture is recognised, a little after the
        // fingers start to move: a spread from 100 to 200 px zooms in, but by less than 2. Under load
        // touch moves are merged and the gesture is recognised later, so the far spread starts from
        // twice the size about the centre, to reach the maximum whenever it was recognised.
        function test_pinch_zooms_about_its_centre_data() {
            return [
                { tag: "spreading zooms in about the centre", from: 100, to: 200, startScale: 1 },
                { tag: "spreading far stops at the maximum", from: 20, to: 380, startScale: 2, startDelta: Qt.point(-200, -150), scale: 8 },
                { tag: "closing far stops at the minimum", from: 300, to: 20, startScale: 2, scale: 1 }
            ];
        }

        // Two fingers on a horizontal line through the view's centre, spread or closed symmetrically.
        function test_pinch_zooms_about_its_centre(data) {
            const view = makeView(data.startScale, data.startDelta);
            const centre = Qt.point(200, 150);
            // Even distances keep both fingers on whole pixels, so the centre does not wander.
            const steps = Math.abs(data.to - data.from) / 4;
            const sequence = touchEvent(view);
            sequence.press(0, view, centre.x - data.from / 2, centre.y).press(1, view, centre.x + data.from / 2, centre.y).commit();
            for (let i = 1; i <= steps; ++i) {
                const distance = data.from + (data.to - data.from) * i / steps;
                sequence.move(0, view, centre.x - distance / 2, centre.y).move(1, view, centre.x + distance / 2, centre.y).commit();
            }
            sequence.release(0, view, centre.x - data.to / 2, centre.y).release(1, view, centre.x + data.to / 2, centre.y).commit();
            const scale = view.overlay.scale;
            if (data.scale !== undefined)
                fuzzyCompare(scale, data.scale, 1e-9);
            else
                verify(scale > 1.5 && scale < 2, "zoomed in by the pinch's factor, got " + scale);
            compareDelta(view.overlay, Qt.point(centre.x * (1 - scale), centre.y * (1 - scale)), "the centre stays in place");
            verify(view.inputEvents > 0, "the pinch counts as input");
        }

        function test_matrix_draws_the_picture_zoomed() {
            const view = makeView(2, Qt.point(-100, -50));
            const drawn = view.picture.mapToItem(view, 10, 20);
            compare(Qt.point(drawn.x, drawn.y), Qt.point(-80, -10), "(s·x + dx, s·y + dy)");
            compare(view.overlay.getMatrix().times(Qt.vector4d(10, 20, 0, 1)), Qt.vector4d(-80, -10, 0, 1));
        }

        // Panned to the far bottom-right of a 400 × 300 view at scale 2.
        function test_a_resized_view_stays_covered_data() {
            return [
                { tag: "narrower: the offset follows the right edge", width: 300, height: 300, delta: Qt.point(-300, -300) },
                { tag: "lower: the offset follows the bottom edge", width: 400, height: 200, delta: Qt.point(-400, -200) },
                { tag: "wider: the offset stays", width: 500, height: 300, delta: Qt.point(-400, -300) }
            ];
        }

        function test_a_resized_view_stays_covered(data) {
            const view = makeView(2, Qt.point(-400, -300));
            view.width = data.width;
            view.height = data.height;
            compare(view.overlay.deltaXY, data.delta);
            compare(view.overlay.scale, 2);
            compare(view.inputEvents, 0, "a resize is no input");
        }

        function test_reset_returns_to_the_whole_picture_silently() {
            const view = makeView(5, Qt.point(-300, -200));
            view.overlay.resetZoom();
            compare(view.overlay.scale, 1);
            compare(view.overlay.deltaXY, Qt.point(0, 0));
            compare(view.inputEvents, 0);
        }
    }

    TestCase {
        name: "ZoomPreview"
        when: windowShown

        function makeView(scale, delta) {
            return overlayCase.makeView(scale, delta);
        }

        function test_shown_at_the_top_right_only_while_zoomed_in() {
            const view = makeView();
            const preview = view.preview;
            verify(!preview.visible);
            view.overlay.simpleZoom(1.5);
            verify(preview.visible);
            compare(Qt.rect(preview.x, preview.y, preview.width, preview.height), Qt.rect(400 - 24 - 150, 0, 150, 98));
            compare(preview.border.width, 1);
            compare(preview.border.color, "#000000");
            view.overlay.topMargin = 10;
            compare(preview.y, 10);
            view.overlay.isPreviewVisible = false;
            verify(!preview.visible);
        }

        function test_live_copy_of_the_whole_picture() {
            const view = makeView(2);
            const copy = findChild(view.preview, "pictureCopy");
            compare(copy.sourceItem, view.picture);
            compare(Qt.rect(copy.x, copy.y, copy.width, copy.height), Qt.rect(1, 1, 148, 96));
        }

        function test_zone_marks_the_visible_part_data() {
            return [
                { tag: "scale 2 unpanned", scale: 2, delta: Qt.point(0, 0), zone: Qt.rect(0, 0, 75, 49) },
                { tag: "scale 2 panned to the far corner", scale: 2, delta: Qt.point(-400, -300), zone: Qt.rect(75, 49, 75, 49) },
                { tag: "scale 8", scale: 8, delta: Qt.point(0, 0), zone: Qt.rect(0, 0, 18.75, 12.25) }
            ];
        }

        function test_zone_marks_the_visible_part(data) {
            const view = makeView(data.scale, data.delta);
            const zone = findChild(view.preview, "zoomZone");
            compare(Qt.rect(zone.x, zone.y, zone.width, zone.height), data.zone);
            compare(zone.border.width, 2);
            compare(zone.border.color, "#0fbf96");
            const fill = findChild(zone, "zoneFill");
            compare(Qt.size(fill.width, fill.height), Qt.size(data.zone.width - 4, data.zone.height - 4));
            compare(fill.opacity, 0.5);
            compare(fill.color, "#0fbf96");
        }

        function test_left_click_on_the_map_resets_the_zoom_data() {
            return [
                { tag: "plain click", gesture: "click", modifiers: Qt.NoModifier },
                { tag: "control click", gesture: "click", modifiers: Qt.ControlModifier },
                { tag: "a press that moves on the map", gesture: "drag", modifiers: Qt.NoModifier },
                { tag: "the controls faded out", gesture: "click", modifiers: Qt.NoModifier, opacity: 0 }
            ];
        }

        function test_left_click_on_the_map_resets_the_zoom(data) {
            const view = makeView(4, Qt.point(-600, -450));
            if (data.opacity !== undefined)
                view.overlay.opacity = data.opacity;
            const preview = view.preview;
            if (data.gesture === "click") {
                mouseClick(preview, 75, 49, Qt.LeftButton, data.modifiers);
            } else {
                mousePress(preview, 75, 49);
                mouseMove(preview, 60, 40, -1, Qt.LeftButton);
                mouseMove(preview, 40, 30, -1, Qt.LeftButton);
                mouseRelease(preview, 40, 30);
            }
            compare(view.overlay.scale, 1);
            compare(view.overlay.deltaXY, Qt.point(0, 0));
            verify(!preview.visible);
            compare(view.inputEvents, 0, "the reset is no input");
            compare(view.playToggles, 0);
        }

        function test_other_input_over_the_map_reaches_the_overlay_data() {
            return [
                { tag: "control right click zooms out", input: "click", scale: 16 / 3 },
                { tag: "control wheel zooms", input: "wheel", scale: 8 * 0.8 }
            ];
        }

        function test_other_input_over_the_map_reaches_the_overlay(data) {
            const view = makeView(8);
            if (data.input === "click")
                mouseClick(view.preview, 75, 49, Qt.RightButton, Qt.ControlModifier);
            else
                mouseWheel(view.preview, 75, 49, 0, -120, Qt.NoButton, Qt.ControlModifier);
            fuzzyCompare(view.overlay.scale, data.scale, 1e-9);
            compare(view.inputEvents, 1);
        }
    }
}
