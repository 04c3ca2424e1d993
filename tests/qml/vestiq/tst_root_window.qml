import QtQuick
import QtTest
import Orvane as Orvane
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
            // At least 840 × 712, but never larger than the screen, here one of 800 × 800.
            compare(Qt.size(root.Screen.width, root.Screen.height), Qt.size(800, 800));
            compare(root.minimumWidth, 800);
            compare(root.minimumHeight, 712);
            compare(Qt.size(root.width, root.height), Qt.size(800, 712));
        }

        // The screen written into the screen loader stands for the facade's.
        function test_each_screen_shows_its_page_data() {
            const screen = Vesq.shownScreen;
            return [
                { tag: "a file not supported", screen: screen.FileNotSupported, state: "fileNotSupported",
                  type: Vesq.FileNotSupportedScreen },
                { tag: "a file loading", screen: screen.Loading, state: "loadingScreen", type: Vesq.LoadingScreen },
                { tag: "a file playing", screen: screen.Player, state: "player", type: Vesq.MainScreen },
                { tag: "nothing yet and no file given", file: "", screen: screen.Welcome, state: "welcomeScreen",
                  type: Vesq.WelcomeScreen },
                { tag: "nothing yet for the file given", file: testHelper.fixtureUrl("signed_h264"),
                  screen: screen.Welcome, state: "", type: null }
            ];
        }

        function test_each_screen_shows_its_page(data) {
            const root = openRoot(data.file ?? "");
            const loader = screenLoader(root);
            loader.screen = data.screen;
            compare(loader.state, data.state);
            if (data.type)
                verify(loader.item instanceof data.type, String(loader.item));
            else
                compare(loader.item, null);
            // Every page lies on the body's colour, which the window clears itself to.
            compare(root.color, Qt.color("#1c1c1c"));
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
                  state: "fileNotSupported",
                  refused: /^Failed to parse file ".*tst_root_window\.qml" reason: "Data is not an ISO media file"$/ },
                { tag: "a path that names nothing is not supported, and the screen says why",
                  file: "file:///nonexistent/clip.mp4", state: "fileNotSupported",
                  refused: /^Failed to parse file "\/nonexistent\/clip\.mp4" reason: "No such file or directory"$/,
                  said: "The file cannot be opened: No such file or directory" }
            ];
        }

        function test_each_file_ends_on_its_screen(data) {
            if (data.refused)
                ignoreWarning(data.refused);
            testHelper.useTranslation("en");
            try {
                const root = openRoot(data.file);
                const loader = screenLoader(root);
                tryCompare(loader, "state", data.state, 10000);
                if (data.badge) {
                    tryVerify(() => findText(loader.item, qsTrId(data.badge)), 10000);
                    return;
                }
                // The screen for another try: its illustration tinted in the attention colour, and
                // what it says of the file.
                verify(loader.item instanceof Vesq.FileNotSupportedScreen);
                verify(findText(loader.item, qsTrId("file_type_not_support")));
                verify(findText(loader.item, qsTrId("select_another_button")));
                compare(loader.item.illustrationKind, Orvane.Style.ds4.illustrationKind.ATTENTION);
                tryVerify(() => findText(loader.item, data.said ?? qsTrId("select_another_text")), 10000);
            } finally {
                testHelper.useTranslation("");
            }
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
            tryCompare(root.playerCtrl, "verificationStatus", Vesq.verificationStatus.Verified, 10000);
            tryCompare(root.playerCtrl, "sourceStatus", Vesq.sourceStatus.Valid, 10000);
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
            compare(root.playerCtrl.mediaFileName, expectedName);
            tryCompare(loader, "state", data.state, 10000);
        }

        // Only a local file opens: a web address is neither fetched nor played under the verdict
        // of the file on screen.
        function test_a_drop_opens_the_first_local_file_data() {
            const signed = testHelper.fixtureUrl("signed_h264").toString();
            const clip = testHelper.fixtureUrl("h264").toString();
            return [
                { tag: "a web address opens nothing", urls: ["https://example.com/signed_h264.mp4"],
                  name: "signed_h264.mp4", state: "player" },
                { tag: "a web address as text opens nothing", text: "https://example.com/h264.mp4",
                  name: "signed_h264.mp4", state: "player" },
                { tag: "several items open the first local file", urls: ["https://example.com/a.mp4", clip, signed],
                  name: "h264.mp4", state: "fileNotSupported" },
                { tag: "lines of text open the first local file", text: "https://example.com/a.mp4\r\n" + clip,
                  name: "h264.mp4", state: "fileNotSupported" }
            ];
        }

        function test_a_drop_opens_the_first_local_file(data) {
            const root = openPlayer("signed_h264", Vesq.verificationStatus.Verified);
            const loader = screenLoader(root);
            const page = loader.item;
            if (data.urls)
                testHelper.dropUrls(root, 400, 300, data.urls);
            else
                testHelper.dropText(root, 400, 300, data.text);
            compare(root.playerCtrl.mediaFileName, data.name);
            tryCompare(loader, "state", data.state, 10000);
            if (data.state === "player") {
                compare(loader.item, page);
                compare(root.playerCtrl.verificationStatus, Vesq.verificationStatus.Verified);
            }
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
