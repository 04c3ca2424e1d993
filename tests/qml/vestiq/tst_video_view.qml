import QtQuick
import QtTest
import ZelvarTest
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
