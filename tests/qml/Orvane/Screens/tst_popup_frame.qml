import QtQuick
import QtQuick.Controls
import QtTest
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers
import Orvane.Screens as OrvaneScreens
import ZelvarTest

TestHost {
    id: window

    // A user's height for the popup, bound before the popup is complete.
    property real userHeight: 0

    // A content that asks for a height, as the library's page containers do.
    component Content: Item {
        property real contentHeight: 0
        width: parent.width
        height: parent.height
    }

    Component {
        id: popupComponent
        OrvaneScreens.ScreenItemPopup {
            property alias inner: inner
            Content { id: inner }
        }
    }

    Component {
        id: containerPopupComponent
        OrvaneScreens.ScreenItemPopup {
            property alias container: container
            OrvaneContainers.ContainerContent {
                id: container
                height: parent.height
                Rectangle { width: parent.width; height: 100 }
            }
        }
    }

    Component {
        id: boundHeightPopupComponent
        OrvaneScreens.ScreenItemPopup {
            property alias inner: inner
            height: window.userHeight
            Content { id: inner }
        }
    }

    Component {
        id: emptyPopupComponent
        OrvaneScreens.ScreenItemPopup {
            property alias inner: inner
            Rectangle { id: inner; width: 100; height: 50 }
        }
    }

    // A window of its own, of the height a test gives it.
    Window {
        id: otherWindow

        // How often a popup asked this window to move.
        property int systemMoveRequests: 0

        // Stands in for the window system's move: counts the request, moves nothing.
        function startSystemMove() {
            ++systemMoveRequests;
            return false;
        }

        width: 800
        height: 600

        Item {
            id: otherWindowContent

            anchors.fill: parent
        }
    }

    Item {
        id: nestedCreator
        x: 40
        y: 300
        width: 100
        height: 100
    }

    Component { id: headerComponent; Rectangle { height: 57 } }
    Component { id: header56Component; Rectangle { height: 56 } }
    Component { id: footerComponent; Rectangle { height: 40 } }

    Component {
        id: inputPopupComponent
        OrvaneScreens.ScreenItemPopup {
            property alias field: field
            Content { contentHeight: 200 }
            TextInput { id: field; width: 200; height: 30 }
        }
    }

    TestCase {
        name: "PopupFrame"
        when: windowShown

        // A test that showed the other window gives the keyboard back to the test's own.
        function cleanup() {
            if (!otherWindow.visible)
                return;
            otherWindow.hide();
            window.Window.window.requestActivate();
            tryCompare(window.Window.window, "active", true);
        }

        function openPopup(component, properties) {
            const popup = createTemporaryObject(component, window, properties || {});
            popup.open();
            tryCompare(popup, "opened", true);
            return popup;
        }

        function plateOf(popup) {
            return popup.contentItem;
        }

        // The area that holds the popup's content.
        function contentAreaOf(popup) {
            return popup.inner.parent;
        }

        function test_content_height_data() {
            return [
                { tag: "odd content is made even", contentHeight: 301, header: null, height: 302, area: 302 },
                { tag: "a fraction rounds up", contentHeight: 301.2, header: null, height: 302, area: 302 },
                { tag: "even content stays", contentHeight: 302, header: null, height: 302, area: 302 },
                { tag: "an odd header makes the content odd", contentHeight: 300, header: headerComponent, height: 358, area: 301 },
                { tag: "no content height takes the cap", contentHeight: 0, header: null, height: 536, area: 536 },
                { tag: "tall content is capped", contentHeight: 1000, header: headerComponent, height: 536, area: 536 - 57 }
            ];
        }

        function test_content_height(data) {
            const popup = createTemporaryObject(popupComponent, window, { header: data.header });
            popup.inner.contentHeight = data.contentHeight;
            popup.open();
            tryCompare(popup, "opened", true);
            compare(popup.height, data.height);
            compare(contentAreaOf(popup).height, data.area);
            compare(plateOf(popup).height, data.height);
            compare(popup.width, 500);
            compare(popup.inner.y, 0);
            compare(contentAreaOf(popup).y, data.header ? 57 : 0);
        }

        function test_first_child_without_content_height_takes_the_cap() {
            const popup = openPopup(emptyPopupComponent, { footer: footerComponent });
            compare(contentAreaOf(popup).height, 536 - 40);
            compare(popup.height, 536);
            compare(popup.footerItem.mapToItem(plateOf(popup), 0, 0).y, 536 - 40);
        }

        function test_page_container_sizes_the_popup() {
            const popup = openPopup(containerPopupComponent);
            compare(popup.container.contentHeight, 148);
            compare(popup.height, 148);
        }

        function test_given_height_is_kept() {
            const popup = openPopup(popupComponent, { height: 638 });
            popup.inner.contentHeight = 100;
            compare(popup.height, 638);
            compare(contentAreaOf(popup).height, 638);
        }

        function test_growing_content_data() {
            return [
                { tag: "sized by its content", component: popupComponent, properties: {}, height: 400 },
                { tag: "given a height", component: popupComponent, properties: { height: 300 }, height: 300 },
                { tag: "a user's height binding that is 0 when complete: sized by its content",
                  component: boundHeightPopupComponent, properties: {}, height: 400 }
            ];
        }

        function test_growing_content(data) {
            window.userHeight = 0;
            const popup = openPopup(data.component, data.properties);
            popup.inner.contentHeight = 300;
            if (data.properties.height === undefined)
                compare(popup.height, 300);
            popup.inner.contentHeight = 400;
            compare(popup.height, data.height);
            window.userHeight = 500;
            compare(popup.height, data.height, "a user's binding no longer applies");
            compare(contentAreaOf(popup).height, data.height, "the content area fills the popup");
        }

        function test_centred_over_the_window_data() {
            return [
                { tag: "created on the window's root", creator: window, height: 300, top: 150 },
                { tag: "created on an item inside the window", creator: nestedCreator, height: 300, top: 150 },
                // Half a pixel would blur its text and lines.
                { tag: "an odd height, on whole pixels", creator: window, height: 299, top: 151 }
            ];
        }

        function test_centred_over_the_window(data) {
            const popup = createTemporaryObject(popupComponent, data.creator, { height: data.height });
            popup.open();
            tryCompare(popup, "opened", true);
            compare(popup.parent, Overlay.overlay);
            compare(plateOf(popup).mapToItem(window, 0, 0), Qt.point(150, data.top));
        }

        function test_plate() {
            const popup = openPopup(popupComponent, { height: 300 });
            const plate = plateOf(popup);
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.low));
            compare(plate.radius, 12);
            verify(plate.clip);
            verify(plate.layer.enabled);
            compare(popup.background.color, Qt.color(Orvane.Style.ds4.bg.overlay));
            verify(popup.modal);
            compare(popup.closePolicy, Popup.CloseOnEscape);
        }

        function test_fades_in_and_dims() {
            const popup = createTemporaryObject(popupComponent, window, { height: 300 });
            popup.open();
            verify(popup.opacity < 1, "fades in");
            tryCompare(popup, "opacity", 1);
            const dim = Array.from(Overlay.overlay.children).find(child => child.color !== undefined);
            compare(dim.color, Qt.color(Orvane.Style.ds4.bg.overlay));
            compare(dim.width, 800);
            compare(dim.height, 600);
        }

        function test_escape_closes_and_the_popup_destroys_itself() {
            const popup = openPopup(popupComponent, { height: 300 });
            const closed = window.signalSpy(popup, "closed");
            let gone = false;
            popup.Component.destruction.connect(() => gone = true);
            mouseClick(window, 20, 100);
            verify(popup.opened, "a press outside does not close it");
            keyClick(Qt.Key_Escape);
            verify(popup.opacity > 0, "fades out before closing");
            compare(closed.count, 0);
            tryCompare(closed, "count", 1);
            tryVerify(() => gone);
        }

        function test_kept_after_closing_when_asked() {
            const popup = openPopup(popupComponent, { height: 300, destructOnClose: false });
            popup.close();
            tryCompare(popup, "visible", false);
            wait(50);
            verify(popup.contentItem);
            popup.open();
            tryCompare(popup, "opened", true);
        }

        function test_context_hears_the_destruction() {
            let destructions = 0;
            const popup = openPopup(popupComponent, { height: 300, context: { onDestruction: () => ++destructions } });
            popup.close();
            tryVerify(() => destructions === 1);
        }

        function test_keys_data() {
            return [
                { tag: "Return", key: Qt.Key_Return, enter: 1, backspace: 0 },
                { tag: "Enter of the keypad", key: Qt.Key_Enter, enter: 1, backspace: 0 },
                { tag: "Backspace", key: Qt.Key_Backspace, enter: 0, backspace: 1 },
                { tag: "another key", key: Qt.Key_A, enter: 0, backspace: 0 }
            ];
        }

        function test_keys(data) {
            let enter = 0;
            let backspace = 0;
            const popup = openPopup(inputPopupComponent, {
                enterOrReturnedPressedCallback: () => ++enter,
                backspacePressedCallback: () => ++backspace
            });
            keyClick(data.key);
            compare(enter, data.enter);
            compare(backspace, data.backspace);
            popup.field.forceActiveFocus();
            popup.field.text = "ab";
            popup.field.cursorPosition = 2;
            keyClick(data.key);
            compare(enter, 2 * data.enter, "keys the focused item leaves alone reach the plate");
            compare(popup.field.text, data.key === Qt.Key_Backspace ? "a" : data.key === Qt.Key_A ? "aba" : "ab");
            compare(backspace, data.backspace, "the field takes its own Backspace");
        }

        function test_keys_without_callbacks_do_nothing() {
            const popup = openPopup(inputPopupComponent);
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Backspace);
            verify(popup.opened);
        }

        function test_drag_strip_moves_the_window_data() {
            return [
                { tag: "in the top strip", y: 10, requests: 1 },
                { tag: "below the strip", y: 60, requests: 0 }
            ];
        }

        // The strip asks the window the popup is shown in.
        function test_drag_strip_moves_the_window(data) {
            otherWindow.height = 600;
            otherWindow.show();
            const popup = createTemporaryObject(popupComponent, otherWindowContent, { height: 300 });
            popup.open();
            tryCompare(popup, "opened", true);
            otherWindow.systemMoveRequests = 0;
            mouseDrag(otherWindowContent, 400, data.y, 100, 40);
            compare(otherWindow.systemMoveRequests, data.requests);
        }

        function test_popups_are_at_most_the_even_window_height_minus_64_data() {
            return [
                { tag: "713 high", height: 713, maxPopupHeight: 648 },
                { tag: "712 high", height: 712, maxPopupHeight: 648 },
                { tag: "681 high", height: 681, maxPopupHeight: 616 }
            ];
        }

        // The bound follows the window the popup is shown in, not the window of the test.
        function test_popups_are_at_most_the_even_window_height_minus_64(data) {
            otherWindow.height = data.height;
            otherWindow.show();
            const popup = createTemporaryObject(popupComponent, otherWindowContent);
            popup.open();
            tryCompare(popup, "opened", true);
            compare(popup.maxPopupHeight, data.maxPopupHeight);
            compare(popup.height, data.maxPopupHeight, "a content without a height takes the cap");
        }

        function test_step_heights() {
            const popup = openPopup(popupComponent, { header: header56Component });
            compare(popup.maxStepHeight, 536 - 56);
            compare(popup.minStepHeight, 700);
            popup.footer = footerComponent;
            compare(popup.maxStepHeight, 536 - 56 - 40);
            popup.header = null;
            compare(popup.maxStepHeight, 536 - 40);
            compare(popup.headerItem, null);
        }
    }
}
