import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest
import vestiq as Vesq

TestHost {
    id: window

    RootTestCase {
        name: "StartScreens"

        function test_a_video_is_chosen_in_the_open_dialog_which_remembers_its_folder() {
            const root = openRoot("");
            const loader = screenLoader(root);
            const clip = testHelper.fixtureUrl("h264").toString();
            const fixtures = clip.substring(0, clip.lastIndexOf("/"));
            const welcome = loader.item;
            const dialog = findFileDialog(welcome);
            compare(dialog.nameFilters, ["Videos/MP4 (*.mp4)"]);
            compare(dialog.currentFolder, root.playerCtrl.videoPath());
            // Remembered from earlier runs or not, the last video folder is now another one.
            root.playerCtrl.saveVideoPath(Qt.resolvedUrl("tst_start_screens.qml"));
            mouseClick(findText(welcome, qsTrId("upload_video")));
            tryCompare(dialog, "visible", true);
            compare(root.isDialogOpened, true);

            // The user goes to the fixtures and opens a clip without signature.
            dialog.currentFolder = fixtures;
            const overlay = window.findItem(root.contentItem, item => item.toString().startsWith("QQuickOverlay"));
            let entry = null;
            tryVerify(() => {
                entry = window.findItem(overlay, item => item.fileName === "h264.mp4" && item.fileUrl !== undefined);
                return entry !== null;
            }, 5000);
            mouseDoubleClickSequence(entry);
            tryCompare(loader, "state", "fileNotSupported", 10000);
            compare(root.playerCtrl.mediaFileName, "h264.mp4");
            compare(root.isDialogOpened, false);

            // The next dialog starts where that clip came from; giving up changes nothing.
            const unsupported = loader.item;
            const nextDialog = findFileDialog(unsupported);
            compare(nextDialog.currentFolder.toString(), fixtures);
            mouseClick(findText(unsupported, qsTrId("select_another_button")));
            tryCompare(nextDialog, "visible", true);
            nextDialog.reject();
            tryCompare(nextDialog, "visible", false);
            compare(root.isDialogOpened, false);
            compare(loader.state, "fileNotSupported");
            compare(loader.item, unsupported);
        }

        // Cameras and FAT media write ".MP4": listed in any case, under the filter's own label.
        function test_the_open_dialog_lists_mp4_files_in_any_case() {
            const root = openRoot("");
            const welcome = screenLoader(root).item;
            const dialog = findFileDialog(welcome);
            mouseClick(findText(welcome, qsTrId("upload_video")));
            tryCompare(dialog, "visible", true);
            dialog.currentFolder = testHelper.folderWithFiles(["a.mp4", "b.MP4", "c.Mp4", "d.mP4", "e.txt", "f.mp4.txt"]);
            const listed = () => {
                const names = [];
                window.findItem(root.contentItem, item => {
                    if (item.fileUrl !== undefined && item.visible)
                        names.push(item.fileName);
                    return false;
                });
                return names.sort();
            };
            tryVerify(() => listed().length === 4, 5000);
            compare(listed(), ["a.mp4", "b.MP4", "c.Mp4", "d.mP4"]);
            verify(window.findItem(root.contentItem, item => item.displayText === "Videos/MP4 (*.mp4)" && item.visible),
                   "the filter's label");
            dialog.reject();
            tryCompare(dialog, "visible", false);
        }

        function test_the_loading_screen_spins() {
            const root = openRoot("");
            root.playerCtrl.changeSource(testHelper.fixtureUrl("signed_h264"));
            const loader = screenLoader(root);
            compare(loader.state, "loadingScreen");
            verify(loader.item instanceof Vesq.LoadingScreen);
            const spinner = window.findItem(loader.item, item => item.sizeInPixels !== undefined);
            compare(spinner.width, 40);
            verify(spinner.visible);
        }
    }

    // The loading screen as the user sees it while a file opens: its spinner is drawn inside
    // the page's rounded mask and turns. Drawn only under Xvfb (tst_qml_vestiq_pixels).
    RootTestCase {
        name: "LoadingScreenPixels"

        // How many pixels of the region have the colour, give or take a little.
        function count(picture, region, colour) {
            const wanted = Qt.color(colour);
            let found = 0;
            for (let y = region.y; y < region.y + region.height; ++y) {
                for (let x = region.x; x < region.x + region.width; ++x) {
                    const pixel = Qt.color(picture.pixel(x, y));
                    if (Math.abs(pixel.r - wanted.r) + Math.abs(pixel.g - wanted.g) + Math.abs(pixel.b - wanted.b) < 0.1)
                        ++found;
                }
            }
            return found;
        }

        function keep(picture, name) {
            const path = testHelper.artefactPath(name);
            if (path !== "")
                picture.save(path);
        }

        function cleanup() {
            testHelper.useTranslation("");
        }

        function test_the_spinner_is_drawn_and_turns() {
            if (Qt.platform.pluginName === "offscreen")
                skip("layers draw nothing in the software renderer: run under Xvfb");
            // The kept pictures show the English texts, whose widths a person can judge.
            testHelper.useTranslation("en");
            const root = openRoot("");
            compare(root.statusBarTitle, "Zelvar Media Player — 1.0", "the English title, as a person reads it in the picture");
            const loader = screenLoader(root);
            // The media player checks the new source.
            loader.screen = Vesq.shownScreen.Loading;
            tryCompare(loader, "state", "loadingScreen");
            const spinner = window.findItem(loader.item, item => item.sizeInPixels !== undefined);
            const corner = spinner.mapToItem(root.contentItem, 0, 0);
            const region = Qt.rect(Math.floor(corner.x), Math.floor(corner.y), spinner.width, spinner.height);
            let first = null;
            tryVerify(() => count(first = grabImage(root.contentItem), region, Orvane.Style.ds4.figure.interactive) > 100, 3000,
                      "the spinner's arc is drawn");
            keep(first, "first.png");
            let second = null;
            tryVerify(() => {
                second = grabImage(root.contentItem);
                for (let y = region.y; y < region.y + region.height; y += 2) {
                    for (let x = region.x; x < region.x + region.width; x += 2) {
                        if (!Qt.colorEqual(first.pixel(x, y), second.pixel(x, y)))
                            return true;
                    }
                }
                return false;
            }, 3000, "the spinner turns");
            keep(second, "second.png");
            verify(count(second, region, Orvane.Style.ds4.figure.interactive) > 100, "the arc is still drawn");
        }
    }
}
