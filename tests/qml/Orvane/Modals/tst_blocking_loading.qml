import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Modals as OrvaneModals
import ZelvarTest

TestHost {
    id: window

    Component {
        id: pageComponent
        Item {
            id: page
            property alias overlay: overlay
            property alias covered: covered
            property alias outside: outside
            property alias field: field
            signal started(string reason)
            signal finished
            width: 400
            height: 400

            Item {
                id: area
                width: 400
                height: 300

                Orvane.MouseArea { id: covered }

                TextInput {
                    id: field
                    width: 200
                    height: 30
                }

                OrvaneModals.BlockingLoading {
                    id: overlay
                    accessiblePrefix: "page"
                    startSignals: [page.started]
                    stopSignals: [page.finished]
                }
            }

            Orvane.MouseArea {
                id: outside
                anchors.fill: undefined
                y: 300
                width: 400
                height: 100
            }
        }
    }

    Component {
        id: startedPageComponent
        Item {
            id: page
            property alias overlay: overlay
            signal finished
            width: 400
            height: 300
            OrvaneModals.BlockingLoading {
                id: overlay
                minTime: 200
                startOnCompleted: true
                stopSignals: [page.finished]
            }
        }
    }

    TestCase {
        name: "BlockingLoading"
        when: windowShown

        function timerOf(overlay) {
            for (let i = 0; i < overlay.data.length; ++i) {
                if (overlay.data[i].interval !== undefined)
                    return overlay.data[i];
            }
            return null;
        }

        function test_idle_overlay_creates_nothing() {
            const page = createTemporaryObject(pageComponent, window);
            verify(!page.overlay.active);
            compare(page.overlay.item, null);
            compare(page.overlay.z, 1000);
            compare(page.overlay.width, 400);
            compare(page.overlay.height, 300);
            page.overlay.stopit();
            verify(!page.overlay.isLoading);
            verify(!page.overlay.active, "a stop without a start changes nothing");
        }

        function test_content_is_created_asynchronously() {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.startit();
            verify(page.overlay.isLoading);
            verify(page.overlay.active);
            compare(page.overlay.item, null, "not created within the start");
            tryVerify(() => page.overlay.item !== null);
            const plate = window.findNamed(page.overlay.item, "page_loading_area");
            compare(Qt.rect(plate.x, plate.y, plate.width, plate.height), Qt.rect(168, 118, 64, 64));
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.base));
            compare(plate.Accessible.role, Accessible.Graphic);
            const spinner = window.findNamed(page.overlay.item, "page_loading_spinner");
            compare(spinner.width, 24);
            const dim = findChild(page.overlay.item, "dim");
            compare(dim.color, Qt.color(Orvane.Style.ds4.bg.overlay));
            compare(dim.radius, 0);
            page.overlay.hasBackgroundRadius = true;
            compare(dim.radius, 8);
        }

        function test_stop_before_the_content_exists_abandons_it() {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.minTime = 0;
            page.overlay.startit();
            page.overlay.stopit();
            verify(!page.overlay.active);
            wait(100);
            compare(page.overlay.item, null);
        }

        function test_minimum_time_data() {
            return [
                { tag: "early stop waits for the minimum", minTime: 300, stopAfter: 50, goneAtStop: false },
                { tag: "late stop removes at once", minTime: 100, stopAfter: 250, goneAtStop: true },
                { tag: "no minimum removes at once", minTime: 0, stopAfter: 50, goneAtStop: true }
            ];
        }

        function test_minimum_time(data) {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.minTime = data.minTime;
            page.overlay.startit();
            wait(data.stopAfter);
            page.overlay.stopit();
            verify(!page.overlay.isLoading);
            compare(page.overlay.active, !data.goneAtStop);
            tryCompare(page.overlay, "active", false, 1000);
        }

        function test_second_start_does_not_lengthen_the_minimum() {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.minTime = 1000;
            const begin = Date.now();
            page.overlay.startit();
            wait(600);
            page.overlay.startit();
            wait(100);
            page.overlay.stopit();
            verify(page.overlay.active);
            tryCompare(page.overlay, "active", false, 2000);
            verify(Date.now() - begin < 1450, "gone at the end of the first minimum, not of a second one");
        }

        function test_start_after_the_minimum_runs_a_new_minimum() {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.minTime = 100;
            page.overlay.startit();
            const timer = timerOf(page.overlay);
            tryCompare(timer, "running", false);
            verify(page.overlay.active, "loading until a stop");
            page.overlay.startit();
            verify(timer.running);
            page.overlay.stopit();
            verify(page.overlay.active);
            tryCompare(page.overlay, "active", false);
        }

        function test_start_while_stopping_keeps_loading() {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.minTime = 150;
            page.overlay.startit();
            page.overlay.stopit();
            page.overlay.startit();
            const timer = timerOf(page.overlay);
            tryCompare(timer, "running", false);
            verify(page.overlay.active);
            verify(page.overlay.isLoading);
        }

        function test_covered_area_takes_no_pointer_input() {
            const page = createTemporaryObject(pageComponent, window);
            const coveredClicks = window.signalSpy(page.covered, "clicked");
            const outsideClicks = window.signalSpy(page.outside, "clicked");
            page.overlay.startit();
            tryVerify(() => page.overlay.item !== null);
            mouseMove(page, 100, 100);
            verify(!page.covered.containsMouse);
            mouseClick(page, 100, 100);
            compare(coveredClicks.count, 0);
            mouseClick(page, 100, 350);
            compare(outsideClicks.count, 1, "what lies outside the overlay's parent stays usable");
            mouseMove(window, 790, 590);
        }

        function test_keyboard_focus_stays() {
            const page = createTemporaryObject(pageComponent, window);
            page.field.forceActiveFocus();
            page.overlay.startit();
            tryVerify(() => page.overlay.item !== null);
            verify(page.field.activeFocus);
            keyClick(Qt.Key_A);
            compare(page.field.text, "a");
        }

        function test_signals_start_and_stop() {
            const page = createTemporaryObject(pageComponent, window);
            page.overlay.minTime = 0;
            page.started("export");
            verify(page.overlay.isLoading);
            page.finished();
            verify(!page.overlay.isLoading);
            verify(!page.overlay.active);
        }

        function test_start_on_completion() {
            const page = createTemporaryObject(startedPageComponent, window);
            verify(page.overlay.isLoading);
            verify(page.overlay.active);
            page.finished();
            verify(!page.overlay.isLoading);
            verify(page.overlay.active, "until the minimum time ends");
            tryCompare(page.overlay, "active", false);
        }

        function test_own_completion_callback() {
            let called = 0;
            const page = createTemporaryObject(startedPageComponent, window, {
                "overlay.startOnCompletedCallback": () => ++called
            });
            compare(called, 1);
            verify(!page.overlay.isLoading);
        }
    }
}
