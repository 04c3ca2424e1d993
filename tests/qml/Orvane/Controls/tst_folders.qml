import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        y: 100
        width: 400
        height: 40
    }

    // A page that scrolls vertically, as a settings page that holds a strip does.
    Flickable {
        id: page
        y: 200
        width: 400
        height: 100
        contentHeight: 400
    }

    Component {
        id: foldersComponent
        OrvaneControls.Folders {}
    }

    // A list model that counts the live moves of the drag.
    Component {
        id: modelComponent
        ListModel {
            property int moves: 0
            onRowsMoved: ++moves
        }
    }

    TestCase {
        name: "Folders"
        when: windowShown

        property var selections: []
        property var drops: []

        function init() {
            selections = [];
            drops = [];
            host.visible = true;
            host.enabled = true;
        }

        function makeModel(names) {
            const model = createTemporaryObject(modelComponent, window);
            for (const name of names)
                model.append(typeof name === "string" ? { name: name } : name);
            return model;
        }

        function makeStrip(names, properties, parent) {
            const model = makeModel(names);
            const strip = createTemporaryObject(foldersComponent, parent ?? host, Object.assign({ model: model }, properties || {}));
            strip.changeCurrentIndexCallback = index => {
                selections.push(index);
                strip.currentIndex = index;
            };
            strip.moveCallback = (from, to) => drops.push([from, to]);
            return strip;
        }

        // The view makes its tabs when it is laid out, after the strip is made.
        function tab(strip, name) {
            let found = null;
            tryVerify(() => (found = window.findNamed(strip, "_delegate_" + name + "_folder_area")) !== null, 1000, name);
            return found;
        }

        function viewOf(strip, name) {
            return tab(strip, name).ListView.view;
        }

        // The press area of a tab: the only part that shows a cursor of its own.
        function pressAreaOf(tabItem) {
            return window.findItem(tabItem, item => item !== tabItem && item.cursorShape !== undefined);
        }

        function underlineOf(strip, name) {
            return Array.from(viewOf(strip, name).children).find(child => child.height === 2 && child.color !== undefined);
        }

        function names(model) {
            const result = [];
            for (let i = 0; i < model.count; ++i)
                result.push(model.get(i).name);
            return result;
        }

        function moveTo(point, x) {
            mouseMove(window, x, point.y, -1, Qt.LeftButton);
            point.x = x;
        }

        function test_tabs_and_underline() {
            const strip = makeStrip(["Video", { name: "Events", icon: Orvane.Style.icons.Search.M, badge: "3" }, "Settings"], { animationEnabled: false });
            compare(strip.height, 40);
            const video = tab(strip, "Video");
            const events = tab(strip, "Events");
            compare(video.mapToItem(strip, 0, 0).x, 16);
            fuzzyCompare(events.x, video.x + video.width + 16, 1);
            compare(video.height, 40);
            const videoText = window.findNamed(video, "_delegate_Video_folder_text");
            compare(videoText.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(videoText.font.pixelSize, 13);
            compare(video.width, videoText.width, "an entry without icon leaves no room for one");
            compare(window.findNamed(events, "_delegate_Events_folder_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));
            const icon = window.findNamed(events, "_delegate_Events_folder_icon");
            compare(icon.width, 16);
            const badge = window.findNamed(events, "_delegate_Events_folder_badge_area");
            verify(badge.visible);
            verify(badge.x > window.findNamed(events, "_delegate_Events_folder_text").x, "the badge follows the name");
            const underline = underlineOf(strip, "Video");
            compare(Qt.rect(underline.x, underline.y, underline.width, underline.height), Qt.rect(0, 38, video.width, 2));
            strip.currentIndex = 1;
            compare(underline.width, events.width);
            compare(underline.x, Math.trunc(events.x), "whole pixels");
            compare(window.findNamed(events, "_delegate_Events_folder_icon").color, Qt.color(Orvane.Style.ds4.figure.interactive));
        }

        function test_empty_model() {
            const strip = createTemporaryObject(foldersComponent, host);
            const view = window.findItem(strip, item => item.orientation === ListView.Horizontal);
            compare(view.count, 0);
            const underline = Array.from(view.children).find(child => child.height === 2);
            compare(underline.width, 0);
        }

        function test_press_and_release_select() {
            const strip = makeStrip(["Video", "Events"]);
            const events = tab(strip, "Events");
            mousePress(events);
            tryVerify(() => selections.length === 1, 1000);
            compare(selections, [1]);
            mouseRelease(events);
            compare(selections, [1, 1]);
            compare(strip.currentIndex, 1);
            compare(viewOf(strip, "Events").currentIndex, 1);
            verify(events.Accessible.checkable);
            events.Accessible.pressAction();
            compare(selections, [1, 1, 1]);
        }

        function test_hidden_strip_has_no_current_tab() {
            const strip = makeStrip(["Video", "Events"], { currentIndex: 1 });
            const view = viewOf(strip, "Video");
            strip.visible = false;
            compare(view.currentIndex, -1);
            strip.visible = true;
            compare(view.currentIndex, 1);
            const other = createTemporaryObject(modelComponent, window);
            other.append({ name: "A" });
            other.append({ name: "B" });
            strip.model = other;
            compare(viewOf(strip, "A").currentIndex, 1, "a new model follows the strip's index again");
        }

        // The strip owns no selection: whatever the host does to its tabs, the underline stays on
        // the tab the strip's index names.
        function test_the_view_keeps_the_strips_index_when_tabs_change_data() {
            return [
                { tag: "tabs filled in after the index was set", before: [], change: model => ["A", "B", "C"].forEach(name => model.append({ name: name })), current: "B" },
                { tag: "a tab inserted before the current one", before: ["A", "B"], change: model => model.insert(0, { name: "Z" }), current: "A" },
                { tag: "a tab removed before the current one", before: ["A", "B", "C"], change: model => model.remove(0), current: "C" },
                { tag: "the host moved a tab across the current one", before: ["A", "B", "C"], change: model => model.move(2, 0, 1), current: "A" }
            ];
        }

        function test_the_view_keeps_the_strips_index_when_tabs_change(data) {
            const strip = makeStrip(data.before, { currentIndex: 1, animationEnabled: false });
            data.change(strip.model);
            const current = tab(strip, data.current);
            const view = current.ListView.view;
            // The view applies model changes when it is next laid out.
            tryCompare(view, "currentItem", current);
            compare(view.currentIndex, 1);
            compare(strip.currentIndex, 1);
            compare(underlineOf(strip, data.current).width, current.width);
            compare(selections, [], "the host was asked for nothing");
        }

        function test_disabled_strip() {
            const strip = makeStrip(["Video", "Events"], { isEnabled: false });
            const events = tab(strip, "Events");
            mouseClick(events);
            wait(150);
            compare(selections, []);
            verify(!events.Accessible.checkable);
            events.Accessible.pressAction();
            compare(selections, []);
            const view = viewOf(strip, "Video");
            compare(view.opacity, Orvane.Style.disabledOpacity);
            compare(underlineOf(strip, "Video").opacity * view.opacity, Orvane.Style.disabledOpacity * Orvane.Style.disabledOpacity);
        }

        function test_hold_without_moving_moves_nothing() {
            const strip = makeStrip(["Video", "Events", "Settings"], { dragnDrop: true });
            const video = tab(strip, "Video");
            mousePress(video);
            wait(500);
            mouseRelease(video);
            compare(drops, []);
            compare(names(strip.model), ["Video", "Events", "Settings"]);
            compare(strip.model.moves, 0);
        }

        function test_drag_past_two_neighbours() {
            const strip = makeStrip(["One", "Two", "Three", "Four"], { dragnDrop: true });
            const one = tab(strip, "One");
            const point = one.mapToItem(window, one.width / 2, 20);
            mousePress(window, point.x, point.y);
            wait(500);
            while (one.index < 2 && point.x < 380)
                moveTo(point, point.x + 4);
            compare(one.index, 2);
            compare(strip.model.moves, 2);
            compare(drops, [], "the drop reports, not the drag");
            selections = [];
            mouseRelease(window, point.x, point.y);
            compare(drops, [[0, 2]]);
            compare(selections[selections.length - 1], 2);
            compare(names(strip.model), ["Two", "Three", "One", "Four"]);
        }

        // A plain array cannot move its entries: its tabs are not lifted, and a hold and move
        // only selects.
        function test_array_model_is_not_dragged() {
            failOnWarning(/.*/);
            const strip = createTemporaryObject(foldersComponent, host, {
                model: [{ name: "One" }, { name: "Two" }, { name: "Three" }], dragnDrop: true
            });
            strip.moveCallback = (from, to) => drops.push([from, to]);
            const one = tab(strip, "One");
            const point = one.mapToItem(window, one.width / 2, 20);
            mousePress(window, point.x, point.y);
            wait(500);
            for (let i = 0; i < 40; ++i)
                moveTo(point, point.x + 4);
            compare(one.index, 0);
            mouseRelease(window, point.x, point.y);
            compare(drops, []);
            compare(strip.model.map(entry => entry.name), ["One", "Two", "Three"]);
        }

        function test_drag_back_to_the_start_reports_nothing() {
            const strip = makeStrip(["One", "Two", "Three"], { dragnDrop: true });
            const one = tab(strip, "One");
            const point = one.mapToItem(window, one.width / 2, 20);
            const start = point.x;
            mousePress(window, point.x, point.y);
            wait(500);
            while (one.index < 1 && point.x < 380)
                moveTo(point, point.x + 4);
            while (one.index > 0 && point.x > 0)
                moveTo(point, point.x - 4);
            moveTo(point, start);
            mouseRelease(window, point.x, point.y);
            compare(strip.model.moves, 2);
            compare(drops, []);
        }

        // However a drag ends, the strip is idle again (the tabs scroll sideways, the cursor is
        // a pointing hand, nothing recurses) and the host hears once of a tab that has moved.
        function test_a_drag_cut_short_ends_and_reports_data() {
            const switchOff = strip => strip.dragnDrop = false;
            return [
                { tag: "drag and drop switched off after a move", moves: true, end: switchOff, drops: [[0, 1]] },
                { tag: "drag and drop switched off before any move", moves: false, end: switchOff, drops: [] },
                { tag: "the strip hidden after a move", moves: true, end: strip => strip.visible = false, drops: [[0, 1]] },
                { tag: "a parent of the strip hidden after a move", moves: true, end: () => host.visible = false, drops: [[0, 1]] },
                { tag: "the strip's page disabled after a move: its press is taken away", moves: true,
                  end: () => host.enabled = false, drops: [[0, 1]] },
                { tag: "a scrolling page taking the press over", moves: false, inPage: true,
                  end: (strip, point) => {
                      for (let i = 1; i <= 8; ++i)
                          mouseMove(window, point.x, point.y + 8 * i, -1, Qt.LeftButton);
                  }, drops: [] },
                { tag: "the host's new tabs after a move", moves: true, replaces: true,
                  end: strip => strip.model = makeModel(["Four", "Five"]), drops: [[0, 1]] }
            ];
        }

        function test_a_drag_cut_short_ends_and_reports(data) {
            failOnWarning(/.*/);
            const strip = makeStrip(["One", "Two", "Three"], { dragnDrop: true }, data.inPage ? page.contentItem : host);
            const one = tab(strip, "One");
            const view = viewOf(strip, "One");
            const point = one.mapToItem(window, one.width / 2, 20);
            mousePress(window, point.x, point.y);
            wait(500);
            verify(!view.interactive, "dragging");
            if (data.moves) {
                moveTo(point, point.x + 12);
                while (one.index < 1 && point.x < 380)
                    moveTo(point, point.x + 4);
                compare(one.index, 1);
            }
            data.end(strip, point);
            compare(drops, data.drops);
            verify(view.interactive, "the tabs scroll sideways again");
            const shown = data.replaces ? tab(strip, "Four") : one;
            compare(pressAreaOf(shown).cursorShape, Qt.PointingHandCursor);
            if (!data.replaces) {
                moveTo(point, point.x + 100);
                compare(one.index, data.moves ? 1 : 0, "the tab no longer follows the pointer");
            }
            mouseRelease(window, point.x, point.y);
            compare(drops, data.drops, "reported once");
        }

        function test_drag_past_the_last_tab() {
            const strip = makeStrip(["A", "B", "C"], { dragnDrop: true });
            const a = tab(strip, "A");
            const view = viewOf(strip, "A");
            verify(view.contentWidth < 300);
            const point = a.mapToItem(window, a.width / 2, 20);
            mousePress(window, point.x, point.y);
            wait(500);
            moveTo(point, point.x + 12);
            moveTo(point, point.x + 12);
            moveTo(point, 16 + view.contentWidth + 40);
            compare(a.index, 2);
            mouseRelease(window, point.x, point.y);
            compare(drops, [[0, 2]]);
        }

        function test_holding_at_the_edge_scrolls() {
            const labels = [];
            for (let i = 1; i <= 12; ++i)
                labels.push("Tab " + i);
            const strip = makeStrip(labels, { dragnDrop: true });
            const first = tab(strip, "Tab 1");
            const view = viewOf(strip, "Tab 1");
            verify(view.contentWidth - view.width > 100);
            const point = first.mapToItem(window, first.width / 2, 20);
            mousePress(window, point.x, point.y);
            wait(500);
            moveTo(point, point.x + 12);
            moveTo(point, 400 - 16 - 2);
            tryVerify(() => view.contentX > 20, 1000, "the scroll has begun");
            moveTo(point, 200);
            const stopped = view.contentX;
            wait(100);
            compare(view.contentX, stopped, "more than 32 px from both edges the scroll stops");
            moveTo(point, 400 - 16 - 2);
            tryVerify(() => view.contentX === view.contentWidth - view.width, 3000, "the last tab's end meets the right edge");
            compare(first.index, 11, "the tab passed every tab it crossed");
            mouseRelease(window, point.x, point.y);
            compare(drops, [[0, 11]]);
        }
    }
}
