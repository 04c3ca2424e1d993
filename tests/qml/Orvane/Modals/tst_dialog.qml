import QtQuick
import QtQuick.Controls
import QtTest
import Orvane as Orvane
import Orvane.Modals as OrvaneModals
import ZelvarTest

TestHost {
    id: window

    readonly property string dialogUrl: "qrc:/qt/qml/Orvane/Modals/Dialog.qml"

    Component {
        id: dialogComponent
        OrvaneModals.Dialog {}
    }

    Item {
        id: nestedCreator
        x: 600
        y: 500
        width: 50
        height: 50
    }

    ClickableRow {
        id: behind
        width: 800
        height: 600
    }

    TestCase {
        name: "Dialog"
        when: windowShown

        property var actions: []

        function init() {
            actions = [];
            behind.presses = 0;
        }

        function buttonData(name) {
            return { text: name, action: () => actions.push(name) };
        }

        function openDialog(properties) {
            const dialog = createTemporaryObject(dialogComponent, window, Object.assign({
                title: "Video integrity is confirmed",
                subtitle: "The footage was not modified",
                primaryButtonData: buttonData("Got it")
            }, properties || {}));
            dialog.open();
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        function part(dialog, name) {
            const found = window.findNamed(dialog.contentItem, name);
            verify(found, name);
            return found;
        }

        function test_one_button_dialog() {
            const dialog = openDialog();
            compare(dialog.width, 500);
            compare(dialog.height, 165);
            compare(part(dialog, "dialog_popup_container").Accessible.role, Accessible.Section);
            const heading = part(dialog, "dialog_popup_title_text");
            compare(heading.text, "Video integrity is confirmed");
            compare(heading.font.pixelSize, 20);
            compare(heading.horizontalAlignment, Text.AlignHCenter);
            const description = part(dialog, "dialog_popup_description_text");
            compare(description.text, "The footage was not modified");
            compare(description.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            const first = part(dialog, "dialog_popup_first_button_contained_area");
            compare(first.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(first.mapToItem(dialog.contentItem, 0, 0), Qt.point(24, 24 + 28 + 1 + 24 + 24));
            compare(Qt.size(first.width, first.height), Qt.size(452, 40));
            compare(part(dialog, "dialog_popup_first_button_contained_text").text, "Got it");
            verify(!part(dialog, "dialog_popup_second_button_area").visible);
            verify(!part(dialog, "dialog_popup_third_button_area").visible);
        }

        // A screen reader names the dialog by its title, and again when the title changes.
        function test_named_by_its_title() {
            const dialog = openDialog();
            const popupItem = dialog.contentItem.parent;
            compare(popupItem.Accessible.name, "Video integrity is confirmed");
            dialog.title = "This video is not original";
            compare(popupItem.Accessible.name, "This video is not original");
        }

        function test_button_colours_data() {
            const status = Orvane.Style.ds4.status;
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "a warning primary is drawn as default", button: "first", status: status.WARNING, colour: figure.interactive },
                { tag: "an attention primary keeps its colour", button: "first", status: status.ATTENTION, colour: figure.attention },
                { tag: "a primary without status is default", button: "first", status: undefined, colour: figure.interactive },
                { tag: "an attention secondary keeps its colour", button: "third", status: status.ATTENTION, colour: figure.attention },
                { tag: "a positive secondary is drawn as default", button: "third", status: status.POSITIVE, colour: figure.interactive },
                { tag: "the extra button ignores its status", button: "second", status: status.ATTENTION, colour: figure.interactive }
            ];
        }

        function test_button_colours(data) {
            const key = { first: "primaryButtonData", second: "extraButtonData", third: "secondaryButtonData" }[data.button];
            const properties = {};
            properties[key] = { text: "Delete", status: data.status };
            const dialog = openDialog(properties);
            const plate = data.button === "first"
                    ? part(dialog, "dialog_popup_first_button_contained_area")
                    : part(dialog, "dialog_popup_" + data.button + "_button_area");
            const colour = data.button === "first" ? plate.color : plate.border.color;
            compare(colour, Qt.color(data.colour));
        }

        function test_outlined_buttons_data() {
            return [
                { tag: "extra", properties: { extraButtonData: { text: "Later" } }, shown: ["first", "second"], height: 213 },
                { tag: "secondary", properties: { secondaryButtonData: { text: "Cancel" } }, shown: ["first", "third"], height: 213 },
                { tag: "both", properties: { extraButtonData: { text: "Later" }, secondaryButtonData: { text: "Cancel" } },
                  shown: ["first", "second", "third"], height: 261 },
                { tag: "an empty text hides the button", properties: { extraButtonData: { text: "" }, secondaryButtonData: {} },
                  shown: ["first"], height: 165 }
            ];
        }

        function test_outlined_buttons(data) {
            const dialog = openDialog(data.properties);
            compare(dialog.height, data.height);
            let y = 24 + 28 + 1 + 24 + 24;
            for (const name of data.shown) {
                const suffix = name === "first" ? "_button_contained_area" : "_button_area";
                const plate = part(dialog, "dialog_popup_" + name + suffix);
                compare(plate.mapToItem(dialog.contentItem, 0, 0).y, y, name);
                y += 48;
            }
            compare(y - 8 + 24, data.height, "the last button ends 24 px above the bottom");
        }

        function test_clicks_run_the_actions_data() {
            return [
                { tag: "primary, left", name: "first_button_contained_area", button: Qt.LeftButton, actions: ["Got it"] },
                { tag: "primary, right", name: "first_button_contained_area", button: Qt.RightButton, actions: ["Got it"] },
                { tag: "extra, left", name: "second_button_area", button: Qt.LeftButton, actions: ["Later"] },
                { tag: "extra, right", name: "second_button_area", button: Qt.RightButton, actions: [] },
                { tag: "secondary, left", name: "third_button_area", button: Qt.LeftButton, actions: ["Cancel"] },
                { tag: "secondary, right", name: "third_button_area", button: Qt.RightButton, actions: [] }
            ];
        }

        function test_clicks_run_the_actions(data) {
            const dialog = openDialog({ extraButtonData: buttonData("Later"), secondaryButtonData: buttonData("Cancel") });
            mouseClick(part(dialog, "dialog_popup_" + data.name), 100, 20, data.button);
            compare(actions, data.actions);
            wait(50);
            verify(dialog.opened, "an action that does not close leaves the dialog open");
        }

        function test_an_action_may_close_the_dialog() {
            let dialog = null;
            dialog = openDialog({ primaryButtonData: { text: "Got it", action: () => dialog.close() } });
            let gone = false;
            dialog.Component.destruction.connect(() => gone = true);
            mouseClick(part(dialog, "dialog_popup_first_button_contained_area"));
            tryVerify(() => gone);
        }

        function test_defaults_and_missing_actions() {
            const dialog = createTemporaryObject(dialogComponent, window);
            dialog.open();
            tryCompare(dialog, "opened", true);
            compare(part(dialog, "dialog_popup_title_text").text, "Title");
            compare(part(dialog, "dialog_popup_description_text").text, "Subtitle");
            compare(part(dialog, "dialog_popup_first_button_contained_text").text, "title");
            mouseClick(part(dialog, "dialog_popup_first_button_contained_area"));
            dialog.primaryButtonData = { text: "No action" };
            mouseClick(part(dialog, "dialog_popup_first_button_contained_area"));
            verify(dialog.opened);
        }

        function test_escape_closes_and_destroys_and_outside_presses_do_nothing() {
            const dialog = openDialog();
            let gone = false;
            dialog.Component.destruction.connect(() => gone = true);
            mouseClick(window, 20, 300);
            keyClick(Qt.Key_Backspace);
            wait(50);
            verify(dialog.opened);
            compare(behind.presses, 0, "the dim takes the press");
            compare(actions, []);
            keyClick(Qt.Key_Escape);
            tryVerify(() => gone);
        }

        function test_created_by_url_inside_any_item() {
            const component = Qt.createComponent(window.dialogUrl);
            compare(component.status, Component.Ready, component.errorString());
            const dialog = component.createObject(nestedCreator, { title: "T", subtitle: "S", primaryButtonData: buttonData("Got it") });
            dialog.open();
            tryCompare(dialog, "opened", true);
            // Centred, on whole pixels.
            compare(dialog.contentItem.mapToItem(window, 0, 0), Qt.point(150, Math.round((600 - 165) / 2)));
            dialog.close();
        }
    }
}
