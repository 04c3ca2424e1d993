import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    Component {
        id: rowComponent
        ClickableRow {
            property alias select: select
            OrvaneControls.Select { id: select; accessiblePrefix: "camera" }
        }
    }

    TestCase {
        name: "Select"
        when: windowShown

        function icon(select) {
            return window.findNamed(select, "camera_select_icon");
        }

        function test_looks_data() {
            return [
                { tag: "new mark", properties: {}, shown: true, source: Orvane.Style.icons.Check.M, color: Orvane.Style.ds4.figure.interactive, clicks: 1 },
                { tag: "single, not checked", properties: { isChecked: false }, shown: false, source: Orvane.Style.icons.Circle.M, color: Orvane.Style.ds4.figure.nonessential, clicks: 0 },
                { tag: "multiple, checked", properties: { isMultiSelection: true }, shown: true, source: Orvane.Style.multicolorIcons.Check.M, color: Orvane.Style.ds4.figure.transparent, clicks: 1 },
                { tag: "multiple, not checked", properties: { isMultiSelection: true, isChecked: false }, shown: true, source: Orvane.Style.icons.Circle.M, color: Orvane.Style.ds4.figure.nonessential, clicks: 1 }
            ];
        }

        function test_looks(data) {
            const row = createTemporaryObject(rowComponent, window);
            const select = row.select;
            for (const name in data.properties)
                select[name] = data.properties[name];
            const clicked = window.signalSpy(select, "clicked");
            const checked = select.isChecked;
            compare(select.width, 24);
            compare(select.height, 24);
            compare(icon(select).visible, data.shown);
            compare(icon(select).source, data.source);
            compare(icon(select).color, Qt.color(data.color));
            compare(icon(select).Accessible.ignored, !data.shown);
            mouseClick(select, 12, 12);
            compare(clicked.count, data.clicks);
            compare(select.isChecked, checked, "the mark never changes itself");
            compare(row.clicks, 0, "an empty mark still keeps the click");
            icon(select).Accessible.pressAction();
            compare(clicked.count, 2 * data.clicks);
        }

        function test_own_colours_of_the_multicolour_check() {
            const select = createTemporaryObject(rowComponent, window).select;
            select.isMultiSelection = true;
            tryVerify(() => icon(select).isReady);
            // The multicolour picture is drawn as it is, not through the recolouring effect.
            compare(window.findItem(icon(select), item => item.sourceSize !== undefined).visible, true);
            compare(window.findItem(icon(select), item => item.colorizationColor !== undefined).visible, false);
        }

        function test_disabled_mark() {
            const row = createTemporaryObject(rowComponent, window);
            const select = row.select;
            select.isEnabled = false;
            const clicked = window.signalSpy(select, "clicked");
            compare(icon(select).opacity, Orvane.Style.disabledOpacity);
            verify(!icon(select).Accessible.checkable);
            mouseClick(select, 12, 12);
            icon(select).Accessible.pressAction();
            compare(clicked.count, 0);
            compare(row.clicks, 0);
        }

        function test_right_button_is_not_taken() {
            const row = createTemporaryObject(rowComponent, window);
            const clicked = window.signalSpy(row.select, "clicked");
            mouseClick(row.select, 12, 12, Qt.RightButton);
            compare(clicked.count, 0);
            compare(row.clicks, 1);
        }
    }
}
