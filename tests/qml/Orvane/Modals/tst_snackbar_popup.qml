import QtQuick
import QtQuick.Controls
import QtTest
import Orvane as Orvane
import Orvane.Modals as OrvaneModals
import ZelvarTest

TestHost {
    id: window

    readonly property string threeLines: "First line\nsecond line\nthird line"

    width: 1280
    height: 800

    // The window behind the notice, counting the clicks that reach it.
    ClickableRow {
        id: backdrop
        anchors.fill: parent
    }

    // What a page of the window does with keys: a shortcut of the window, and an item of the
    // page that holds the focus and handles its own keys.
    Shortcut {
        id: windowShortcut
        property int activations: 0
        sequence: "Ctrl+M"
        onActivated: ++activations
    }

    Item {
        id: page
        property int spaces: 0
        focus: true
        Keys.onSpacePressed: ++spaces
    }

    Component {
        id: popupComponent
        OrvaneModals.SnackBarPopup {
            accessiblePrefix: "notice"
            title: "Recording stopped"
            subtitle: "Camera 1"
        }
    }

    Component {
        id: notASnackbarComponent
        Rectangle { height: 30 }
    }

    TestCase {
        name: "SnackBarPopup"
        when: windowShown

        function init() {
            failOnWarning(/.*/);
        }

        function createPopup() {
            return createTemporaryObject(popupComponent, window);
        }

        // Opened and fully slid up.
        function showPopup() {
            const popup = createPopup();
            popup.open();
            tryCompare(popup, "y", 800 - 64 - 24);
            return popup;
        }

        function part(popup, name) {
            const found = window.findNamed(popup.contentItem, "notice" + name);
            verify(found, name);
            return found;
        }

        function card(popup) {
            return part(popup, "_area");
        }

        // The display timer and the close timer lie beside the card's loader.
        function timer(popup, interval) {
            const resources = card(popup).parent.parent.resources;
            for (let i = 0; i < resources.length; ++i) {
                if (resources[i] instanceof Timer && resources[i].interval === interval)
                    return resources[i];
            }
            fail("no timer of " + interval + " ms");
        }

        // Whether the object has been destroyed, asked later.
        function destruction(object) {
            const watch = { destroyed: false };
            object.Component.destruction.connect(() => watch.destroyed = true);
            return watch;
        }

        function test_slides_up_into_the_bottom_right_corner_once_faded_in() {
            const popup = createPopup();
            let yWhenOpened = -1;
            popup.openedChanged.connect(() => yWhenOpened = popup.y);
            compare(popup.width, 340);
            compare(popup.height, 64);
            popup.open();
            verify(popup.opacity < 1, "fades in first");
            compare(popup.y, 800, "below the bottom edge");
            compare(popup.x, 1280 - 340 - 24);
            tryCompare(popup, "opened", true);
            compare(yWhenOpened, 800, "the slide starts once the popup is opened");
            tryCompare(popup, "y", 712);
            compare(popup.x, 916);
            compare(card(popup).width, 340);
            compare(card(popup).mapToItem(window, 0, 0), Qt.point(916, 712));
        }

        function test_display_timer_counts_from_the_creation() {
            const popup = createPopup();
            const displayTimer = timer(popup, 5000);
            verify(displayTimer.running, "runs before the popup is opened");
            verify(!displayTimer.repeat);
        }

        function test_slides_down_closes_and_destroys_itself_data() {
            return [
                { tag: "five seconds after its creation", end: popup => timer(popup, 5000).triggered() },
                { tag: "on a click on the card's cross", end: popup => mouseClick(part(popup, "_close_button_icon")) }
            ];
        }

        function test_slides_down_closes_and_destroys_itself(data) {
            const popup = showPopup();
            const closed = window.signalSpy(popup, "closed");
            const destroyed = destruction(popup);
            const displayTimer = timer(popup, 5000);
            const closeTimer = timer(popup, 100);
            data.end(popup);
            compare(popup.y, 712, "slides from where it stands");
            verify(popup.opened, "closes only once slid down");
            verify(closeTimer.running);
            verify(!displayTimer.running, "the display time is over");
            tryCompare(popup, "y", 800);
            tryCompare(closed, "count", 1);
            tryVerify(() => destroyed.destroyed);
        }

        function test_leaves_the_window_its_keys_and_clicks() {
            const popup = showPopup();
            keyClick(Qt.Key_Escape);
            verify(popup.opened, "Escape does not close it");
            mouseClick(window, 600, 700);
            compare(backdrop.clicks, 1, "no dim blocks the window");
            mouseClick(window, 916 + 20, 712 + 20);
            compare(backdrop.clicks, 1, "the card takes its own clicks");
            verify(popup.opened);
        }

        function test_window_keys_still_work_under_it() {
            page.forceActiveFocus();
            const popup = showPopup();
            keyClick(Qt.Key_M, Qt.ControlModifier);
            compare(windowShortcut.activations, 1, "the window's shortcut");
            keyClick(Qt.Key_Space);
            compare(page.spaces, 1, "the focused page's own keys");
            verify(page.activeFocus);
            verify(popup.opened);
        }

        function test_card_shows_the_popup_properties() {
            const popup = showPopup();
            const bar = card(popup);
            const figure = Orvane.Style.ds4.figure;
            compare(bar.color, Qt.color(Orvane.Style.ds4.bg.lowest));
            compare(part(popup, "_close_button_icon").color, Qt.color(figure.contrast));
            compare(part(popup, "_subtitle_text").color, Qt.color(figure.contrast));
            compare(part(popup, "_title_text").color, Qt.color(figure.contrast));
            popup.color = Orvane.Style.ds4.bg.high;
            popup.crossIconColor = figure.interactive;
            popup.subtitleColor = figure.secondary;
            popup.status = Orvane.Style.ds4.status.ATTENTION;
            compare(bar.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(part(popup, "_close_button_icon").color, Qt.color(figure.interactive));
            compare(part(popup, "_subtitle_text").color, Qt.color(figure.secondary));
            compare(part(popup, "_title_text").color, Qt.color(figure.attention));
        }

        function test_height_follows_the_texts() {
            const popup = showPopup();
            popup.title = threeLines;
            compare(part(popup, "_title_text").text, threeLines);
            tryCompare(popup, "height", 3 * 20 + 20 + 24);
            tryCompare(popup, "y", 800 - 104 - 24);
            popup.subtitle = "";
            verify(!part(popup, "_subtitle_text").visible);
            tryCompare(popup, "height", 3 * 20 + 24);
            tryCompare(popup, "y", 800 - 84 - 24);
        }

        function test_a_card_of_another_type_is_unloaded_and_the_popup_closes() {
            const popup = showPopup();
            const closed = window.signalSpy(popup, "closed");
            const destroyed = destruction(popup);
            const closeTimer = timer(popup, 100);
            const loader = card(popup).parent;
            testHelper.expectError("qrc :: ERROR :: snackbarComponent must be a Snackbar instance.");
            loader.sourceComponent = notASnackbarComponent;
            compare(loader.item, null);
            compare(popup.height, 0);
            verify(closeTimer.running);
            verify(popup.opened, "closes 100 ms later");
            tryCompare(closed, "count", 1);
            tryVerify(() => destroyed.destroyed);
        }
    }
}
