import QtQuick
import QtQuick.Effects
import QtQuick.Layouts
import QtTest
import Orvane as Orvane
import Orvane.Components as OrvaneComponents
import Orvane.Components.Rows as OrvaneRows
import Orvane.Containers as OrvaneContainers
import Orvane.Controls as OrvaneControls
import Orvane.Modals as OrvaneModals
import Orvane.Screens as OrvaneScreens
import Orvane.Timeline as OrvaneTimeline
import ZelvarTest

// Every surface that the library draws through a mask, a layer or an effect, grabbed before and
// after something changes inside it: the change must show, and the changed picture must be the
// one that the same content draws without its effect.
TestHost {
    id: window

    readonly property var fourSpeeds: [{ text: "0.5x" }, { text: "1x", isSelected: true }, { text: "2x" }, { text: "4x" }]
    readonly property var cities: ["Amsterdam", "Athens", "Berlin", "Bern", "Bonn", "Bratislava", "Brno",
        "Brussels", "Bucharest", "Budapest", "Copenhagen", "Dublin", "Edinburgh", "Florence"]

    Rectangle {
        anchors.fill: parent
        color: "#000000"
    }

    // Widths of the values as the picker's rows draw them.
    TextMetrics {
        id: metrics
    }

    // The overlay whose translation and size the zoom map reads.
    Item {
        id: mapOverlay

        property point deltaXY: Qt.point(0, 0)

        width: 200
        height: 100
    }

    component Page: OrvaneScreens.ScreenItem {
        x: 20
        y: 20
        width: 300
        height: 200
        color: Orvane.Style.ds4.bg.base
    }

    component Plate: Rectangle {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.margins: 30
        color: Orvane.Style.ds4.figure.interactive
    }

    component Row: OrvaneComponents.OrvaneComponent {
        width: parent.width
        height: 48
        hasHover: true
    }

    Component {
        id: roundPage
        Page {
            property alias plate: plate
            Plate { id: plate }
        }
    }

    Component {
        id: squarePage
        Page {
            property alias plate: plate
            round: false
            Plate { id: plate }
        }
    }

    Component {
        id: buttonPage
        Page {
            property alias button: button
            OrvaneControls.ButtonContained {
                id: button
                Layout.alignment: Qt.AlignCenter
                text: "Upload video"
            }
        }
    }

    Component {
        id: spinnerPage
        Page {
            property alias spinner: spinner
            Column {
                Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
                Orvane.Spinner {
                    id: spinner
                    size: Orvane.Style.ds4.spinnerSize.L
                }
            }
        }
    }

    Component {
        id: popupPlate
        OrvaneScreens.ScreenItemPopup {
            property alias label: label
            Rectangle {
                readonly property real contentHeight: 200
                width: parent.width
                height: 200
                color: Orvane.Style.ds4.bg.highest
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: "Berlin"
                    color: Orvane.Style.ds4.figure.base
                    font.pixelSize: 40
                }
            }
        }
    }

    Component {
        id: stepPopup
        OrvaneScreens.ScreenItemPopupSmall {
            firstStepComponent: OrvaneScreens.ScreenItemPopupStep {
                title: "Step"
                Rectangle {
                    readonly property real contentHeight: 300
                    width: parent.width
                    height: parent.height
                    color: Orvane.Style.ds4.figure.interactive
                }
            }
            minStepHeight: 300
        }
    }

    Component {
        id: roundedSection
        OrvaneContainers.Section {
            x: 20
            y: 20
            width: 300
            sectionType: Orvane.Style.ds4.section.rounded
            Row {}
            Row {}
            Row {}
        }
    }

    Component {
        id: roundedDelegates
        Column {
            property alias first: first
            x: 20
            y: 20
            width: 300
            spacing: 1
            OrvaneContainers.SectionRoundedDelegate {
                isFirst: true
                Row { id: first }
            }
            OrvaneContainers.SectionRoundedDelegate {
                Row {}
            }
            OrvaneContainers.SectionRoundedDelegate {
                isLast: true
                Row {}
            }
        }
    }

    Component {
        id: snackbarPopup
        OrvaneModals.SnackBarPopup {
            title: "Saved"
            subtitle: "The picture is in your folder"
        }
    }

    Component {
        id: inputPicker
        Item {
            property alias picker: picker
            x: 20
            y: 20
            width: 300
            height: 60
            OrvaneControls.InputPicker {
                id: picker
                accessiblePrefix: "city"
                title: "City"
                model: window.cities
            }
        }
    }

    Component {
        id: secondaryPicker
        Item {
            property alias picker: picker
            x: 20
            y: 20
            width: 300
            height: 68
            OrvaneRows.SettingsTitleSecondaryPicker {
                id: picker
                accessiblePrefix: "city"
                title: "City"
                model: window.cities.slice(0, 6)
            }
        }
    }

    Component {
        id: navBarPicker
        Item {
            property alias picker: picker
            x: 20
            y: 20
            width: 300
            height: 48
            OrvaneRows.SettingsNavBarPicker {
                id: picker
                title: "City: "
                model: window.cities.slice(0, 6)
            }
        }
    }

    Component {
        id: optionSheet
        Item {
            property alias sheet: sheet
            property alias options: sheet.options
            x: 100
            y: 100
            width: 50
            height: 20
            OrvaneModals.SheetAction {
                id: sheet
                options: [{ text: "0.5x" }, { text: "1x", isSelected: true }, { text: "2x" }]
            }
        }
    }

    Component {
        id: coloredIcon
        Orvane.Icon {
            x: 40
            y: 40
            source: Orvane.Style.icons.Settings.M
            iconSize: Orvane.Style.ds4.iconSize.L
            color: Orvane.Style.ds4.figure.interactive
        }
    }

    Component {
        id: roundedPicture
        Orvane.Image {
            x: 40
            y: 40
            radius: 20
            imageSize: Orvane.Style.ds4.imageSize.L
            source: Orvane.Style.icons.Circle.M
        }
    }

    Component {
        id: timelinePreview
        OrvaneTimeline.TimelinePreview {
            x: 40
            y: 40
            imageSize: Qt.size(80, 45)
            activityColor: "#03a9f4"
            previewTime: "12:00:00"
        }
    }

    Component {
        id: switchControl
        OrvaneControls.Switch {
            x: 40
            y: 40
        }
    }

    Component {
        id: zoomMap
        Item {
            property alias source: source
            x: 20
            y: 20
            width: 400
            height: 300
            Rectangle {
                id: source
                width: 200
                height: 100
                color: Orvane.Style.ds4.figure.interactive
            }
            OrvaneControls.ZoomPreview {
                width: 150
                height: 76
                scale: 2
                topMargin: 150
                fillColor: "transparent"
                previewSource: source
                zoomOverlay: mapOverlay
            }
        }
    }

    // A plate whose mask lies inside it, as the library's masks do, for the effect's own stages.
    component Stage: Rectangle {
        property alias inner: inner
        property real stageBrightness: 0
        property real stageColorization: 0
        property bool stageMask: false
        property bool stageShadow: false

        width: 100
        height: 100
        color: "#ffffff"
        layer.enabled: true
        layer.effect: MultiEffect {
            brightness: stageBrightness
            colorization: stageColorization
            colorizationColor: "#5ae4af"
            maskEnabled: stageMask
            maskSource: stageMaskShape
            shadowEnabled: stageShadow
        }

        Rectangle {
            id: inner
            x: 25
            y: 25
            width: 50
            height: 50
            color: "#ff0000"
        }

        Rectangle {
            id: stageMaskShape
            width: parent.width
            height: parent.height
            radius: 30
            visible: false
            layer.enabled: true
        }
    }

    Component {
        id: stageComponent
        Stage {}
    }

    TestCase {
        name: "LiveSurfaces"
        when: windowShown

        // Compares a region of two pictures (in window pixels), every second pixel: how many
        // samples differ by more than 5 of 255 in a channel, and the largest difference.
        // `shift` moves the region in the second picture.
        function compareRegion(first, second, region, shift) {
            const dx = shift ? shift.x : 0;
            const dy = shift ? shift.y : 0;
            let changed = 0;
            let largest = 0;
            for (let y = Math.ceil(region.y); y < region.y + region.height; y += 2) {
                for (let x = Math.ceil(region.x); x < region.x + region.width; x += 2) {
                    const d = window.colourDifference(first.pixel(x, y), second.pixel(x + dx, y + dy));
                    if (d > 0.02)
                        ++changed;
                    largest = Math.max(largest, d);
                }
            }
            return { changed: changed, largest: largest };
        }

        function regionOf(item, left, top, right, bottom) {
            const corner = item.mapToItem(window, left, top);
            return Qt.rect(corner.x, corner.y, item.width - left - right, item.height - top - bottom);
        }

        // Starts a loading overlay and waits for its content: it is loaded asynchronously, and a
        // part found before the loading ends has not yet been laid out where it will be drawn.
        function startLoading(overlay) {
            overlay.startit();
            tryCompare(overlay, "status", Loader.Ready);
        }

        // Waits until the spinner is drawn: its arc's colour shows in its region.
        function spinnerDrawn(spinner) {
            const region = regionOf(spinner, 0, 0, 0, 0);
            const arc = Qt.color(Orvane.Style.ds4.figure.interactive);
            tryVerify(() => {
                const picture = grabImage(window);
                let found = 0;
                for (let y = region.y; y < region.y + region.height; ++y) {
                    for (let x = region.x; x < region.x + region.width; ++x) {
                        if (window.colourDifference(picture.pixel(x, y), arc) < 0.05)
                            ++found;
                    }
                }
                return found > 20;
            }, 3000, "the spinner is drawn");
        }

        function keep(picture, tag, stage) {
            const path = testHelper.artefactPath(tag.replace(/[^A-Za-z0-9]+/g, "-") + "-" + stage + ".png");
            if (path !== "")
                picture.save(path);
        }

        // Waits until the region looks the same in two grabs 100 ms apart: animations have
        // ended. (A grab renders a frame but does not move animations on; time does.)
        function atRest(region) {
            let previous = grabImage(window);
            for (let attempt = 0; attempt < 50; ++attempt) {
                wait(100);
                const next = grabImage(window);
                if (compareRegion(previous, next, region).largest === 0)
                    return next;
                previous = next;
            }
            fail("the picture does not come to rest");
        }

        // Runs `action` on every object under the item: children and resources. (Pages give
        // `data` to their content, so it is not walked.)
        function forEachObject(item, action) {
            for (const list of [item.resources ?? [], item.children ?? []]) {
                for (let i = 0; i < list.length; ++i) {
                    action(list[i]);
                    forEachObject(list[i], action);
                }
            }
        }

        // Switches off every layer effect of the items and under them, as if their surfaces had none.
        function withoutEffects(items) {
            const switchOff = object => {
                if (object.layer && object.layer.enabled && object.layer.effect)
                    object.layer.enabled = false;
            };
            for (const item of items) {
                switchOff(item);
                forEachObject(item, switchOff);
            }
        }

        // The spinners under the item stop where they are, so that two pictures can be compared.
        function stopSpinners(item) {
            forEachObject(item, object => {
                if (String(object).startsWith("QQuickRotationAnimation"))
                    object.paused = true;
            });
        }

        function findPart(item, name) {
            let found = null;
            tryVerify(() => (found = window.findNamed(item, name)) !== null, 2000, name);
            return found;
        }

        function openPopup(popup) {
            popup.open();
            tryCompare(popup, "opened", true);
            return popup;
        }

        // The lines of text drawn in a region of a picture: bands of pixel rows holding light
        // pixels, each with the left and right end of its light pixels.
        function textLines(picture, region) {
            const lines = [];
            let line = null;
            for (let y = region.y; y < region.y + region.height; ++y) {
                let left = -1;
                let right = -1;
                for (let x = region.x; x < region.x + region.width; ++x) {
                    if (picture.pixel(x, y).hslLightness > 0.6) {
                        if (left === -1)
                            left = x;
                        right = x;
                    }
                }
                if (left === -1) {
                    line = null;
                    continue;
                }
                if (!line) {
                    line = { top: y, bottom: y, left: left, right: right };
                    lines.push(line);
                }
                line.bottom = y;
                line.left = Math.min(line.left, left);
                line.right = Math.max(line.right, right);
            }
            return lines;
        }

        // The pointer rests away from the surfaces.
        function init() {
            mouseMove(window, 790, 590);
        }

        // Each row makes a surface (`make`, returning what the others take), names the region
        // that shows the change, changes something inside the surface, and then draws what the
        // region must look like (`reference`): the same content without its mask or effect, or,
        // for a shadow, which is the effect itself, a surface made afresh with the change.
        function test_surface_stays_live_data() {
            return [
                {
                    tag: "a round page shows a new colour of its content",
                    make: () => createTemporaryObject(roundPage, window),
                    region: page => regionOf(page.plate, 4, 4, 4, 4),
                    change: page => page.plate.color = Orvane.Style.ds4.figure.attention,
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "a square page shows a new colour of its content",
                    make: () => createTemporaryObject(squarePage, window),
                    region: page => regionOf(page.plate, 4, 4, 4, 4),
                    change: page => page.plate.color = Orvane.Style.ds4.figure.attention,
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "a button on a round page dims under the pointer",
                    make: () => createTemporaryObject(buttonPage, window),
                    region: page => regionOf(page.button, 2, 2, 2, 2),
                    change: page => mouseMove(page.button, page.button.width / 2, page.button.height / 2),
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "a button on a round page shows its keyboard focus",
                    make: () => createTemporaryObject(buttonPage, window),
                    region: page => regionOf(page.button, -6, -6, -6, -6),
                    change: page => page.button.forceActiveFocus(Qt.TabFocusReason),
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "a round page shows its loading overlay",
                    make: () => createTemporaryObject(roundPage, window),
                    region: page => regionOf(page, 14, 14, 14, 14),
                    change: page => page.blockingLoading.startit(),
                    settle: page => stopSpinners(page),
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "the spinner of a round page's loading overlay turns",
                    make: () => {
                        const page = createTemporaryObject(roundPage, window);
                        startLoading(page.blockingLoading);
                        spinnerDrawn(findPart(page, "_loading_spinner"));
                        return page;
                    },
                    region: page => regionOf(findPart(page, "_loading_spinner"), 0, 0, 0, 0),
                    turning: true,
                    change: page => {},
                    settle: page => stopSpinners(page),
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "a spinner in a round page turns",
                    make: () => {
                        const page = createTemporaryObject(spinnerPage, window);
                        spinnerDrawn(page.spinner);
                        return page;
                    },
                    region: page => regionOf(page.spinner, 0, 0, 0, 0),
                    turning: true,
                    change: page => {},
                    settle: page => stopSpinners(page),
                    reference: page => withoutEffects([page])
                },
                {
                    tag: "the popup plate shows a new text",
                    make: () => openPopup(createTemporaryObject(popupPlate, window)),
                    region: popup => regionOf(popup.contentItem, 100, 60, 100, 60),
                    change: popup => popup.label.text = "Bucharest",
                    reference: popup => withoutEffects([popup.contentItem])
                },
                {
                    tag: "a popup step shows its loading overlay",
                    make: () => openPopup(createTemporaryObject(stepPopup, window)),
                    region: popup => regionOf(popup.contentItem, 14, 14, 14, 14),
                    change: popup => popup.child.blockingLoading.startit(),
                    settle: popup => stopSpinners(popup.contentItem),
                    reference: popup => withoutEffects([popup.contentItem])
                },
                {
                    tag: "the spinner of a popup step's loading overlay turns",
                    make: () => {
                        const popup = openPopup(createTemporaryObject(stepPopup, window));
                        startLoading(popup.child.blockingLoading);
                        spinnerDrawn(findPart(popup.contentItem, "_loading_spinner"));
                        return popup;
                    },
                    region: popup => regionOf(findPart(popup.contentItem, "_loading_spinner"), 0, 0, 0, 0),
                    turning: true,
                    change: popup => {},
                    settle: popup => stopSpinners(popup.contentItem),
                    reference: popup => withoutEffects([popup.contentItem])
                },
                {
                    tag: "a rounded section shows the row under the pointer",
                    make: () => createTemporaryObject(roundedSection, window),
                    region: section => regionOf(section, 4, 4, 4, 4),
                    change: section => mouseMove(section, 150, 24),
                    reference: section => withoutEffects([section])
                },
                {
                    tag: "the first rounded delegate shows a new colour of its row",
                    make: () => createTemporaryObject(roundedDelegates, window),
                    region: column => regionOf(column.first, 4, 4, 4, 4),
                    change: column => column.first.color = Orvane.Style.ds4.figure.attention,
                    reference: column => withoutEffects([column])
                },
                {
                    tag: "the snackbar popup shows its new title and status",
                    make: () => {
                        const popup = openPopup(createTemporaryObject(snackbarPopup, window));
                        tryCompare(popup, "y", window.height - popup.height - 24);
                        // The notice stays while the test looks at it: its own slide-out would
                        // change the picture too.
                        forEachObject(popup.contentItem, object => {
                            if (object.interval === 5000)
                                object.stop();
                        });
                        return popup;
                    },
                    region: popup => regionOf(popup.contentItem, 16, 8, 80, 8),
                    change: popup => {
                        popup.title = "Exported";
                        popup.status = Orvane.Style.ds4.status.ATTENTION;
                    },
                    reference: popup => withoutEffects([popup.contentItem])
                },
                {
                    tag: "the input picker's list scrolls to the typed value",
                    make: () => {
                        const host = createTemporaryObject(inputPicker, window);
                        mouseClick(host.picker.input.atomInput);
                        tryCompare(host.picker.popup, "opened", true);
                        return host;
                    },
                    region: host => regionOf(host.picker.popup.contentItem, 4, 4, 16, 4),
                    change: host => {
                        keyClick("b");
                        keyClick("u");
                    },
                    reference: host => withoutEffects([host.picker.popup.contentItem, host.picker.popup.background])
                },
                {
                    tag: "the picker row's list moves its check mark",
                    make: () => {
                        const host = createTemporaryObject(secondaryPicker, window);
                        const combo = findPart(host.picker, "city_settings_title_secondary_picker_combobox");
                        mouseClick(host.picker, 100, 10);
                        tryCompare(combo.popup, "opened", true);
                        findPart(combo.popup.contentItem, "city_settings_title_secondary_picker_option_5_area");
                        return combo;
                    },
                    region: combo => regionOf(combo.popup.contentItem, 4, 4, 4, 4),
                    change: combo => combo.parent.currentIndex = 3,
                    reference: combo => withoutEffects([combo.popup.contentItem, combo.popup.background])
                },
                {
                    tag: "the navigation-bar picker's list moves its check mark",
                    make: () => {
                        const host = createTemporaryObject(navBarPicker, window);
                        const combo = findPart(host.picker, "navbar_picker_combo_box");
                        mouseClick(host.picker, 150, 20);
                        tryCompare(combo.popup, "opened", true);
                        return host;
                    },
                    region: host => regionOf(findPart(host.picker, "navbar_picker_combo_box").popup.contentItem, 4, 4, 4, 4),
                    change: host => host.picker.currentIndex = 4,
                    reference: host => {
                        const popup = findPart(host.picker, "navbar_picker_combo_box").popup;
                        withoutEffects([popup.contentItem, popup.background]);
                    }
                },
                {
                    tag: "the option sheet's rounded rows on a shadowed plate show a new choice",
                    make: () => openPopup(createTemporaryObject(optionSheet, window).sheet),
                    region: sheet => regionOf(sheet.contentItem, 4, 4, 4, 4),
                    change: sheet => sheet.options = [{ text: "0.5x" }, { text: "1x" }, { text: "2x", isSelected: true }],
                    reference: sheet => withoutEffects([sheet.contentItem, sheet.background])
                },
                {
                    tag: "the option sheet's shadow follows a new option",
                    make: () => {
                        // Grey behind the sheet, so that its shadow shows.
                        createTemporaryQmlObject("import QtQuick; Rectangle { width: 800; height: 600; color: '#808080' }", window);
                        return openPopup(createTemporaryObject(optionSheet, window).sheet);
                    },
                    // Under the sheet's bottom edge: the new option and the shadow below it.
                    region: sheet => {
                        const plate = regionOf(sheet.background, 0, 0, 0, 0);
                        return Qt.rect(plate.x - 20, plate.y + plate.height - 10, plate.width + 40, 70);
                    },
                    change: sheet => sheet.options = window.fourSpeeds,
                    reference: sheet => {
                        sheet.close();
                        tryCompare(sheet, "visible", false);
                        openPopup(createTemporaryObject(optionSheet, window, { options: window.fourSpeeds }).sheet);
                    }
                },
                {
                    tag: "a rounded picture shows its new picture",
                    make: () => createTemporaryObject(roundedPicture, window),
                    region: picture => regionOf(picture, 20, 20, 20, 20),
                    change: picture => picture.source = Orvane.Style.icons.Check.M,
                    // The picture itself in place of its masked copy.
                    reference: picture => {
                        for (let i = 0; i < picture.children.length; ++i) {
                            const child = picture.children[i];
                            if (child.maskEnabled !== undefined)
                                child.visible = false;
                            else if (child.source === picture.source && child.fillMode !== undefined)
                                child.visible = true;
                        }
                    }
                },
                {
                    tag: "the switch's knob slides",
                    make: () => createTemporaryObject(switchControl, window),
                    region: control => regionOf(control, 0, 0, 0, 0),
                    change: control => control.checked = true,
                    reference: control => findPart(control, "_switch").layer.enabled = false
                }
            ];
        }

        function test_surface_stays_live(data) {
            const surface = data.make();
            // Laid out once it has a size.
            tryVerify(() => data.region(surface).width > 0 && data.region(surface).height > 0, 3000, "laid out");
            const region = data.region(surface);
            // A surface that moves by itself is taken as it is.
            const before = data.turning ? grabImage(window) : atRest(region);
            keep(before, data.tag, "before");
            data.change(surface);
            let after = null;
            tryVerify(() => compareRegion(before, after = grabImage(window), region).changed > 4, 3000,
                      "the change shows");
            keep(after, data.tag, "after");

            if (data.settle)
                data.settle(surface);
            after = atRest(region);
            data.reference(surface);
            const reference = atRest(region);
            keep(reference, data.tag, "reference");
            // (A spinner may have come round to where it was.)
            if (!data.turning)
                verify(compareRegion(before, after, region).changed > 4, "the change stays");
            const comparison = compareRegion(after, reference, region);
            verify(comparison.changed === 0 && comparison.largest < 0.08,
                   "drawn as the reference: " + JSON.stringify(comparison));
        }

        // Colorized pictures: a change shows, and on black every pixel of the picture is the
        // colour at some strength.
        function test_colorized_picture_stays_live_data() {
            return [
                {
                    tag: "an icon takes its new colour",
                    make: () => createTemporaryObject(coloredIcon, window),
                    region: icon => regionOf(icon, 0, 0, 0, 0),
                    change: icon => icon.color = Orvane.Style.ds4.figure.attention,
                    colour: Orvane.Style.ds4.figure.attention
                },
                {
                    tag: "the timeline preview shows the new kind's icon in white",
                    make: () => createTemporaryObject(timelinePreview, window),
                    region: card => regionOf(card, 4, 4, card.width - 20, card.height - 20),
                    change: card => card.activityColor = "#adf75e",
                    colour: Orvane.Style.ds4.figure.contrast
                }
            ];
        }

        function test_colorized_picture_stays_live(data) {
            const surface = data.make();
            const region = data.region(surface);
            const before = atRest(region);
            data.change(surface);
            let after = null;
            tryVerify(() => compareRegion(before, after = grabImage(window), region).changed > 4, 3000,
                      "the change shows");
            keep(after, data.tag, "after");
            const colour = Qt.color(data.colour);
            let full = 0;
            for (let y = region.y; y < region.y + region.height; ++y) {
                for (let x = region.x; x < region.x + region.width; ++x) {
                    const pixel = after.pixel(x, y);
                    const strength = pixel.r / colour.r;
                    verify(Math.abs(pixel.g - colour.g * strength) < 0.03 && Math.abs(pixel.b - colour.b * strength) < 0.03,
                           x + "," + y + " is " + pixel);
                    if (strength > 0.98)
                        ++full;
                }
            }
            verify(full > 10, "the picture's body has the colour: " + full);
        }

        function test_zoom_map_shows_its_source() {
            const host = createTemporaryObject(zoomMap, window);
            const map = Qt.point(20 + 400 - 24 - 75, 20 + 150 + 38);
            const before = atRest(Qt.rect(map.x - 10, map.y - 10, 20, 20));
            compare(Qt.color(before.pixel(map.x, map.y)), Qt.color(Orvane.Style.ds4.figure.interactive));
            host.source.color = Orvane.Style.ds4.figure.attention;
            tryVerify(() => Qt.colorEqual(grabImage(window).pixel(map.x, map.y), Orvane.Style.ds4.figure.attention), 3000,
                      "the map shows the new colour");
        }

        // Typing scrolls the list to the first value that begins with the text. The value drawn
        // under the pointer, read from the picture by the width of its text (the values' widths
        // differ), is the value that a click there commits.
        function test_a_click_commits_the_value_drawn_under_the_pointer() {
            const host = createTemporaryObject(inputPicker, window);
            const picker = host.picker;
            mouseClick(picker.input.atomInput);
            tryCompare(picker.popup, "opened", true);
            keyClick("b");
            keyClick("u");
            compare(picker.customHighlightedIndex, window.cities.indexOf("Bucharest"));
            const list = picker.popup.contentItem;
            const region = regionOf(list, 8, 0, 24, 0);
            const picture = atRest(region);
            keep(picture, "input picker typed bu", "list");

            metrics.font = window.findItem(list, item => window.cities.includes(item.text) && item.font !== undefined).font;
            const widths = window.cities.map(city => {
                metrics.text = city;
                return metrics.tightBoundingRect.width;
            });

            const lines = textLines(picture, region);
            verify(lines.length >= 3, "values are drawn: " + JSON.stringify(lines));
            const line = lines[2];
            const drawnWidth = line.right - line.left + 1;
            const drawn = window.cities.filter((city, index) => Math.abs(widths[index] - drawnWidth) <= 2);
            compare(drawn.length, 1, "the text " + drawnWidth + " px wide is one value's");

            const pointer = window.mapToItem(list, line.left + 10, (line.top + line.bottom) / 2);
            mouseMove(list, pointer.x, pointer.y);
            mouseClick(list, pointer.x, pointer.y);
            tryCompare(picker.popup, "visible", false);
            compare(picker.input.atomInput.text, drawn[0]);
            compare(picker.currentIndex, window.cities.indexOf(drawn[0]));
        }

        // The effect's stages on a plate whose mask lies inside it: a change inside the plate
        // shows, and looks as a plate made after the change looks.
        function test_every_stage_follows_its_source_data() {
            return [
                { tag: "brightness", stageBrightness: 0.3 },
                { tag: "colorization", stageColorization: 1 },
                { tag: "mask", stageMask: true },
                { tag: "shadow", stageShadow: true },
                { tag: "colorization and mask", stageColorization: 0.5, stageMask: true },
                { tag: "mask and shadow", stageMask: true, stageShadow: true },
                { tag: "every stage", stageBrightness: 0.3, stageColorization: 0.5, stageMask: true, stageShadow: true }
            ];
        }

        function test_every_stage_follows_its_source(data) {
            // Grey behind the plates, so that their shadows show.
            createTemporaryQmlObject("import QtQuick; Rectangle { x: 10; y: 10; width: 380; height: 160; color: '#808080' }", window);
            const properties = {
                x: 40,
                y: 40,
                stageBrightness: data.stageBrightness ?? 0,
                stageColorization: data.stageColorization ?? 0,
                stageMask: data.stageMask ?? false,
                stageShadow: data.stageShadow ?? false
            };
            const plate = createTemporaryObject(stageComponent, window, properties);
            // The plate and its shadow.
            const region = Qt.rect(20, 20, 140, 140);
            const before = atRest(region);
            keep(before, "stage " + data.tag, "before");
            plate.inner.color = "#000000";
            let after = null;
            tryVerify(() => compareRegion(before, after = grabImage(window), region).changed > 4, 3000,
                      "the change shows");
            properties.x = 240;
            const fresh = createTemporaryObject(stageComponent, window, properties);
            fresh.inner.color = "#000000";
            after = atRest(Qt.rect(20, 20, 340, 140));
            keep(after, "stage " + data.tag, "changed-and-fresh");
            const comparison = compareRegion(after, after, region, Qt.point(200, 0));
            verify(comparison.changed === 0 && comparison.largest < 0.02, JSON.stringify(comparison));
        }
    }
}
