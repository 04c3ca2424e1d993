import QtQuick
import QtQuick.Layouts
import QtTest
import Orvane as Orvane
import Orvane.Screens as OrvaneScreens
import ZelvarTest

TestHost {
    id: window

    component Filler: Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
    }

    Component {
        id: pageComponent
        OrvaneScreens.ScreenItem {
            property alias filler: filler
            width: 400
            height: 500
            accessiblePrefix: "welcome"
            Filler { id: filler }
        }
    }

    Component {
        id: headerComponent
        OrvaneScreens.HeaderScreenItem {
            property alias area: area
            Rectangle { width: parent.width; height: 48; Orvane.MouseArea { id: area } }
            Rectangle { width: parent.width; height: 40 }
        }
    }

    Component {
        id: footerComponent
        OrvaneScreens.FooterScreenItem {
            property alias area: area
            accessiblePrefix: "actions"
            Rectangle { width: parent.width; height: 48; Orvane.MouseArea { id: area } }
        }
    }

    Component { id: emptyHeaderComponent; OrvaneScreens.HeaderScreenItem { Item { width: 10 } } }
    Component { id: emptyFooterComponent; OrvaneScreens.FooterScreenItem {} }
    Component { id: plainItemComponent; Item { height: 40 } }

    Component {
        id: sideBySideComponent
        RowLayout {
            property alias sidebar: sidebar
            property alias page: page
            width: 1000
            height: 400
            spacing: 0
            OrvaneScreens.ScreenItemSidebar { id: sidebar }
            OrvaneScreens.ScreenItemResponsive { id: page }
        }
    }

    Component {
        id: screenComponent
        OrvaneScreens.Screen {
            property alias first: first
            property alias second: second
            accessiblePrefix: "player"
            header: Rectangle { height: 32 }
            OrvaneScreens.ScreenItemSidebar { id: first; sidebarWidth: 200 }
            OrvaneScreens.ScreenItemResponsive { id: second }
        }
    }

    Component {
        id: screenHostComponent
        Item {
            width: 800
            height: 600
        }
    }

    TestCase {
        name: "PageFrames"
        when: windowShown

        function test_content_fills_a_frame_without_header_and_footer() {
            const page = createTemporaryObject(pageComponent, window);
            compare(page.color, Qt.color(Orvane.Style.ds4.bg.lowest));
            tryCompare(page.filler, "height", 500);
            compare(page.filler.width, 400);
            compare(page.filler.mapToItem(page, 0, 0), Qt.point(0, 0));
            compare(page.objectName, "welcome");
            compare(page.Accessible.role, Accessible.Section);
        }

        function test_header_and_footer_heights_data() {
            return [
                { tag: "header of two items", header: headerComponent, footer: null, top: 90, bottom: 0 },
                { tag: "footer of one item", header: null, footer: footerComponent, top: 0, bottom: 80 },
                { tag: "both", header: headerComponent, footer: footerComponent, top: 90, bottom: 80 },
                { tag: "empty ones take no room", header: emptyHeaderComponent, footer: emptyFooterComponent, top: 0, bottom: 0 }
            ];
        }

        function test_header_and_footer_heights(data) {
            const page = createTemporaryObject(pageComponent, window, { header: data.header, footer: data.footer });
            tryCompare(page.filler, "height", 500 - data.top - data.bottom);
            compare(page.filler.mapToItem(page, 0, 0).y, data.top);
        }

        function test_footer_plate() {
            const page = createTemporaryObject(pageComponent, window, { footer: footerComponent });
            const footer = window.findNamed(page, "actions_area");
            compare(footer.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(footer.Accessible.role, Accessible.Grouping);
            tryCompare(footer, "height", 80);
            compare(footer.area.parent.mapToItem(footer, 0, 0), Qt.point(24, 8));
            compare(footer.area.parent.width, 352);
            footer.hasBackground = false;
            compare(footer.color, Qt.color(Orvane.Style.ds4.figure.transparent));
            footer.customMargins = { left: 0, right: 0, top: 0, bottom: 10 };
            compare(footer.height, 58);
            compare(footer.area.parent.width, 400);
        }

        function test_wrong_header_is_refused_for_good() {
            testHelper.expectError("qrc :: ERROR :: Header of ScreenItem must be a HeaderScreenItem instance.");
            const page = createTemporaryObject(pageComponent, window, { header: plainItemComponent });
            tryCompare(page.filler, "height", 500);
            page.header = headerComponent;
            wait(20);
            compare(page.filler.height, 500, "a later header is not loaded");
        }

        function test_wrong_footer_is_refused_for_good() {
            testHelper.expectError("qrc :: ERROR :: Footer of ScreenItem must be a FooterScreenItem instance.");
            const page = createTemporaryObject(pageComponent, window, { footer: plainItemComponent });
            tryCompare(page.filler, "height", 500);
            page.footer = footerComponent;
            wait(20);
            compare(page.filler.height, 500);
        }

        function test_rounding() {
            const page = createTemporaryObject(pageComponent, window);
            verify(page.layer.enabled);
            verify(page.layer.effect);
            const mask = findChild(page, "maskShape");
            compare(mask.radius, 12);
            compare(mask.width, 400);
            compare(mask.height, 500);
            verify(!mask.visible);
            page.round = false;
            verify(!page.layer.enabled);
        }

        function test_sidebar_and_responsive_page_share_a_row() {
            const row = createTemporaryObject(sideBySideComponent, window);
            tryCompare(row.sidebar, "width", 320);
            compare(row.page.width, 680);
            compare(row.page.height, 400);
        }

        function test_context_data() {
            return [
                { tag: "default arguments", properties: {}, json: "{}" },
                { tag: "one number", properties: { onCompletedArguments: { count: 3 } }, json: "{\"count\":3}" }
            ];
        }

        function test_context(data) {
            const calls = [];
            const context = {
                onCompleted: text => calls.push("completed " + text),
                onDestruction: () => calls.push("destruction")
            };
            const page = pageComponent.createObject(window, Object.assign({ context: context }, data.properties));
            compare(calls, ["completed " + data.json]);
            page.destroy();
            tryCompare(calls, "length", 2);
            compare(calls[1], "destruction");
        }

        function test_context_given_later_hears_only_the_destruction() {
            const calls = [];
            const page = pageComponent.createObject(window);
            page.context = { onCompleted: () => calls.push("completed"), onDestruction: () => calls.push("destruction") };
            page.destroy();
            tryCompare(calls, "length", 1);
            compare(calls[0], "destruction");
        }

        function test_overlay_covers_the_content_area_only() {
            const page = createTemporaryObject(pageComponent, window, { header: headerComponent, footer: footerComponent });
            const overlay = page.blockingLoading;
            compare(overlay.accessiblePrefix, "welcome");
            overlay.startit();
            tryVerify(() => overlay.item !== null);
            tryCompare(overlay, "height", 500 - 90 - 80);
            compare(overlay.mapToItem(page, 0, 0).y, 90);
            verify(window.findNamed(page, "welcome_loading_area"));
            const header = findChild(page, "headerLoader").item;
            const footer = window.findNamed(page, "actions_area");
            const headerSpy = window.signalSpy(header.area, "clicked");
            const footerSpy = window.signalSpy(footer.area, "clicked");
            mouseClick(header.area);
            mouseClick(footer.area);
            compare(headerSpy.count, 1);
            compare(footerSpy.count, 1);
        }

        function test_screen_lays_pages_out_in_a_row() {
            const host = createTemporaryObject(screenHostComponent, window);
            const screen = createTemporaryObject(screenComponent, host);
            compare(screen.width, 800);
            compare(screen.color, Qt.color(Orvane.Style.ds4.bg.lowest));
            compare(screen.objectName, "player_screen");
            tryCompare(screen.first, "width", 200);
            compare(screen.first.mapToItem(screen, 0, 0), Qt.point(8, 32));
            compare(screen.second.mapToItem(screen, 0, 0), Qt.point(8 + 200 + 4, 32));
            compare(screen.second.width, 800 - 16 - 200 - 4);
            compare(screen.second.height, 600 - 32 - 8);
        }
    }
}
