import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Devices as OrvaneDevices
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        x: 100
        y: 100
        width: 400
        height: 300
    }

    Component {
        id: multiComponent
        OrvaneDevices.DeviceSelectionMulti {
            accessiblePrefix: "cam"
            defaultImage: Orvane.Style.icons.Settings.M
        }
    }

    // A sortable row on a row that counts the presses it lets through.
    Component {
        id: sortComponent
        ClickableRow {
            property alias device: device
            width: 500
            OrvaneDevices.DeviceSortSmall {
                id: device
                accessiblePrefix: "cam"
                title: "Front door"
                icon: Orvane.Style.icons.Settings.M
            }
        }
    }

    TestCase {
        name: "DeviceItems"
        when: windowShown

        readonly property string longText: "Recorded by the camera above the north entrance of the warehouse, next to the loading bay and the gate"

        function init() {
            failOnWarning(/.*/);
            mouseMove(window, 5, 5);
        }

        function part(item, name) {
            const found = window.findNamed(item, name);
            verify(found, name);
            return found;
        }

        function leftOf(item, row) {
            return item.mapToItem(row, 0, 0).x;
        }

        function test_multi_row_layout() {
            const row = createTemporaryObject(multiComponent, host, { statusIcons: null });
            tryCompare(row, "height", 88);
            compare(row.width, 400);
            const picture = part(row, "cam_default_image");
            verify(picture === row.image);
            compare(picture.mapToItem(row, 0, 0), Qt.point(16, 12));
            compare(picture.width, 64);
            const mark = part(row, "cam_checkbox_icon");
            compare(leftOf(mark, row), 400 - 40);
            compare(mark.y, 32);
            row.title = "Front door";
            row.subtitle = "Offline since 10:24";
            const name = part(row, "cam_name_text");
            compare(leftOf(name, row), 96);
            compare(name.width, 400 - 96 - 56);
            compare(name.elide, Text.ElideRight);
            tryCompare(row, "height", 88);
            tryVerify(() => name.mapToItem(row, 0, 0).y === 24, 1000, "the 40-pixel column is centred");
        }

        function test_status_icon_row_data() {
            const icons = [{ source: Orvane.Style.icons.Settings.M }];
            return [
                { tag: "an empty list in DEFAULT shows an empty row", statusIcons: [], deviceState: Orvane.Style.ds4.deviceState.DEFAULT, visible: true },
                { tag: "icons in DEFAULT", statusIcons: icons, deviceState: Orvane.Style.ds4.deviceState.DEFAULT, visible: true },
                { tag: "null hides the row", statusIcons: null, deviceState: Orvane.Style.ds4.deviceState.DEFAULT, visible: false },
                { tag: "OFFLINE hides the row", statusIcons: icons, deviceState: Orvane.Style.ds4.deviceState.OFFLINE, visible: false }
            ];
        }

        function test_status_icon_row(data) {
            const row = createTemporaryObject(multiComponent, host, { statusIcons: data.statusIcons, deviceState: data.deviceState, description: "Garage" });
            compare(part(row, "cam_atom_status_icons_area").visible, data.visible);
            verify(!part(row, "cam_state_text").visible, "the state line never shows");
        }

        function test_subtitle_colour_data() {
            return [
                { tag: "WARNING", status: Orvane.Style.ds4.status.WARNING, colour: Orvane.Style.ds4.figure.warningContrast },
                { tag: "DEFAULT", status: Orvane.Style.ds4.status.DEFAULT, colour: Orvane.Style.ds4.figure.secondary },
                { tag: "ATTENTION", status: Orvane.Style.ds4.status.ATTENTION, colour: Orvane.Style.ds4.figure.secondary },
                { tag: "POSITIVE", status: Orvane.Style.ds4.status.POSITIVE, colour: Orvane.Style.ds4.figure.secondary }
            ];
        }

        function test_subtitle_colour(data) {
            const row = createTemporaryObject(multiComponent, host, { subtitle: "Updating", status: data.status });
            compare(part(row, "cam_subtitle_text").color, Qt.color(data.colour));
        }

        function test_multi_row_background() {
            const row = createTemporaryObject(multiComponent, host, { isSelected: true });
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest), "selection changes nothing");
            mouseMove(row, 200, 40);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.highest), "no hover by default");
            row.hasHover = true;
            mouseMove(row, 201, 40);
            compare(row.color, Qt.color(Orvane.Style.ds4.bg.high));
        }

        function test_a_click_leaves_the_choice_to_the_host() {
            const row = createTemporaryObject(multiComponent, host);
            const clicks = window.signalSpy(row, "clicked");
            const mark = part(row, "cam_checkbox_icon");
            compare(mark.source, Orvane.Style.icons.Circle.M);
            compare(mark.color, Qt.color(Orvane.Style.ds4.figure.nonessential));
            mouseClick(mark);
            compare(clicks.count, 1);
            verify(!row.isChecked);
            row.isChecked = true;
            compare(mark.source, Orvane.Style.multicolorIcons.Check.M);
            compare(mark.color.a, 0, "the check keeps its own colours");
        }

        function test_mark_enable_state_data() {
            const behavior = Orvane.Style.ds4.stateBehavior;
            return [
                { tag: "INHERITED, enabled row", behavior: behavior.INHERITED, rowEnabled: true, dimmed: false },
                { tag: "INHERITED, disabled row", behavior: behavior.INHERITED, rowEnabled: false, dimmed: true },
                { tag: "ALWAYS_DISABLED", behavior: behavior.ALWAYS_DISABLED, rowEnabled: true, dimmed: true },
                { tag: "ALWAYS_ENABLED, disabled row", behavior: behavior.ALWAYS_ENABLED, rowEnabled: false, dimmed: false },
                { tag: "an unknown code, disabled row", behavior: 9, rowEnabled: false, dimmed: false }
            ];
        }

        function test_mark_enable_state(data) {
            const row = createTemporaryObject(multiComponent, host, { buttonIconStateBehavior: data.behavior, isEnabled: data.rowEnabled, title: "Garage" });
            compare(part(row, "cam_checkbox_icon").opacity, data.dimmed ? Orvane.Style.disabledOpacity : 1);
            compare(part(row, "cam_name_text").opacity, data.rowEnabled ? 1 : Orvane.Style.disabledOpacity);
        }

        function test_sort_row_layout_data() {
            return [
                { tag: "all parts", properties: {}, iconLeft: 56, textLeft: 96 },
                { tag: "without the remove button", properties: { isRemoveButton: false }, iconLeft: 16, textLeft: 56 },
                { tag: "without remove button and icon", properties: { isRemoveButton: false, isDeviceIcon: false }, iconLeft: -1, textLeft: 16 }
            ];
        }

        function test_sort_row_layout(data) {
            const device = createTemporaryObject(sortComponent, host).device;
            for (const key in data.properties)
                device[key] = data.properties[key];
            compare(device.width, 452);
            compare(device.height, 68);
            const icon = part(device, "cam_device_icon_icon");
            const title = part(device, "cam_title_text");
            const handle = part(device, "cam_burger_button_icon_button_icon");
            tryVerify(() => leftOf(title, device) === data.textLeft, 1000, "text column left");
            if (data.iconLeft >= 0)
                compare(leftOf(icon, device), data.iconLeft);
            compare(leftOf(title, device), data.textLeft);
            compare(leftOf(title, device) + title.width, 452 - 56);
            compare(leftOf(handle, device), 452 - 40);
            compare(handle.mapToItem(device, 0, 0).y, 22);
            compare(handle.color, Qt.color(Orvane.Style.ds3.figure.nonessential));
            compare(part(device, "cam_remove_button_icon_button_icon").color, Qt.color(Orvane.Style.colors.attention));
        }

        function test_sort_row_subtitle_data() {
            return [
                { tag: "no subtitle: the title alone is centred", subtitle: "" },
                { tag: "a long subtitle is cut after two lines", subtitle: longText }
            ];
        }

        function test_sort_row_subtitle(data) {
            const device = createTemporaryObject(sortComponent, host).device;
            device.subtitle = data.subtitle;
            const title = part(device, "cam_title_text");
            const subtitle = part(device, "cam_subtitle_text");
            compare(subtitle.visible, data.subtitle !== "");
            if (!subtitle.visible) {
                tryVerify(() => title.mapToItem(device, 0, 0).y === 24, 1000, "title top");
                return;
            }
            compare(subtitle.lineCount, 2);
            compare(subtitle.height, 40);
            verify(subtitle.truncated);
            compare(subtitle.color, Qt.color(Orvane.Style.colors.secondary));
        }

        function test_sort_row_presses_data() {
            return [
                { tag: "the remove button keeps its press", target: "cam_remove_button_icon_button_icon", removes: 1, dragging: false, rowPresses: 0 },
                { tag: "the drag handle raises the flag and passes the press on", target: "cam_burger_button_icon_button_icon", removes: 0, dragging: true, rowPresses: 1 },
                { tag: "the body passes the press on", target: "cam_title_text", removes: 0, dragging: false, rowPresses: 1 },
                { tag: "the device icon passes the press on", target: "cam_device_icon_icon", removes: 0, dragging: false, rowPresses: 1 }
            ];
        }

        function test_sort_row_presses(data) {
            const holder = createTemporaryObject(sortComponent, host);
            const device = holder.device;
            const removes = window.signalSpy(device, "remove");
            const clicks = window.signalSpy(device, "clicked");
            mouseClick(part(device, data.target));
            compare(removes.count, data.removes);
            compare(device.isDragging, data.dragging);
            compare(holder.presses, data.rowPresses);
            compare(clicks.count, 0);
            compare(device.opacity, 1);
            compare(device.color, Qt.color(data.dragging ? Orvane.Style.ds4.special.selection : Orvane.Style.ds4.bg.highest));
            if (data.dragging) {
                mouseClick(device, 200, 34);
                verify(device.isDragging, "only the host lowers the flag");
                device.isDragging = false;
                compare(device.color, Qt.color(Orvane.Style.ds4.bg.highest));
            }
        }

        function test_sort_row_body_ignores_hover() {
            const device = createTemporaryObject(sortComponent, host).device;
            device.hasHover = true;
            mouseMove(device, 200, 34);
            verify(!device.isHovered);
            compare(device.color, Qt.color(Orvane.Style.ds4.bg.highest));
            for (const name of ["cam_title_text", "cam_device_icon_icon", "cam_burger_button_icon_button_icon"])
                compare(part(device, name).opacity, 1, name);
        }
    }
}
