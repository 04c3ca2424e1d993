import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Rows as OrvaneRows
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        x: 100
        y: 100
        width: 320
        height: 400
    }

    Component { id: smallComponent; OrvaneRows.SettingsSingleSelectionSmall { text: "1.5×" } }
    Component { id: singleComponent; OrvaneRows.SettingsSingleSelection {} }
    Component { id: multiComponent; OrvaneRows.SettingsMultiSelection {} }

    TestCase {
        name: "SelectionRows"
        when: windowShown

        readonly property string threeLines: "Keep the recordings of this camera when the storage runs full and warn before anything is deleted"

        function init() {
            failOnWarning(/.*/);
            mouseMove(window, 5, 5);
        }

        function part(row, name) {
            const found = window.findNamed(row, name);
            verify(found, name);
            return found;
        }

        function leftOf(item, row) {
            return item.mapToItem(row, 0, 0).x;
        }

        function rightOf(item, row) {
            return leftOf(item, row) + item.width;
        }

        function test_small_row_geometry_data() {
            return [
                { tag: "text only", properties: {}, height: 32, textLeft: 16, textRight: 304 },
                { tag: "selected", properties: { isSelected: true }, height: 32, textLeft: 16, textRight: 264 },
                { tag: "with an image", properties: { image: "qrc:/qt/qml/Orvane/graphics/device_images/absent.png" }, height: 48, textLeft: 72, textRight: 304 },
                { tag: "with a placeholder", properties: { placeholder: Orvane.Style.icons.Settings.M }, height: 48, textLeft: 72, textRight: 304 },
                { tag: "a larger image keeps the height", properties: { placeholder: Orvane.Style.icons.Settings.M, imageSize: Qt.size(64, 64) }, height: 48, textLeft: 96, textRight: 304 }
            ];
        }

        function test_small_row_geometry(data) {
            if (data.properties.image)
                ignoreWarning(/absent\.png/);
            const row = createTemporaryObject(smallComponent, host, data.properties);
            compare(row.width, 320);
            tryCompare(row, "height", data.height);
            const label = part(row, "_settings_single_selection_option_text");
            compare(leftOf(label, row), data.textLeft);
            compare(rightOf(label, row), data.textRight);
            compare(label.font.pixelSize, 16);
            compare(label.elide, Text.ElideRight);
            const mark = part(row, "_settings_single_selection_checkbox_icon");
            compare(mark.visible, data.properties.isSelected === true);
            compare(rightOf(mark, row), 304);
            compare(mark.y, (row.height - 24) / 2);
            compare(mark.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest), "selection shows as the mark only");
        }

        function test_small_row_picture_or_placeholder() {
            const row = createTemporaryObject(smallComponent, host, { placeholder: Orvane.Style.icons.Settings.M, imageSize: Qt.size(64, 64) });
            const plate = part(row, "_settings_single_selection_option_placeholder_area");
            tryVerify(() => plate.visible);
            const image = plate.parent;
            compare(leftOf(image, row), 16);
            compare(image.height, 64);
            compare(image.mapToItem(row, 0, 0).y, -8);
            verify(part(row, "_settings_single_selection_option_placeholder_icon"));
            row.placeholder = "";
            compare(row.height, 32);
            verify(!image.visible);
            compare(leftOf(part(row, "_settings_single_selection_option_text"), row), 16);
        }

        function test_small_row_status_colours_data() {
            return [
                { tag: "ATTENTION", status: Orvane.Style.ds4.status.ATTENTION, colour: Orvane.Style.ds4.figure.attention },
                { tag: "POSITIVE", status: Orvane.Style.ds4.status.POSITIVE, colour: Orvane.Style.ds4.figure.base },
                { tag: "WARNING", status: Orvane.Style.ds4.status.WARNING, colour: Orvane.Style.ds4.figure.base },
                { tag: "SECONDARY", status: Orvane.Style.ds4.status.SECONDARY, colour: Orvane.Style.ds4.figure.base }
            ];
        }

        function test_small_row_status_colours(data) {
            const row = createTemporaryObject(smallComponent, host, { status: data.status, isSelected: true });
            compare(part(row, "_settings_single_selection_option_text").color, Qt.color(data.colour));
            compare(part(row, "_settings_single_selection_checkbox_icon").color, Qt.color(Orvane.Style.ds4.figure.interactive));
        }

        function test_single_row_heights_data() {
            return [
                { tag: "one-line title", title: "Auto", subtitle: "", icon: "", height: 48 },
                { tag: "title and subtitle", title: "Auto", subtitle: "By the network", icon: "", height: 68 },
                { tag: "both texts empty", title: "", subtitle: "", icon: "", height: 24 },
                { tag: "an icon adds no height", title: "Auto", subtitle: "", icon: Orvane.Style.icons.Settings.M, height: 48 }
            ];
        }

        function test_single_row_heights(data) {
            const row = createTemporaryObject(singleComponent, host, { title: data.title, subtitle: data.subtitle, icon: data.icon });
            tryCompare(row, "height", data.height);
            const title = part(row, "_settings_single_selection_title_text");
            compare(title.visible, data.title !== "");
            compare(leftOf(title, row), data.icon === "" ? 16 : 56);
            compare(rightOf(title, row), 264, "the mark's place stays reserved while hidden");
            verify(!part(row, "_settings_single_selection_checkbox_icon").visible);
        }

        function test_single_row_status_colours_data() {
            return [
                { tag: "DEFAULT", status: Orvane.Style.ds4.status.DEFAULT, colour: Orvane.Style.ds4.figure.base },
                { tag: "POSITIVE", status: Orvane.Style.ds4.status.POSITIVE, colour: Orvane.Style.ds4.figure.positiveContrast },
                { tag: "WARNING", status: Orvane.Style.ds4.status.WARNING, colour: Orvane.Style.ds4.figure.warningContrast },
                { tag: "ATTENTION", status: Orvane.Style.ds4.status.ATTENTION, colour: Orvane.Style.ds4.figure.attention },
                { tag: "HAZARD falls back", status: Orvane.Style.ds4.status.HAZARD, colour: Orvane.Style.ds4.figure.base }
            ];
        }

        function test_single_row_status_colours(data) {
            const row = createTemporaryObject(singleComponent, host, { title: "T", subtitle: "S", icon: Orvane.Style.icons.Settings.M, status: data.status });
            compare(row.statusMapper, data.colour);
            compare(part(row, "_settings_single_selection_icon_icon").color, Qt.color(data.colour));
            compare(part(row, "_settings_single_selection_title_text").color, Qt.color(Orvane.Style.ds4.figure.base));
            compare(part(row, "_settings_single_selection_subtitle_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));
        }

        function test_multi_row_heights_data() {
            return [
                { tag: "both texts empty", title: "", subtitle: "", height: 54 },
                { tag: "one-line title", title: "Motion", subtitle: "", height: 54 },
                { tag: "title and subtitle", title: "Motion", subtitle: "In the yard", height: 68 },
                { tag: "a title of three lines", title: threeLines, subtitle: "", height: 96 }
            ];
        }

        function test_multi_row_heights(data) {
            const row = createTemporaryObject(multiComponent, host, { title: data.title, subtitle: data.subtitle });
            tryCompare(row, "height", data.height);
            const box = part(row, "_settings_multi_selection_checkbox_button_icon");
            compare(rightOf(box, row), 304);
            compare(rightOf(part(row, "_settings_multi_selection_title_text"), row), 264);
        }

        function test_multi_row_checkbox_pictures() {
            const row = createTemporaryObject(multiComponent, host, { title: "Motion", icon: Orvane.Style.icons.Settings.M });
            const box = part(row, "_settings_multi_selection_checkbox_button_icon");
            compare(box.source, Orvane.Style.icons.Square.M);
            compare(box.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            row.isChecked = true;
            compare(box.source, Orvane.Style.icons.Checkbox.M);
            compare(box.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(part(row, "_settings_multi_selection_icon").x, 16);
            compare(leftOf(part(row, "_settings_multi_selection_title_text"), row), 56);
            row.isSelected = true;
            compare(row.color, Qt.color(Orvane.Style.ds4.special.selection), "the base's selection applies here");
            compare(box.source, Orvane.Style.icons.Checkbox.M);
        }

        function test_clicks_data() {
            return [
                { tag: "small row", component: smallComponent, properties: {}, target: "_settings_single_selection_option_text" },
                { tag: "single row", component: singleComponent, properties: { title: "Option" }, target: "_settings_single_selection_title_text" },
                { tag: "multi row text", component: multiComponent, properties: { title: "Option" }, target: "_settings_multi_selection_title_text" },
                { tag: "multi row checkbox", component: multiComponent, properties: { title: "Option" }, target: "_settings_multi_selection_checkbox_button_icon" }
            ];
        }

        function test_clicks(data) {
            const row = createTemporaryObject(data.component, host, data.properties);
            const clicks = window.signalSpy(row, "clicked");
            const target = part(row, data.target);
            mousePress(target);
            compare(row.opacity, data.target.endsWith("_button_icon") ? 1 : 0.6);
            mouseRelease(target);
            compare(clicks.count, 1);
            compare(row.isSelected, false, "the row never selects itself");
            if (row.isChecked !== undefined)
                verify(!row.isChecked);
        }

        function test_disabled_rows_data() {
            const texts = { title: "T", subtitle: "S", icon: Orvane.Style.icons.Settings.M };
            return [
                { tag: "small row", component: smallComponent, properties: {}, parts: ["_settings_single_selection_option_text", "_settings_single_selection_checkbox_icon"] },
                { tag: "single row", component: singleComponent, properties: texts, parts: ["_settings_single_selection_icon_icon", "_settings_single_selection_title_text", "_settings_single_selection_subtitle_text", "_settings_single_selection_checkbox_icon"] },
                { tag: "multi row", component: multiComponent, properties: texts, parts: ["_settings_multi_selection_icon", "_settings_multi_selection_title_text", "_settings_multi_selection_subtitle_text", "_settings_multi_selection_checkbox_button_icon"] }
            ];
        }

        function test_disabled_rows(data) {
            const properties = Object.assign({ isSelected: true, isEnabled: false }, data.properties);
            const row = createTemporaryObject(data.component, host, properties);
            const clicks = window.signalSpy(row, "clicked");
            for (const name of data.parts) {
                const item = part(row, name);
                compare(item.opacity, Orvane.Style.disabledOpacity, name);
                mouseClick(item);
            }
            compare(clicks.count, 0);
            compare(row.opacity, 1);
        }

        function test_default_names() {
            const small = createTemporaryObject(smallComponent, host, { isSelected: true });
            compare(small.objectName, "_area");
            verify(window.findNamed(small, "_settings_single_selection_option_text"));
            const multi = createTemporaryObject(multiComponent, host, { accessiblePrefix: "camera" });
            for (const name of ["camera_area", "camera_settings_multi_selection_title_text", "camera_settings_multi_selection_checkbox_button_icon"])
                verify(window.findNamed(multi, name), name);
        }

        function test_checkbox_accessibility_action_clicks_the_row() {
            const row = createTemporaryObject(multiComponent, host, { title: "Motion" });
            const clicks = window.signalSpy(row, "clicked");
            part(row, "_settings_multi_selection_checkbox_button_icon").parent.Accessible.pressAction();
            compare(clicks.count, 1);
        }
    }
}
