import QtQuick
import QtTest
import QtMultimedia
import Orvane.Windows as OrvaneWindows
import vestiq
import vestiq as Vesq
import ZelvarTest

TestHost {
    id: window

    // The application's window as the timeline sees it: shown and active, unless a test makes the
    // test's own window the active one. A window of its own: one that the test's window held would
    // count as active whenever the test's window is.
    readonly property OrvaneWindows.Window rootWindow: rootWindowComponent.createObject(null)

    Component {
        id: rootWindowComponent

        OrvaneWindows.Window {
            width: 100
            height: 100
        }
    }

    // A player facade with real outputs and the strip the player page places for it.
    Component {
        id: stripComponent

        Item {
            property alias player: player
            property alias timeline: timeline

            width: 800
            height: 600

            PlayerController {
                id: player
            }

            VideoOutput {
                id: video

                width: 32
                height: 24
            }

            AudioOutput {
                id: audio
            }

            Timeline {
                id: timeline

                y: 300
                width: 800
                height: 64
                playerCtrl: player
                wnd: rootWindow
            }

            Component.onCompleted: player.setOutputs(video, audio)
            Component.onDestruction: player.setOutputs(null, null)
        }
    }

    SignalSpy {
        id: inputEvents

        signalName: "inputEvent"
    }

    TestCase {
        id: testCase

        // The export signed_three_fragments: 2024-03-15 10:00 UTC on, three fragments of 4 s
        // with 2 s between them, the media time running on through the gaps.
        readonly property double recordingStart: 1710496800000
        readonly property double recordingEnd: recordingStart + 16000
        readonly property var fragments: [
            { start: recordingStart, end: recordingStart + 4000 },
            { start: recordingStart + 6000, end: recordingStart + 10000 },
            { start: recordingStart + 12000, end: recordingStart + 16000 }
        ]
        // The whole recording fills 90 % of the view.
        readonly property double minZoom: 0.9 * 86400000 / 16000
        readonly property int mediaTimeout: 10000
        // Sought positions land on frames, 40 ms apart.
        readonly property int frameMs: 40

        name: "Timeline"
        when: windowShown

        function init() {
            rootWindow.isResizing = false;
            rootWindow.show();
            rootWindow.requestActivate();
            tryCompare(rootWindow, "active", true);
            // Binding and type errors of the documents.
            failOnWarning(/qrc:\/qt\/qml\//);
        }

        function span(zoom) {
            return 86400000 / zoom;
        }

        function parts(timeline) {
            const children = Array.from(timeline.children);
            return {
                view: children.find(child => child.zoom !== undefined && child.range !== undefined),
                preview: children.find(child => child.activityColor !== undefined),
                cursor: children.find(child => child.animationEnabled !== undefined),
                zones: children.filter(child => child._xStart !== undefined),
                surface: children.find(child => child.dragActive !== undefined)
            };
        }

        // A strip over the opened export, with its timeline in place and the view settled.
        function openStrip(fixture) {
            const strip = createTemporaryObject(stripComponent, window);
            strip.player.changeSource(testHelper.fixtureUrl(fixture || "signed_three_fragments"));
            const controller = strip.player.timelineController;
            tryVerify(() => controller.range.width === recordingStart && controller.thumbnailController !== null,
                      mediaTimeout, "the timeline arrives");
            tryCompare(strip.player, "sourceStatus", Vesq.sourceStatus.Valid, mediaTimeout);
            tryCompare(strip.timeline, "enableTimelineAnimation", false);
            inputEvents.target = strip.timeline;
            inputEvents.clear();
            return strip;
        }

        function timeUnder(timeline, x) {
            return timeline.timestamp + x * timeline.resolution;
        }

        function seek(strip, utcMs) {
            const controller = strip.player.timelineController;
            controller.seekTo(utcMs);
            tryVerify(() => Math.abs(controller.timestamp - utcMs) <= frameMs, mediaTimeout, "the playhead reaches " + utcMs);
        }

        // Press, move in steps as a hand would, release.
        function drag(timeline, fromX, byX) {
            const y = 30;
            mousePress(timeline, fromX, y, Qt.LeftButton);
            const steps = 10;
            for (let i = 1; i <= steps; ++i)
                mouseMove(timeline, fromX + byX * i / steps, y, -1, Qt.LeftButton);
            mouseRelease(timeline, fromX + byX, y, Qt.LeftButton);
        }

        function playheadInView(strip) {
            const playhead = strip.player.timelineController.timestamp;
            return playhead >= strip.timeline.timestamp && playhead <= strip.timeline.visibleEndOfTimeline;
        }

        function test_minimum_zoom_shows_the_recording_between_two_zones() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const p = parts(timeline);
            const visibleSpan = span(minZoom);

            fuzzyCompare(timeline.resolution, visibleSpan / 800, 1e-9);
            fuzzyCompare(timeline.timestamp, recordingStart - 0.05 * visibleSpan, 1e-3);
            fuzzyCompare(timeline.visibleEndOfTimeline, recordingEnd + 0.05 * visibleSpan, 1e-3);
            compare(p.view.range, Qt.size(timeline.timestamp, timeline.visibleEndOfTimeline));
            compare(p.view.resolution, timeline.resolution);
            compare(p.view.zoom, minZoom);

            const [left, right] = p.zones;
            verify(left.visible && right.visible);
            fuzzyCompare(left.x, 0, 1e-6);
            fuzzyCompare(left.width, 40, 1e-6);
            fuzzyCompare(right.x, 760, 1e-6);
            fuzzyCompare(right.width, 40, 1e-6);
            compare(left.contentX, timeline.contentX);

            // The playhead stands at the recording's start, the cursor centred on it (to the
            // nearest pixel), over the view.
            compare(p.cursor.parent, timeline);
            compare(p.cursor.z, 1);
            fuzzyCompare(p.cursor.x + p.cursor.width / 2, 40, 0.5);

            verify(!p.surface.dragHandler.enabled, "the whole recording is in view: nothing to pan");
            const start = timeline.timestamp;
            drag(timeline, 400, -200);
            compare(timeline.timestamp, start);

        }

        function test_wheel_zooms_about_the_pointer_data() {
            return [
                { tag: "up zooms in one step", x: 300, before: 0, delta: Qt.point(0, 120), zoom: 5760, changes: true },
                { tag: "down zooms out one step", x: 600, before: 2, delta: Qt.point(0, -120), zoom: 5760, changes: true },
                { tag: "a horizontal wheel zooms out", x: 100, before: 1, delta: Qt.point(120, 0), zoom: minZoom, changes: true },
                { tag: "down at the minimum zoom moves nothing", x: 200, before: 0, delta: Qt.point(0, -120), zoom: minZoom, changes: false },
                { tag: "up at the last step moves nothing", x: 500, before: 3, delta: Qt.point(0, 120), zoom: 28800, changes: false }
            ];
        }

        function test_wheel_zooms_about_the_pointer(data) {
            const strip = openStrip();
            const timeline = strip.timeline;
            for (let i = 0; i < data.before; ++i)
                mouseWheel(timeline, 400, 30, 0, 120);
            const before = timeUnder(timeline, data.x);
            const start = timeline.timestamp;
            mouseWheel(timeline, data.x, 30, data.delta.x, data.delta.y);

            compare(strip.player.timelineController.zoom, data.zoom);
            fuzzyCompare(timeline.resolution, span(data.zoom) / 800, 1e-9);
            fuzzyCompare(timeUnder(timeline, data.x), before, 1e-3);
            if (!data.changes)
                compare(timeline.timestamp, start, "nothing moves");
            compare(inputEvents.count, 0, "zooming is no input of its own");
        }

        function test_middle_double_click_toggles_the_greatest_zoom_about_the_pointer() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const start = timeline.timestamp;
            const before = timeUnder(timeline, 400);

            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            compare(strip.player.timelineController.zoom, 28800);
            fuzzyCompare(timeUnder(timeline, 400), before, 1e-3);

            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            compare(strip.player.timelineController.zoom, minZoom);
            fuzzyCompare(timeline.timestamp, start, 1e-3);
        }

        function test_smart_zoom_toggles_the_greatest_zoom_about_the_gesture() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const before = timeUnder(timeline, 250);
            testHelper.smartZoomGesture(timeline, 250, 30);
            compare(strip.player.timelineController.zoom, 28800);
            fuzzyCompare(timeUnder(timeline, 250), before, 1e-3);
        }

        function test_pinch_zooms_one_step_about_its_first_point_data() {
            return [
                { tag: "spreading zooms in", before: 0, from: 100, to: 300, zoom: 5760 },
                { tag: "closing zooms out", before: 2, from: 300, to: 100, zoom: 5760 }
            ];
        }

        // Two fingers on a horizontal line through the strip, spread or closed about x 400.
        function test_pinch_zooms_one_step_about_its_first_point(data) {
            const strip = openStrip();
            const timeline = strip.timeline;
            for (let i = 0; i < data.before; ++i)
                mouseWheel(timeline, 400, 30, 0, 120);
            const firstPointX = 400 - data.to / 2;
            const before = timeUnder(timeline, firstPointX);
            const y = 30;
            const steps = Math.abs(data.to - data.from) / 4;
            const sequence = touchEvent(timeline);
            sequence.press(0, timeline, 400 - data.from / 2, y).press(1, timeline, 400 + data.from / 2, y).commit();
            for (let i = 1; i <= steps; ++i) {
                const distance = data.from + (data.to - data.from) * i / steps;
                sequence.move(0, timeline, 400 - distance / 2, y).move(1, timeline, 400 + distance / 2, y).commit();
            }
            sequence.release(0, timeline, firstPointX, y).release(1, timeline, 400 + data.to / 2, y).commit();

            compare(strip.player.timelineController.zoom, data.zoom);
            fuzzyCompare(timeUnder(timeline, firstPointX), before, 1e-3);
        }

        function test_drag_pans_the_content_with_the_pointer_up_to_the_bounds() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const p = parts(timeline);
            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            const resolution = timeline.resolution;
            verify(p.surface.dragHandler.enabled);

            let start = timeline.timestamp;
            drag(timeline, 300, 100);
            fuzzyCompare(timeline.timestamp, start - 100 * resolution, 1e-3);
            start = timeline.timestamp;
            drag(timeline, 300, -60);
            fuzzyCompare(timeline.timestamp, start + 60 * resolution, 1e-3);

            // Towards the start until the recording begins 5 % of the view from the left edge...
            for (let i = 0; i < 4; ++i)
                drag(timeline, 50, 700);
            fuzzyCompare(timeline.timestamp, recordingStart - 0.05 * span(28800), 1e-3);
            fuzzyCompare(p.zones[0].width, 40, 1e-6);
            verify(!p.zones[1].visible);
            // ...and back at once: the clamped start is where the next drag begins.
            start = timeline.timestamp;
            drag(timeline, 400, -100);
            fuzzyCompare(timeline.timestamp, start + 100 * resolution, 1e-3);

            // Towards the end until the recording ends 5 % of the view from the right edge.
            for (let i = 0; i < 6; ++i)
                drag(timeline, 750, -700);
            fuzzyCompare(timeline.visibleEndOfTimeline, recordingEnd + 0.05 * span(28800), 1e-3);
            fuzzyCompare(p.zones[1].x, 760, 1e-6);
            verify(!p.zones[0].visible);
            compare(strip.player.timelineController.zoom, 28800, "a drag does not zoom");
        }

        function test_drag_needs_the_active_window() {
            const strip = openStrip();
            const timeline = strip.timeline;
            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            window.Window.window.requestActivate();
            tryCompare(rootWindow, "active", false);
            const start = timeline.timestamp;
            drag(timeline, 300, 100);
            compare(timeline.timestamp, start);
        }

        // Seen at the minimum zoom, where the view begins 40 px before the recording; the playhead
        // first stands in the last fragment.
        function test_left_click_seeks_to_the_time_under_the_pointer_data() {
            const fragments = testCase.fragments;
            return [
                { tag: "inside a fragment, to that time", time: fragments[1].start + 2000, playhead: fragments[1].start + 2000 },
                { tag: "left of the recording, to its start", time: fragments[0].start - 500, playhead: fragments[0].start },
                { tag: "in a gap, to the next fragment's start", time: fragments[0].end + 1000, playhead: fragments[1].start },
                { tag: "right of the recording, to its end", time: fragments[2].end + 500, playhead: fragments[2].end - 1 }
            ];
        }

        function test_left_click_seeks_to_the_time_under_the_pointer(data) {
            const strip = openStrip();
            const timeline = strip.timeline;
            seek(strip, fragments[2].start + 2000);
            inputEvents.clear();
            const x = (data.time - timeline.timestamp) / timeline.resolution;
            mouseClick(timeline, x, 30, Qt.LeftButton);
            verify(inputEvents.count > 0);
            tryVerify(() => Math.abs(strip.player.timelineController.timestamp - data.playhead) <= frameMs, mediaTimeout);
        }

        function test_other_buttons_do_not_seek_data() {
            return [
                { tag: "the middle button is input", button: Qt.MiddleButton, input: true },
                { tag: "the right button is not taken", button: Qt.RightButton, input: false }
            ];
        }

        function test_other_buttons_do_not_seek(data) {
            const strip = openStrip();
            const timeline = strip.timeline;
            seek(strip, fragments[2].start + 2000);
            const playhead = strip.player.timelineController.timestamp;
            // The pointer already rests there: only the click can report.
            mouseMove(timeline, 400, 30);
            inputEvents.clear();
            mouseClick(timeline, 400, 30, data.button);
            compare(inputEvents.count, data.input ? 1 : 0);
            wait(200);
            compare(strip.player.timelineController.timestamp, playhead);
        }

        function test_pointer_moves_are_input() {
            const strip = openStrip();
            mouseMove(strip.timeline, 100, 50);
            mouseMove(strip.timeline, 120, 50);
            verify(inputEvents.count >= 2);
        }

        // Over the second fragment's bar, which spans about x 310 to 490 at the minimum zoom.
        function hoverBar(strip) {
            const p = parts(strip.timeline);
            // The first move only enters the surface; the next one is a move over it.
            mouseMove(strip.timeline, 399, 8 + 16);
            mouseMove(strip.timeline, 400, 8 + 16);
            tryCompare(p.preview, "visible", true, mediaTimeout);
            return p.preview;
        }

        function test_hover_over_a_bar_shows_its_preview() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const controller = strip.player.timelineController;
            const thumbnails = controller.thumbnailController;
            const preview = hoverBar(strip);

            compare(preview.activityColor, "#adadad", "a continuous recording");
            // The pointer rests: its one request, which reaches the preview's own player while
            // that still opens the file, brings the frame of the time under the pointer, in the
            // second fragment.
            const mediaUnderPointer = 4000 + (timeUnder(timeline, 400) - fragments[1].start);
            tryVerify(() => Math.abs(thumbnails.previewMediaTs - mediaUnderPointer) <= frameMs, mediaTimeout,
                      "the frame of media time " + mediaUnderPointer);
            tryCompare(preview, "imgSource", thumbnails.preview);
            compare(preview.imageSize, Qt.size(thumbnails.previewSize.width, thumbnails.previewSize.height));
            verify(preview.previewTime !== "");
            compare(preview.previewTime, controller.timeStringByMediaTS(thumbnails.previewMediaTs));
            // The card took its size with the frame; the next move centres it on the pointer.
            mouseMove(timeline, 401, 8 + 16);
            compare(preview.x, 401 - preview.width / 2, "centred on the pointer");
            compare(preview.y + preview.height, 8 - 4, "4 px above the view");

            // A gap inside the band keeps the last preview, which follows the pointer.
            mouseMove(timeline, 265, 8 + 16);
            verify(preview.visible);
            compare(preview.x, 265 - preview.width / 2);

            // Leaving the band empties it.
            mouseMove(timeline, 265, 8 + 31);
            compare(thumbnails.preview, "");
            verify(!preview.visible);
        }

        // y in the view's coordinates; the bar covers y 4 to 28, the band 6 to 30.
        function test_preview_band_data() {
            return [
                { tag: "the band's top edge over a bar", y: 6, shown: true },
                { tag: "the band's bottom edge, below the bar", y: 30, shown: true },
                { tag: "at y 29 the band holds no bar", y: 29, shown: true },
                { tag: "above the band over a bar", y: 5, shown: false },
                { tag: "below the band", y: 31, shown: false }
            ];
        }

        function test_preview_band(data) {
            const strip = openStrip();
            const preview = hoverBar(strip);
            mouseMove(strip.timeline, 410, 8 + data.y);
            compare(preview.visible, data.shown);
            compare(preview.onActivity, data.shown);
        }

        function test_preview_stays_within_the_strip_data() {
            return [
                { tag: "near the left edge it stands at x 0", x: 45, atRight: false },
                { tag: "near the right edge it ends at the right edge", x: 755, atRight: true }
            ];
        }

        function test_preview_stays_within_the_strip(data) {
            const strip = openStrip();
            const preview = hoverBar(strip);
            mouseMove(strip.timeline, data.x, 8 + 16);
            compare(preview.x, data.atRight ? 800 - preview.width : 0);
        }

        // Leaving without a move below the band first (a fast pointer) empties the preview too,
        // which lets the preview's player go soon.
        function test_preview_hides_when_the_pointer_leaves_the_strip() {
            const strip = openStrip();
            const thumbnails = strip.player.timelineController.thumbnailController;
            const preview = hoverBar(strip);
            tryVerify(() => thumbnails.preview !== "", mediaTimeout, "a frame");
            mouseMove(strip, 400, 200);
            verify(!preview.visible);
            verify(!preview.onActivity);
            compare(thumbnails.preview, "");
        }

        function test_preview_hides_during_a_drag() {
            const strip = openStrip();
            const timeline = strip.timeline;
            mouseWheel(timeline, 400, 30, 0, 120);
            const preview = hoverBar(strip);
            mousePress(timeline, 400, 8 + 16);
            for (let x = 390; x >= 340; x -= 10)
                mouseMove(timeline, x, 8 + 16, -1, Qt.LeftButton);
            verify(parts(timeline).surface.dragActive);
            verify(!preview.visible);
            mouseRelease(timeline, 340, 8 + 16);
        }

        function test_paused_playhead_near_an_edge_moves_the_view_at_once_data() {
            return [
                // The view shows 3 s from 10:00:06.5 on (the greatest zoom about x 400).
                { tag: "near the right edge", playhead: fragments[1].start + 3400, moves: true },
                { tag: "left of the view", playhead: fragments[0].start + 1000, moves: true },
                { tag: "well inside the view", playhead: fragments[1].start + 2000, moves: false }
            ];
        }

        function test_paused_playhead_near_an_edge_moves_the_view_at_once(data) {
            const strip = openStrip();
            const timeline = strip.timeline;
            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            fuzzyCompare(timeline.timestamp, fragments[1].start + 500, 1e-3);
            const start = timeline.timestamp;

            seek(strip, data.playhead);
            if (data.moves) {
                verify(timeline.enableTimelineAnimation, "the view scrolls smoothly");
                const shift = 0.05 * span(28800);
                tryVerify(() => Math.abs(timeline.timestamp - (strip.player.timelineController.timestamp - shift)) < 1e-3);
                tryCompare(timeline, "enableTimelineAnimation", false);
            } else {
                wait(100);
                compare(timeline.timestamp, start);
            }
        }

        // A return to bounds that has nothing to scroll: before any timeline the playhead stands
        // at 0, and the target 5 % of the view before it lies before 1970.
        function test_return_that_moves_nothing_leaves_no_animation() {
            const strip = createTemporaryObject(stripComponent, window);
            const timeline = strip.timeline;
            timeline.returnToBounds();
            verify(!timeline.enableTimelineAnimation);
            // The next change of the visible start is immediate.
            timeline.setTimestamp(5000000);
            compare(timeline.timestamp, 0.05 * 86400000);
        }

        // The bounds timer runs out during a drag that lasts longer than 3 s: the view stays with
        // the hand, and returns to the playhead 3 s after the drag ends.
        function test_bounds_timer_waits_for_the_end_of_a_drag() {
            const strip = openStrip();
            const timeline = strip.timeline;
            seek(strip, fragments[1].start);
            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            strip.player.togglePlay();
            tryCompare(strip.player, "playing", true, mediaTimeout);
            tryVerify(() => playheadInView(strip), mediaTimeout);

            // Towards earlier times: the playhead runs out of the view on the right while the
            // hand holds it.
            mousePress(timeline, 100, 30, Qt.LeftButton);
            for (let i = 1; i <= 10; ++i)
                mouseMove(timeline, 100 + 50 * i, 30, -1, Qt.LeftButton);
            verify(parts(timeline).surface.dragActive);
            const held = timeline.timestamp;
            wait(3500);
            compare(timeline.timestamp, held, "the drag holds the view past the timer");
            verify(!playheadInView(strip));
            mouseRelease(timeline, 600, 30, Qt.LeftButton);
            wait(1000);
            compare(timeline.timestamp, held, "the released view stays for a while");
            tryVerify(() => playheadInView(strip), 4000);
            strip.player.togglePlay();
        }

        // A pointer sweeping over a bar asks for a preview at every move. The answers to most
        // requests never come (the worker serves only the newest); the card ends on the frame
        // under the pointer where it stops, not on one of the earlier requests.
        function test_preview_of_a_sweeping_pointer_ends_under_the_pointer() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const thumbnails = strip.player.timelineController.thumbnailController;
            const preview = hoverBar(strip);
            for (let x = 320; x <= 480; x += 4)
                mouseMove(timeline, x, 8 + 16);
            const mediaUnderPointer = 4000 + (timeUnder(timeline, 480) - fragments[1].start);
            tryVerify(() => Math.abs(thumbnails.previewMediaTs - mediaUnderPointer) <= 100, mediaTimeout,
                      "a frame near media time " + mediaUnderPointer);
            verify(preview.visible);
            compare(preview.previewTime, strip.player.timelineController.timeStringByMediaTS(thumbnails.previewMediaTs));
        }

        function test_timelines_of_the_catalogue_data() {
            return [
                { tag: "one fragment of 2 s, UTC+01:00", fixture: "signed_h264", before: "10:59:59", hour: "11" },
                { tag: "one fragment of 2 s, UTC-05:00", fixture: "signed_utc_minus_5", before: "04:59:59", hour: "05" }
            ];
        }

        // One fragment fills 5 % to 95 % of the view at its minimum zoom; the ruler, the preview
        // time and a click right of the end read in the recording's own zone.
        function test_timelines_of_the_catalogue(data) {
            const strip = openStrip(data.fixture);
            const timeline = strip.timeline;
            const controller = strip.player.timelineController;
            const p = parts(timeline);
            compare(controller.range, Qt.size(recordingStart, recordingStart + 2000));
            compare(controller.zoom, 0.9 * 86400000 / 2000);
            const [left, right] = p.zones;
            fuzzyCompare(left.width, 40, 1e-3);
            fuzzyCompare(right.x, 760, 1e-3);

            const shown = Array.from(p.view.children).filter(child => child.opacity > 0);
            const bars = shown.filter(child => child.text === undefined && child.color !== undefined);
            compare(bars.length, 1);
            fuzzyCompare(bars[0].x, 40, 1);
            fuzzyCompare(bars[0].width, 720, 1);
            const labels = shown.filter(child => child.text !== undefined && child.text !== "").map(tick => tick.text);
            // The first tick, the one at or before the view's start, lies left of the view.
            compare(labels, [data.before, data.hour + ":00:00", data.hour + ":00:01", data.hour + ":00:02"]);

            const preview = hoverBar(strip);
            verify(new RegExp(" " + data.hour + ":00:0[01]$").test(preview.previewTime), preview.previewTime);

            mouseClick(timeline, 780, 30, Qt.LeftButton);
            tryVerify(() => Math.abs(controller.timestamp - (recordingStart + 1999)) <= frameMs, mediaTimeout,
                      "the playhead at the end");
        }

        // A camera whose clock was set back while it recorded ends its last fragment before its
        // first one starts: the hatched zones stay within the view, however far the range's edges
        // lie outside it.
        function test_a_clock_set_back_keeps_the_zones_within_the_view() {
            const strip = openStrip("signed_clock_set_back");
            const controller = strip.player.timelineController;
            verify(controller.range.height < controller.range.width, "the range ends before it starts");
            for (const zone of parts(strip.timeline).zones) {
                verify(zone.x >= 0 && zone.x + zone.width <= 800, zone.x + " + " + zone.width);
                verify(zone.visible);
            }
        }

        // The greatest zoom shows 3 s: the playhead leaves the view within seconds of playing.
        function test_playback_follows_the_playhead_unless_the_user_moved_the_view() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const controller = strip.player.timelineController;
            // Smart zoom holds nothing: the first playhead update brings the view back.
            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            verify(!playheadInView(strip));
            strip.player.togglePlay();
            tryCompare(strip.player, "playing", true, mediaTimeout);
            tryVerify(() => playheadInView(strip), mediaTimeout);

            // A drag during playback holds the view for 3 s, then it returns to the playhead.
            drag(timeline, 600, -500);
            verify(!playheadInView(strip));
            const held = timeline.timestamp;
            const playhead = controller.timestamp;
            wait(1000);
            verify(controller.timestamp > playhead, "the playhead moved on");
            compare(timeline.timestamp, held);
            tryVerify(() => playheadInView(strip), 4000);
            strip.player.togglePlay();
        }

        function test_cursor_glides_unless_the_window_is_resizing_data() {
            return [
                { tag: "glides, and completes at once when a resize starts", resizing: false },
                { tag: "jumps during a resize", resizing: true }
            ];
        }

        // Narrowing the strip at the minimum zoom moves the playhead from about x 40 to x 20.
        function test_cursor_glides_unless_the_window_is_resizing(data) {
            const strip = openStrip();
            const cursor = parts(strip.timeline).cursor;
            // The zoom of the new timeline stopped the cursor's animation until the next position.
            seek(strip, fragments[0].start + 40);
            tryVerify(() => cursor.animationEnabled);
            rootWindow.isResizing = data.resizing;
            strip.timeline.width = 400;
            const target = Math.round((strip.player.timelineController.timestamp - strip.timeline.timestamp)
                                      / strip.timeline.resolution - cursor.width / 2);
            if (!data.resizing) {
                verify(cursor.x !== target, "the cursor glides");
                rootWindow.isResizing = true;
            }
            compare(cursor.x, target);
        }

        // A glide moves the cursor from whole pixel to whole pixel: a move of two pixels draws
        // the window two or three times, not at every frame of the display.
        function test_cursor_glides_by_whole_pixels() {
            const strip = openStrip();
            const cursor = parts(strip.timeline).cursor;
            seek(strip, fragments[0].start + 40);
            tryVerify(() => cursor.animationEnabled);
            const places = [];
            const record = () => places.push(cursor.x);
            cursor.xChanged.connect(record);
            // From about x 40 to about x 38.
            strip.timeline.width = 760;
            wait(cursor.animationDuration * 2);
            cursor.xChanged.disconnect(record);
            verify(places.length > 0, "the cursor moved");
            verify(places.every(Number.isInteger), "the cursor stood between pixels: " + places);
            verify(places.length <= 3, "the cursor moved " + places.length + " times");
        }

        // A step of one pixel is taken at once, without a glide: while an animation runs, the
        // window is drawn at every frame of the display, and a long export's playhead steps a
        // pixel every second or so. Narrowing the strip a pixel at a time moves the playhead from
        // about x 40 to x 38 by steps of no more than a pixel.
        function test_cursor_takes_a_step_of_one_pixel_at_once() {
            const strip = openStrip();
            const cursor = parts(strip.timeline).cursor;
            seek(strip, fragments[0].start + 40);
            tryVerify(() => cursor.animationEnabled);
            const start = cursor.x;
            for (let width = 799; width >= 760; --width) {
                const before = cursor.x;
                strip.timeline.width = width;
                verify(Math.abs(cursor.targetPixel - before) <= 1, "a step of more than a pixel at width " + width);
                compare(cursor.x, cursor.targetPixel, "at width " + width);
            }
            verify(start - cursor.x >= 2, "the cursor did not move: " + start + " to " + cursor.x);
        }

        // Nothing of a faded-out strip moves: the cursor stays where it was last seen and nothing
        // glides, so the window is not drawn for it. Shown again, the cursor jumps to the playhead
        // and glides from there.
        function test_faded_out_cursor_holds_still() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const cursor = parts(timeline).cursor;
            const targetOf = utcMs => Math.round((utcMs - timeline.timestamp) / timeline.resolution - cursor.width / 2);
            seek(strip, fragments[0].start + 40);
            tryVerify(() => cursor.animationEnabled);
            timeline.opacity = 0;
            tryCompare(timeline, "opacity", 0, 1000);
            const held = cursor.x;
            seek(strip, fragments[1].start);
            tryVerify(() => strip.player.timelineController.animateCursor);
            compare(cursor.x, held, "the playhead moved unseen");
            verify(!cursor.animationEnabled, "a glide would draw the window");
            const playhead = strip.player.timelineController.timestamp;
            timeline.opacity = 1;
            tryVerify(() => timeline.opacity > 0 && cursor.x === targetOf(playhead));
            tryVerify(() => cursor.animationEnabled);
            timeline.width = 400;
            verify(cursor.x !== targetOf(playhead), "the cursor glides again");
            tryVerify(() => cursor.x === targetOf(playhead));
        }

        // How light each column of the strip is drawn at y 50, below the ruler's ticks, where
        // nothing but the cursor's line is light: the least of its red, green and blue.
        function drawnLightness(timeline, name) {
            const image = window.grabAndKeep(timeline, name);
            const lightness = [];
            for (let x = 0; x < timeline.width; ++x)
                lightness.push(Math.min(image.red(x, 50), image.green(x, 50), image.blue(x, 50)));
            return lightness;
        }

        // Where the playhead is drawn: the x of the middle of the light line that the cursor draws
        // (a line between two pixels lights both half), or -1.
        function drawnPlayheadX(timeline, name) {
            const bright = [];
            drawnLightness(timeline, name).forEach((value, x) => {
                if (value > 110)
                    bright.push(x);
            });
            return bright.length ? (bright[0] + bright[bright.length - 1] + 1) / 2 : -1;
        }

        // The strip faded out while the playhead moved on; drawn again, the playhead stands at its
        // new place. Run under Xvfb by tst_qml_vestiq_timeline_pixels, whose pictures stay in
        // artefacts/timeline of the build folder.
        function test_drawn_playhead_comes_back_at_its_place() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const playheadX = () => (strip.player.timelineController.timestamp - timeline.timestamp) / timeline.resolution;
            seek(strip, fragments[0].start + 40);
            tryVerify(() => Math.abs(drawnPlayheadX(timeline, "playhead-before-fading") - playheadX()) <= 2, 2000,
                      "the playhead is drawn at its place");
            const before = drawnPlayheadX(timeline, "playhead-before-fading");
            timeline.opacity = 0;
            tryCompare(timeline, "opacity", 0, 1000);
            seek(strip, fragments[1].start);
            timeline.opacity = 1;
            tryCompare(timeline, "opacity", 1, 1000);
            tryVerify(() => Math.abs(drawnPlayheadX(timeline, "playhead-shown-again") - playheadX()) <= 2, 2000,
                      "the playhead is drawn at its new place");
            verify(drawnPlayheadX(timeline, "playhead-shown-again") - before > 20, "the picture changed");
        }

        // Drawn at the end of each glide, the cursor's line lights one column fully, where a glide
        // that ended between two pixels lit both about half (133 and 140 at x 38.5). Each width
        // puts the playhead half a pixel or so off the grid and a pixel from the one before. Run
        // under Xvfb by tst_qml_vestiq_timeline_pixels too.
        function test_drawn_cursor_stands_on_whole_pixels() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const cursor = parts(timeline).cursor;
            seek(strip, fragments[0].start + 40);
            tryVerify(() => cursor.animationEnabled);
            let litBefore = -1;
            for (const width of [785, 767, 749]) {
                timeline.width = width;
                wait(cursor.animationDuration * 2);
                const lightness = drawnLightness(timeline, "cursor-at-width-" + width);
                const lit = [];
                lightness.forEach((value, x) => {
                    if (value > 40)
                        lit.push(x);
                });
                verify(lit.length === 1 && lightness[lit[0]] >= 250,
                       "at width " + width + " the line lights " + lit.map(x => x + ": " + lightness[x]).join(", "));
                verify(lit[0] !== litBefore, "the picture changed at width " + width);
                litBefore = lit[0];
            }
        }

        function test_cursor_jumps_on_a_seek() {
            const strip = openStrip();
            const timeline = strip.timeline;
            const cursor = parts(timeline).cursor;
            seek(strip, fragments[1].start);
            fuzzyCompare(cursor.x + cursor.width / 2, (fragments[1].start - timeline.timestamp) / timeline.resolution, 0.5);
        }

        function test_opacity_fades() {
            const strip = openStrip();
            strip.timeline.opacity = 0;
            verify(strip.timeline.opacity > 0);
            tryCompare(strip.timeline, "opacity", 0, 1000);
        }

        // Before a timeline arrives the strip shows the controller's first day at zoom 1 and has
        // no thumbnails: hovering and leaving the band call nothing.
        function test_works_before_any_timeline() {
            const strip = createTemporaryObject(stripComponent, window);
            const timeline = strip.timeline;
            const p = parts(timeline);
            compare(timeline.resolution, 86400000 / 800);
            compare(timeline.timestamp, 0);
            mouseMove(timeline, 400, 8 + 16);
            mouseMove(timeline, 400, 8 + 40);
            verify(!p.preview.visible);
            timeline.width = 0;
            compare(timeline.resolution, 86400000, "a zero width divides by one");
        }

        function test_set_timestamp_ignores_no_time() {
            const strip = openStrip();
            const timeline = strip.timeline;
            mouseDoubleClickSequence(timeline, 400, 30, Qt.MiddleButton);
            const start = timeline._timestamp;
            timeline.setTimestamp(0);
            timeline.setTimestamp(-5);
            compare(timeline._timestamp, start);
        }
    }
}
