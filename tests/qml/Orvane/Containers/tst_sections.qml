import QtQuick
import QtTest
import Orvane.Components as OrvaneComponents
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        x: 50
        y: 50
        width: 320
        height: 500
    }

    component Row68: OrvaneComponents.OrvaneComponent {
        height: 68
        width: parent.width
    }

    Component {
        id: twoRowsComponent
        OrvaneContainers.Section {
            property alias first: first
            property alias second: second
            Row68 { id: first }
            Row68 { id: second }
        }
    }

    Component { id: captionComponent; OrvaneRows.TitleLeftAlign { title: "Device" } }
    Component { id: blockComponent; Rectangle { height: 30 } }

    Component {
        id: delegateComponent
        OrvaneContainers.SectionRoundedDelegate {
            Rectangle { width: parent.width; height: 40 }
        }
    }

    Component {
        id: headerSectionComponent
        OrvaneContainers.HeaderSection {
            Rectangle { width: parent.width; height: 40 }
        }
    }

    TestCase {
        name: "Sections"
        when: windowShown

        function maskOf(delegate) {
            return findChild(delegate, "cornersShape");
        }

        function test_default_header_and_footer_are_empty_items() {
            const section = createTemporaryObject(twoRowsComponent, host);
            verify(section.headerItem !== null);
            verify(section.footerItem !== null);
            compare(section.headerItem.height, 0);
            compare(section.footerItem.height, 0);
            compare(section.width, 320);
            compare(section.first.y, 0);
        }

        function test_presets_data() {
            return [
                { tag: "Section", type: "Section", spacing: 8, height: 144, rounded: false },
                { tag: "SectionSpace", type: "SectionSpace", spacing: 8, height: 144, rounded: false },
                { tag: "SectionRegular", type: "SectionRegular", spacing: 1, height: 137, rounded: false },
                { tag: "SectionRounded", type: "SectionRounded", spacing: 1, height: 137, rounded: true },
                { tag: "SectionRounded through its delegates", type: "SectionRounded", spacing: 1, height: 137, rounded: false,
                  properties: "isRoundedThroughDelegate: true" }
            ];
        }

        function test_presets(data) {
            const section = createTemporaryQmlObject(
                "import QtQuick; import Orvane.Components; import Orvane.Containers; " + data.type + " { "
                + (data.properties || "") + "\n"
                + "OrvaneComponent { width: parent.width; height: 68 } OrvaneComponent { width: parent.width; height: 68 } }",
                host);
            tryCompare(section, "height", data.height);
            const column = findChild(section, "rowColumn");
            compare(column.spacing, data.spacing);
            compare(column.layer.enabled, data.rounded);
            if (data.rounded) {
                verify(column.layer.effect);
                const mask = findChild(column, "blockMask");
                compare(mask.radius, 12);
                compare(mask.width, 320);
                compare(mask.height, 137);
                verify(!mask.visible);
            }
        }

        function test_hidden_row_takes_no_room() {
            const section = createTemporaryObject(twoRowsComponent, host);
            tryCompare(section, "height", 144);
            section.first.visible = false;
            tryCompare(section, "height", 68);
            compare(section.second.y, 0);
        }

        function test_header_and_footer_add_their_heights() {
            const section = createTemporaryObject(twoRowsComponent, host, { header: captionComponent, footer: blockComponent });
            compare(section.headerItem.height, 28);
            tryCompare(section, "height", 28 + 144 + 30);
            compare(section.headerItem.y, 0);
            compare(section.first.mapToItem(section, 0, 0).y, 28);
            compare(section.footerItem.mapToItem(section, 0, 0).y, 28 + 144);
            compare(section.footerItem.width, 320);
        }

        function test_header_can_be_replaced_and_removed() {
            const section = createTemporaryObject(twoRowsComponent, host, { header: captionComponent });
            tryCompare(section, "height", 28 + 144);
            section.header = blockComponent;
            compare(section.headerItem.height, 30);
            compare(section.height, 174);
            section.header = null;
            compare(section.headerItem, null);
            compare(section.height, 144);
            compare(section.first.mapToItem(section, 0, 0).y, 0);
        }

        function test_header_follows_its_item_height() {
            const section = createTemporaryObject(twoRowsComponent, host, { header: captionComponent });
            tryCompare(section, "height", 28 + 144);
            section.headerItem.title = "A caption long enough to wrap onto a second line of the row";
            compare(section.headerItem.height, 48);
            compare(section.height, 48 + 144);
        }

        function test_rows_follow_the_section_enable_state() {
            const section = createTemporaryObject(twoRowsComponent, host, { isEnabled: false });
            verify(!section.first.isEnabled);
            section.second.isEnabled = true;
            verify(section.second.isEnabled);
            section.isEnabled = true;
            verify(section.first.isEnabled);
        }

        function test_delegate_corners_data() {
            return [
                { tag: "neither", isFirst: false, isLast: false, layer: false, maskY: -12, maskHeight: 64 },
                { tag: "first", isFirst: true, isLast: false, layer: true, maskY: 0, maskHeight: 52 },
                { tag: "last", isFirst: false, isLast: true, layer: true, maskY: -12, maskHeight: 52 },
                { tag: "both", isFirst: true, isLast: true, layer: true, maskY: 0, maskHeight: 40 }
            ];
        }

        function test_delegate_corners(data) {
            const delegate = createTemporaryObject(delegateComponent, host, { isFirst: data.isFirst, isLast: data.isLast });
            tryCompare(delegate, "height", 40);
            compare(delegate.layer.enabled, data.layer);
            const mask = maskOf(delegate);
            compare(mask.radius, 12);
            compare(mask.y, data.maskY);
            compare(mask.height, data.maskHeight);
            compare(mask.parent.width, 320);
            compare(mask.parent.height, 40);
        }

        function test_delegate_without_a_parent_has_no_width() {
            const delegate = createTemporaryObject(delegateComponent, null);
            compare(delegate.width, 0);
        }

        function test_header_section_rounds_its_top_only() {
            const header = createTemporaryObject(headerSectionComponent, host, { section: "Cameras" });
            const delegate = findChild(header, "delegate");
            verify(!delegate.layer.enabled);
            tryCompare(header, "height", 40);
            header.useInContainerContentWithRoundedSections = true;
            verify(delegate.isFirst);
            verify(!delegate.isLast);
            verify(delegate.layer.enabled);
            header.headerSpacing = 4;
            compare(delegate.spacing, 4);
        }
    }
}
