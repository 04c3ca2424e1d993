import QtQuick
import QtTest
import ZelvarTest
import Orvane as Orvane
import vestiq as Vesq

TestHost {
    id: window

    Component {
        id: controllerComponent

        Vesq.PlayerController {}
    }

    Component {
        id: viewComponent

        Vesq.VideoView {
            width: 400
            height: 300
        }
    }

    Component {
        id: pageComponent

        Rectangle {
            width: 600
            height: 300
            color: "#602020"
        }
    }

    TestCase {
        name: "VideoView"
        when: windowShown

        property var controller
        property var view
        property var inputs
        property var overlay

        // A view on a real facade that has loaded a signed export: its first frame, paused.
        function init() {
            controller = createTemporaryObject(controllerComponent, window);
            controller.changeSource(testHelper.fixtureUrl("signed_h264"));
            tryCompare(controller, "sourceStatus", Vesq.sourceStatus.Valid, 10000);
            view = createTemporaryObject(viewComponent, window, { "playerCtrl": controller });
            inputs = window.signalSpy(view, "inputEvent");
            overlay = findOverlay(view);
            verify(overlay);
            compare(controller.playing, false);
            tryVerify(() => view.hasFrame, 10000);
        }

        function findOverlay(item) {
            if (item.getMatrix !== undefined)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findOverlay(item.children[i]);
                if (found)
                    return found;
            }
            return null;
        }

        function test_a_click_plays_and_pauses_and_shows_the_controls() {
            mouseClick(view, 200, 150);
            tryCompare(controller, "playing", true, 5000);
            verify(inputs.count >= 1);
            const before = inputs.count;
            mouseClick(view, 200, 150);
            tryCompare(controller, "playing", false, 5000);
            verify(inputs.count > before);
        }

        function test_a_double_click_toggles_once() {
            mouseDoubleClickSequence(view, 200, 150);
            tryCompare(controller, "playing", true, 5000);
            wait(100);
            compare(controller.playing, true);
        }

        function test_a_drag_pans_but_does_not_toggle() {
            mousePress(view, 200, 150);
            mouseMove(view, 180, 140);
            mouseRelease(view, 180, 140);
            verify(inputs.count >= 1);
            wait(100);
            compare(controller.playing, false);
        }

        function test_hovering_shows_the_controls() {
            mouseMove(view, 100, 100);
            mouseMove(view, 120, 110);
            verify(inputs.count >= 1);
        }

        function test_a_control_click_zooms_without_playing() {
            mouseClick(view, 200, 150, Qt.LeftButton, Qt.ControlModifier);
            compare(overlay.scale, 1 + 8 / 3);
            compare(inputs.count, 1);
            wait(100);
            compare(controller.playing, false);
        }

        function test_a_new_height_resets_the_zoom_a_new_width_keeps_it_data() {
            return [
                { tag: "taller", width: 400, height: 350, scale: 1 },
                { tag: "narrower", width: 300, height: 300, scale: 1 + 8 / 3 }
            ];
        }

        function test_a_new_height_resets_the_zoom_a_new_width_keeps_it(data) {
            mouseClick(view, 100, 100, Qt.LeftButton, Qt.ControlModifier);
            view.width = data.width;
            view.height = data.height;
            compare(overlay.scale, data.scale);
        }

        function test_the_transparent_mini_map_still_resets_the_zoom() {
            view.showZoomOverlay = false;
            mouseClick(view, 200, 150, Qt.LeftButton, Qt.ControlModifier);
            tryCompare(overlay, "opacity", 0);
            // The mini-map: 150 by 98 at the top right, 24 from the right edge.
            mouseClick(view, 400 - 24 - 75, 49);
            compare(overlay.scale, 1);
            wait(100);
            compare(controller.playing, false);
        }

        // Whether the picture's pixel at (x, y) is `colour`, give or take a unit of rounding.
        function drawnIs(image, x, y, colour) {
            return window.colourDifference(Qt.color(image.pixel(x, y)), Qt.color(colour)) <= 2 / 255;
        }

        // Beside the unzoomed picture the page's own colour shows: the view draws no ground under
        // its picture. Zoomed in, the map's copy of the whole picture has the view's ground
        // beside it, not the zoomed picture that lies under the map. Run under Xvfb by
        // tst_qml_vestiq_video_view_pixels, whose pictures stay in artefacts/video-view.
        function test_drawn_ground_only_under_the_zoom_map() {
            if (Qt.platform.pluginName === "offscreen")
                skip("the software renderer draws no video and no layer: run under Xvfb");
            const page = createTemporaryObject(pageComponent, window);
            // A 4:3 export in a 2:1 view: bars of 100 pixels left and right of the picture.
            const wide = createTemporaryObject(viewComponent, page,
                                               { "playerCtrl": controller, "width": 600, "height": 300 });
            tryVerify(() => wide.hasFrame, 10000);
            wide.showZoomOverlay = true;
            tryCompare(findOverlay(wide), "opacity", 1);
            const unzoomed = window.grabAndKeep(page, "unzoomed");
            verify(drawnIs(unzoomed, 50, 150, page.color), "the page's colour beside the picture");
            verify(drawnIs(unzoomed, 550, 150, page.color));

            findOverlay(wide).simpleZoom(2);
            const zoomed = window.grabAndKeep(page, "zoomed-with-its-map");
            verify(!zoomed.equals(unzoomed), "the zoom shows");
            // The map, 150 by 98 at the top right, 24 from the right edge, copies the 600 by 300
            // view into 148 by 96 within its border: the right bar from x 123 of the copy.
            const ground = Orvane.Style.ds4.bg.low;
            verify(drawnIs(zoomed, 600 - 24 - 150 + 1 + 140, 50, ground), "the view's ground beside the map's picture");
        }

        function countOverlays(item) {
            let count = item.getMatrix !== undefined ? 1 : 0;
            for (let i = 0; i < item.children.length; ++i)
                count += countOverlays(item.children[i]);
            return count;
        }

        // A view that goes after a newer one took the facade leaves the newer one's outputs.
        function test_an_old_view_leaves_the_newer_outputs_alone() {
            const newer = createTemporaryObject(viewComponent, window, { "playerCtrl": controller });
            tryVerify(() => newer.hasFrame, 10000);
            view.destroy();
            tryVerify(() => countOverlays(window) === 1);
            controller.toggleMute();
            compare(controller.muted, true, "the sound output is still there");
            const mutes = controller.muted;
            newer.destroy();
            tryVerify(() => countOverlays(window) === 0);
            controller.toggleMute();
            compare(controller.muted, mutes, "the last view took its outputs with it");
        }

        function test_the_view_takes_its_outputs_with_it() {
            // Muting acts on the audio output that the view lent the facade.
            controller.toggleMute();
            compare(controller.muted, true);
            controller.toggleMute();
            compare(controller.muted, false);
            view.destroy();
            tryVerify(() => !findOverlay(window));
            controller.toggleMute();
            compare(controller.muted, false);
        }
    }
}
