import QtQuick
import QtTest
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
            compare(dialog.currentFolder, root.controller.videoPath());
            // Remembered from earlier runs or not, the last video folder is now another one.
            root.controller.saveVideoPath(Qt.resolvedUrl("tst_start_screens.qml"));
            mouseClick(findText(welcome, qsTrId("upload_video")));
            tryCompare(dialog, "visible", true);
            compare(root.isDialogOpened, true);

            // The user goes to the fixtures and opens a clip without signature.
            dialog.currentFolder = fixtures;
            const overlay = findItem(root.contentItem, item => item.toString().startsWith("QQuickOverlay"));
            let entry = null;
            tryVerify(() => {
                entry = findItem(overlay, item => item.fileName === "h264.mp4" && item.fileUrl !== undefined);
                return entry !== null;
            }, 5000);
            mouseDoubleClickSequence(entry);
            tryCompare(loader, "state", "fileNotSupported", 10000);
            compare(root.controller.mediaFileName, "h264.mp4");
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

        function test_the_loading_screen_spins() {
            const root = openRoot("");
            root.controller.changeSource(testHelper.fixtureUrl("signed_h264"));
            const loader = screenLoader(root);
            compare(loader.state, "loadingScreen");
            verify(loader.item instanceof Vesq.LoadingScreen);
            const spinner = findItem(loader.item, item => item.sizeInPixels !== undefined);
            compare(spinner.width, 40);
            verify(spinner.visible);
        }
    }
}
