import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Bars as OrvaneBars
import ZelvarTest

TestHost {
    id: window

    readonly property string picture: "qrc:/qt/qml/Orvane/graphics/device_images/Dome-White-Large.png"
    readonly property string missing: "qrc:/qt/qml/Orvane/graphics/device_images/None.png"
    readonly property string threeLines: "First line\nsecond line\nthird line"
    readonly property string tooLong: "The camera stopped recording because its memory card is full; "
                                      + "remove older recordings or insert a larger card to record again, "
                                      + "then check the recording schedule of every channel of the device."

    // The cards lie on a row that counts the clicks reaching it, 340 wide as in the popup.
    Component {
        id: snackbarComponent
        ClickableRow {
            property alias card: card
            width: 340
            height: 200
            OrvaneBars.Snackbar { id: card; accessiblePrefix: "notice" }
        }
    }

    Component {
        id: importantComponent
        ClickableRow {
            property alias card: card
            width: 340
            height: 200
            OrvaneBars.SnackbarImportant { id: card; accessiblePrefix: "notice" }
        }
    }

    TestCase {
        name: "Snackbar"
        when: windowShown

        function makeCard(properties, component) {
            const row = createTemporaryObject(component || snackbarComponent, window);
            for (const name in properties)
                row.card[name] = properties[name];
            settle(row.card);
            return row;
        }

        // The text column lays out at the next polish; geometry is read after it.
        function settle(card) {
            tryVerify(() => !isPolishScheduled(titleText(card).parent));
        }

        function part(card, name) {
            return window.findNamed(card, "notice" + name);
        }

        function titleText(card) {
            return part(card, "_title_text");
        }

        function subtitleText(card) {
            return part(card, "_subtitle_text");
        }

        function closeIcon(card) {
            return part(card, "_close_button_icon");
        }

        function pictureItem(card) {
            return window.findItem(card, item => item.imageSize !== undefined);
        }

        function test_height_follows_the_texts_data() {
            return [
                { tag: "no texts and no picture keep the picture's height", title: "", subtitle: "", height: 64, titleLines: 0, subtitleLines: 0 },
                { tag: "one line each", title: "Recording stopped", subtitle: "Camera 1", height: 64, titleLines: 1, subtitleLines: 1 },
                { tag: "a three-line title alone", title: threeLines, subtitle: "", height: 84, titleLines: 3, subtitleLines: 0 },
                { tag: "three lines each", title: threeLines, subtitle: threeLines, height: 144, titleLines: 3, subtitleLines: 3 },
                { tag: "longer texts stop at three lines each", title: tooLong, subtitle: tooLong, height: 144, titleLines: 3, subtitleLines: 3 }
            ];
        }

        function test_height_follows_the_texts(data) {
            const card = makeCard({ title: data.title, subtitle: data.subtitle }).card;
            compare(card.height, data.height);
            compare(card.width, 340);
            compare(titleText(card).visible, data.titleLines > 0);
            compare(subtitleText(card).visible, data.subtitleLines > 0);
            if (data.titleLines > 0) {
                compare(titleText(card).lineCount, data.titleLines);
                compare(titleText(card).height, 20 * data.titleLines);
            }
            if (data.subtitleLines > 0)
                compare(subtitleText(card).height, 20 * data.subtitleLines);
            compare(titleText(card).truncated, data.title === tooLong);
            if (data.title === tooLong)
                verify(titleText(card).text.endsWith("device."), "the text itself is kept whole");
        }

        function test_lone_subtitle_moves_up_and_stays_centred() {
            const card = makeCard({ subtitle: "Camera 1" }).card;
            const subtitle = subtitleText(card);
            compare(subtitle.y, 0);
            compare(subtitle.mapToItem(card, 0, 0).y, (64 - 20) / 2);
            card.title = threeLines;
            settle(card);
            compare(subtitle.y, 60);
            compare(titleText(card).mapToItem(card, 0, 0).y, 12);
        }

        // Where the texts end: at the ready picture, else at the close button, else at the edge.
        function test_horizontal_layout_data() {
            return [
                { tag: "close button and picture", hidden: false, image: picture, placeholder: "", textWidth: 220, pictureX: 248, ready: true },
                { tag: "close button without a picture", hidden: false, image: "", placeholder: "", textWidth: 272, pictureX: 248, ready: false },
                { tag: "picture without close button", hidden: true, image: picture, placeholder: "", textWidth: 256, pictureX: 284, ready: true },
                { tag: "neither", hidden: true, image: "", placeholder: "", textWidth: 308, pictureX: 284, ready: false },
                { tag: "a placeholder alone makes the picture ready", hidden: false, image: "", placeholder: Orvane.Style.icons.Photo.M, textWidth: 220, pictureX: 248, ready: true },
                { tag: "a picture that fails leaves room for the texts", hidden: false, image: missing, placeholder: "", textWidth: 272, pictureX: 248, ready: false }
            ];
        }

        function test_horizontal_layout(data) {
            if (data.image === missing)
                ignoreWarning(/Cannot open: qrc:.*None\.png/);
            const card = makeCard({ title: "Recording stopped", isCrossIconHidden: data.hidden, image: data.image, placeholder: data.placeholder }).card;
            const title = titleText(card);
            const image = pictureItem(card);
            tryCompare(image, "isReady", data.ready);
            compare(title.mapToItem(card, 0, 0).x, 16);
            compare(title.width, data.textWidth);
            compare(image.width, 40);
            compare(image.height, 40);
            compare(image.mapToItem(card, 0, 0), Qt.point(data.pictureX, 12));
            compare(closeIcon(card).parent.visible, !data.hidden);
            compare(closeIcon(card).mapToItem(card, 0, 0), Qt.point(300, 20));
            compare(card.height, 64);
        }

        function test_placeholder_shows_on_a_rounded_plate() {
            const card = makeCard({ placeholder: Orvane.Style.icons.Photo.M }).card;
            const plate = part(card, "_placeholder_area");
            verify(plate.visible);
            compare(plate.radius, 4);
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(part(card, "_placeholder_icon").color, Qt.color(Orvane.Style.ds4.figure.disabled));
            compare(pictureItem(card).radius, 4);
        }

        function test_picture_is_named_by_what_it_shows() {
            const card = makeCard({ image: picture }).card;
            tryCompare(pictureItem(card), "isReady", true);
            compare(pictureItem(card).objectName, "notice_image");
            compare(pictureItem(card).Accessible.role, Accessible.Graphic);
            compare(card.objectName, "notice_area");
        }

        function test_colours_of_the_family_data() {
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "plain card", component: snackbarComponent, card: Orvane.Style.ds4.figure.inverted, plate: Orvane.Style.ds4.bg.high,
                    cross: figure.interactive, placeholder: figure.disabled, subtitle: figure.contrast },
                { tag: "important card", component: importantComponent, card: Orvane.Style.ds4.figure.contrast, plate: figure.base,
                    cross: figure.inverted, placeholder: figure.secondary, subtitle: figure.inverted }
            ];
        }

        function test_colours_of_the_family(data) {
            const card = makeCard({ title: "Title", subtitle: "Subtitle", placeholder: Orvane.Style.icons.Photo.M }, data.component).card;
            compare(card.color, Qt.color(data.card));
            compare(card.radius, 8);
            compare(card.__version__, 4.16);
            compare(part(card, "_placeholder_area").color, Qt.color(data.plate));
            compare(part(card, "_placeholder_icon").color, Qt.color(data.placeholder));
            compare(closeIcon(card).color, Qt.color(data.cross));
            compare(subtitleText(card).color, Qt.color(data.subtitle));
        }

        function test_title_colour_by_status_data() {
            const status = Orvane.Style.ds4.status;
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "default", status: status.DEFAULT, plain: figure.contrast, important: figure.contrast },
                { tag: "positive", status: status.POSITIVE, plain: figure.positiveContrast, important: figure.contrast },
                { tag: "warning", status: status.WARNING, plain: figure.warningContrast, important: figure.contrast },
                { tag: "attention", status: status.ATTENTION, plain: figure.attention, important: figure.attention },
                { tag: "hazard is not in the table", status: status.HAZARD, plain: figure.contrast, important: figure.contrast },
                { tag: "an unknown code", status: 42, plain: figure.contrast, important: figure.contrast }
            ];
        }

        function test_title_colour_by_status(data) {
            const plain = makeCard({ title: "Title", status: data.status }).card;
            const important = makeCard({ title: "Title", status: data.status }, importantComponent).card;
            compare(titleText(plain).color, Qt.color(data.plain));
            compare(titleText(important).color, Qt.color(data.important));
        }

        function test_user_colours_replace_the_rules() {
            const card = makeCard({ title: "Title", status: Orvane.Style.ds4.status.ATTENTION, titleColor: "#123456", color: Orvane.Style.ds4.bg.lowest },
                                  importantComponent).card;
            compare(titleText(card).color, Qt.color("#123456"));
            compare(card.color, Qt.color(Orvane.Style.ds4.bg.lowest));
        }

        function test_close_button_and_card_click_apart() {
            const row = makeCard({ title: "Recording stopped" });
            const card = row.card;
            const crossClicks = window.signalSpy(card, "crossButtonClicked");
            const cardClicks = window.signalSpy(card, "clicked");
            mouseClick(closeIcon(card), 12, 12);
            compare(crossClicks.count, 1);
            compare(cardClicks.count, 0);

            mousePress(card, 100, 32);
            compare(card.opacity, 0.6);
            mouseRelease(card, 100, 32);
            compare(card.opacity, 1);
            compare(cardClicks.count, 1);
            compare(crossClicks.count, 1);
            compare(row.clicks, 0, "the card keeps its clicks");

            closeIcon(card).parent.Accessible.pressAction();
            compare(crossClicks.count, 2);
        }

        function test_disabled_card_still_closes() {
            const row = makeCard({ title: "Recording stopped", subtitle: "Camera 1", isEnabled: false });
            const card = row.card;
            const crossClicks = window.signalSpy(card, "crossButtonClicked");
            const cardClicks = window.signalSpy(card, "clicked");
            const area = window.findItem(card, item => item.parent === card && item.cursorShape !== undefined);
            compare(area.cursorShape, Qt.ArrowCursor);
            mousePress(card, 100, 32);
            compare(card.opacity, 1);
            mouseRelease(card, 100, 32);
            compare(cardClicks.count, 0);
            compare(titleText(card).opacity, 1);
            compare(subtitleText(card).opacity, 1);
            compare(closeIcon(card).opacity, 1);
            mouseClick(closeIcon(card), 12, 12);
            compare(crossClicks.count, 1);
        }
    }
}
