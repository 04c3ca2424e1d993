import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtTest
import Orvane as Orvane
import Orvane.Containers as OrvaneContainers
import ZelvarTest

TestHost {
    id: window

    Item {
        id: host
        x: 0
        y: 0
        width: 400
        height: 600
    }

    component Block: Rectangle {
        width: parent.width
        color: "gray"
    }

    Component {
        id: contentComponent
        OrvaneContainers.ContainerContent {
            property alias first: first
            height: parent.height
            Block { id: first; height: 100 }
            Block { height: 50 }
        }
    }

    Component {
        id: longComponent
        OrvaneContainers.Container {
            height: parent.height
            Block { height: 2000 }
        }
    }

    Component {
        id: previewComponent
        OrvaneContainers.Container {
            property alias block: block
            height: parent.height
            containerType: Orvane.Style.ds4.container.imagePreview
            Block { id: block; height: 200 }
        }
    }

    Component {
        id: headerComponent
        OrvaneContainers.HeaderContainer {
            Rectangle { width: parent.width; height: 56 }
        }
    }

    Component {
        id: wrongHeaderComponent
        Rectangle { height: 56 }
    }

    Component {
        id: emptyFooterComponent
        OrvaneContainers.FooterContainer {}
    }

    Component {
        id: footerComponent
        OrvaneContainers.FooterContainer {
            Rectangle { objectName: "footerChild"; width: parent.width; height: 48 }
        }
    }

    Component {
        id: listComponent
        OrvaneContainers.ContainerContent {
            height: 600
            list.delegate: Rectangle {
                required property int index
                width: ListView.view.width
                height: 100
            }
        }
    }

    Component {
        id: sectionHeaderComponent
        OrvaneContainers.HeaderSection {
            Rectangle { width: parent.width; height: 20 }
        }
    }

    Component {
        id: inlineHeaderComponent
        Rectangle { height: 40 }
    }

    Component {
        id: sideBySideComponent
        RowLayout {
            property alias leftContainer: leftContainer
            property alias rightContainer: rightContainer
            width: 600
            height: 300
            spacing: 0
            OrvaneContainers.Container { id: leftContainer }
            OrvaneContainers.Container { id: rightContainer }
        }
    }

    ListModel {
        id: groupedModel
        ListElement { group: "A" }
        ListElement { group: "A" }
        ListElement { group: "B" }
    }

    TestCase {
        name: "Container"
        when: windowShown

        function viewOf(container) {
            return window.findNamed(container, container.accessiblePrefix + "_scroll_view");
        }

        function test_content_height_of_the_column() {
            const container = createTemporaryObject(contentComponent, host);
            tryCompare(container, "contentHeight", 222);
            compare(container.implicitHeight, 222);
            container.header = headerComponent;
            compare(container.contentHeight, 278);
            compare(viewOf(container).y, 56);
            compare(container.first.mapToItem(container, 0, 0).y, 56 + 24);
            compare(container.first.width, 352);
        }

        function test_hidden_container_asks_for_no_height() {
            const container = createTemporaryObject(contentComponent, host, { visible: false });
            tryCompare(container, "contentHeight", 222);
            compare(container.implicitHeight, 0);
        }

        function test_content_width_data() {
            return [
                { tag: "wide view limited to 500", width: 700, hasMaxWidth: true, contentWidth: 500, x: 100 },
                { tag: "narrow view below the limit", width: 400, hasMaxWidth: true, contentWidth: 352, x: 24 },
                { tag: "wide view without the limit", width: 700, hasMaxWidth: false, contentWidth: 652, x: 24 }
            ];
        }

        function test_content_width(data) {
            const container = createTemporaryObject(contentComponent, host, { hasMaxWidth: data.hasMaxWidth });
            container.width = data.width;
            compare(container.first.width, data.contentWidth);
            compare(container.first.mapToItem(container, 0, 0).x, data.x);
        }

        function test_header_of_a_wrong_type_is_refused_for_good() {
            testHelper.expectError("qrc :: ERROR :: Header of Container must be a HeaderContainer instance.");
            const container = createTemporaryObject(contentComponent, host, { header: wrongHeaderComponent });
            tryCompare(container, "contentHeight", 222);
            compare(viewOf(container).y, 0);
            container.header = headerComponent;
            compare(container.contentHeight, 222, "a later header is not loaded");
            compare(viewOf(container).y, 0);
        }

        function test_footer_container_data() {
            return [
                { tag: "empty", component: emptyFooterComponent, height: 0 },
                { tag: "one child of 48", component: footerComponent, height: 80 }
            ];
        }

        function test_footer_container(data) {
            const container = createTemporaryObject(contentComponent, host, { footer: data.component });
            tryCompare(container, "contentHeight", 222 + data.height);
            const view = viewOf(container);
            compare(view.y + view.height, 600 - data.height);
        }

        function test_footer_plate() {
            const container = createTemporaryObject(contentComponent, host, { footer: footerComponent });
            const footer = findChild(container, "footerLoader").item;
            tryCompare(footer, "height", 80);
            compare(footer.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(footer.width, 400);
            const child = findChild(footer, "footerChild");
            compare(child.mapToItem(footer, 0, 0), Qt.point(24, 8));
            compare(child.width, 352);
            footer.hasBackground = false;
            compare(footer.color, Qt.color(Orvane.Style.ds4.figure.transparent));
        }

        function test_automatic_top_margin_data() {
            return [
                { tag: "content shorter than the view is centred", blockHeight: 200, topMargin: 200 },
                { tag: "content taller than the view starts at the top", blockHeight: 900, topMargin: 0 }
            ];
        }

        function test_automatic_top_margin(data) {
            const container = createTemporaryObject(previewComponent, host);
            container.block.height = data.blockHeight;
            tryCompare(container, "topMargin", data.topMargin);
            tryVerify(() => container.block.mapToItem(container, 0, 0).y === data.topMargin);
        }

        function test_positionViewAtBeginning() {
            const container = createTemporaryObject(longComponent, host);
            const view = viewOf(container);
            tryCompare(view.scrollBar, "visible", true);
            container.flickable.contentY = 800;
            container.positionViewAtBeginning();
            compare(container.flickable.contentY, 0);
        }

        function test_containers_share_a_row_equally() {
            const row = createTemporaryObject(sideBySideComponent, host);
            tryCompare(row.leftContainer, "width", 300);
            compare(row.rightContainer.width, 300);
            compare(row.leftContainer.height, 300);
        }

        function test_accessible_names() {
            const container = createTemporaryObject(contentComponent, host, { accessiblePrefix: "help" });
            compare(container.objectName, "help_container");
            compare(container.Accessible.role, Accessible.Section);
            verify(viewOf(container));
            compare(viewOf(container).scrollBar.objectName, "help_scrollbar");
            const preset = createTemporaryObject(contentComponent, host);
            compare(preset.objectName, "_content_container");
        }

        function test_list_mode_data() {
            return [
                { tag: "empty model", rows: 0, bar: false, reached: 0 },
                { tag: "rows shorter than the view", rows: 3, bar: false, reached: 0 },
                { tag: "long list", rows: 30, bar: true, reached: 2 }
            ];
        }

        function test_list_mode(data) {
            const container = createTemporaryObject(listComponent, host);
            const reached = window.signalSpy(container, "bottomReached");
            container.list.model = data.rows;
            const view = viewOf(container);
            verify(container.list.visible);
            compare(container.list.height, view.height);
            compare(container.list.width, 352);
            compare(container.contentHeight, container.list.contentHeight);
            verify(!view.scrollBar.visible, "the view's own bar stays hidden");
            const bar = container.list.ScrollBar.vertical;
            compare(bar.parent, view);
            compare(bar.visible, data.bar);
            container.list.positionViewAtEnd();
            container.list.positionViewAtBeginning();
            container.list.positionViewAtEnd();
            compare(reached.count, data.reached);
        }

        function test_list_bar_can_be_switched_off() {
            const container = createTemporaryObject(listComponent, host, { isVisibleScrollBar: false });
            container.list.model = 30;
            const bar = container.list.ScrollBar.vertical;
            verify(bar.visible);
            tryCompare(bar, "opacity", 0);
            container.list.contentY = 300;
            wait(250);
            compare(bar.opacity, 0);
        }

        function test_list_header_and_section_heights_data() {
            return [
                { tag: "section header and inline header", section: true, inline: true, listHeader: 40 + 24 },
                { tag: "inline header alone", section: false, inline: true, listHeader: 40 + 48 },
                { tag: "section header alone", section: true, inline: false, listHeader: 24 },
                { tag: "neither", section: false, inline: false, listHeader: 24 }
            ];
        }

        function test_list_header_and_section_heights(data) {
            const container = createTemporaryObject(listComponent, host, {
                sectionHeader: data.section ? sectionHeaderComponent : null,
                inlineListHeader: data.inline ? inlineHeaderComponent : null,
                inlineListFooter: inlineHeaderComponent
            });
            container.list.section.property = "group";
            container.list.model = groupedModel;
            const list = container.list;
            compare(list.headerItem.height, data.listHeader);
            compare(list.footerItem.height, 40 + 48);
            if (!data.section)
                return;
            const headers = [];
            for (let i = 0; i < list.contentItem.children.length; ++i) {
                const child = list.contentItem.children[i];
                const loader = findChild(child, "sectionHeaderLoader");
                if (child.section !== undefined && loader && loader.item)
                    headers.push(child);
            }
            compare(headers.length, 2);
            for (const header of headers) {
                compare(header.height, 20 + 24);
                const loader = findChild(header, "sectionHeaderLoader");
                compare(loader.item.section, header.section);
                compare(loader.y, 24);
            }
        }

        function test_item_model_is_laid_out_again_at_completion() {
            const spy = window.signalSpy(groupedModel, "layoutChanged");
            createTemporaryQmlObject("import Orvane.Containers; Container { height: 300; list.model: groupedModel }", host);
            compare(spy.count, 1);
            createTemporaryQmlObject("import Orvane.Containers; Container { height: 300; list.model: 3 }", host);
            compare(spy.count, 1);
        }
    }
}
