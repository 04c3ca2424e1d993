import QtQuick
import QtTest
import ZelvarTest
import vestiq as Vesq

TestHost {
    id: window

    RootTestCase {
        name: "RootWindow"

        function test_without_a_file_the_welcome_screen_shows() {
            const root = openRoot("");
            const loader = screenLoader(root);
            compare(loader.state, "welcomeScreen");
            verify(loader.item instanceof Vesq.WelcomeScreen);
            verify(findText(loader.item, qsTrId("zelvar_player_start")));
            verify(findText(loader.item, qsTrId("upload_video")));
            compare(loader.item.color, Qt.color("#262626"));
            compare(root.title, qsTrId("zelvar_media_player") + " — 1.0");
            compare(root.minimumWidth, 840);
            compare(root.minimumHeight, 712);
        }

        function test_each_file_ends_on_its_screen_data() {
            return [
                { tag: "a signed export plays verified", file: testHelper.fixtureUrl("signed_h264"),
                  state: "player", badge: "original_file_title" },
                { tag: "a changed byte plays tampered", file: testHelper.fixtureUrl("tampered_signed_byte"),
                  state: "player", badge: "not_original_file_title" },
                { tag: "a clip without signature is not supported", file: testHelper.fixtureUrl("h264"),
                  state: "fileNotSupported" },
                { tag: "a file that is no video is not supported", file: Qt.resolvedUrl("tst_root_window.qml"),
                  state: "fileNotSupported" }
            ];
        }

        function test_each_file_ends_on_its_screen(data) {
            const root = openRoot(data.file);
            const loader = screenLoader(root);
            tryCompare(loader, "state", data.state, 10000);
            if (data.badge) {
                tryVerify(() => findText(loader.item, qsTrId(data.badge)), 10000);
                return;
            }
            // The screen for another try: its illustration tinted in the attention colour.
            verify(loader.item instanceof Vesq.FileNotSupportedScreen);
            verify(findText(loader.item, qsTrId("file_type_not_support")));
            verify(findText(loader.item, qsTrId("select_another_button")));
            compare(loader.item.illustrationKind, ui.ds4.illustrationKind.ATTENTION);
        }

        function test_the_player_page_stays_through_the_verdict() {
            const root = openRoot(testHelper.fixtureUrl("signed_h264"));
            const loader = screenLoader(root);
            const pages = [];
            const notePage = () => {
                if (loader.item instanceof Vesq.MainScreen)
                    pages.push(loader.item);
            };
            notePage();
            loader.itemChanged.connect(notePage);
            tryCompare(root.controller, "verificationStatus", Vesq.verificationStatus.Verified, 10000);
            tryCompare(root.controller, "sourceStatus", Vesq.sourceStatus.Valid, 10000);
            compare(loader.state, "player");
            compare(pages.length, 1);
            compare(loader.item, pages[0]);
        }

        function test_a_drop_opens_the_file_on_every_screen_data() {
            return [
                { tag: "onto the title bar of the welcome screen", start: "", y: 10,
                  screen: "welcomeScreen", text: testHelper.fixtureUrl("signed_h264").toString(), state: "player" },
                { tag: "onto the unsupported-file screen", start: testHelper.fixtureUrl("h264"), y: 300,
                  screen: "fileNotSupported", text: testHelper.fixtureUrl("signed_h264").toString(), state: "player" },
                { tag: "onto the player page", start: testHelper.fixtureUrl("signed_h264"), y: 300,
                  screen: "player", text: testHelper.fixtureUrl("h264").toString(), state: "fileNotSupported" },
                { tag: "without text nothing opens", start: "", y: 300,
                  screen: "welcomeScreen", text: "", state: "welcomeScreen" }
            ];
        }

        function test_a_drop_opens_the_file_on_every_screen(data) {
            const root = openRoot(data.start);
            const loader = screenLoader(root);
            tryCompare(loader, "state", data.screen, 10000);
            testHelper.dropText(root, 400, data.y, data.text);
            const expectedName = data.text === "" ? "" : data.text.substring(data.text.lastIndexOf("/") + 1);
            compare(root.controller.mediaFileName, expectedName);
            tryCompare(loader, "state", data.state, 10000);
        }

        function test_leaving_full_screen_asks_for_the_normal_window() {
            const root = openRoot("");
            root.showMaximized();
            tryCompare(root, "visibility", Window.Maximized);
            root.toggleFullscreen();
            tryCompare(root, "visibility", Window.FullScreen);
            root.toggleFullscreen();
            tryCompare(root, "visibility", Window.Windowed);
        }
    }
}
