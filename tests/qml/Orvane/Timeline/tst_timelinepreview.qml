import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Timeline as OrvaneTimeline
import Orvane.internal as OrvaneInternal
import ZelvarTest

TestHost {
    id: window

    Component {
        id: previewComponent
        OrvaneTimeline.TimelinePreview {
            imageSize: Qt.size(120, 80)
        }
    }

    TestCase {
        name: "TimelinePreview"
        when: windowShown

        function kindIcon(card) {
            return findChild(card, "kindIcon");
        }

        function kindName(card) {
            return findChild(card, "kindName");
        }

        function thumbnail(card) {
            return findChild(card, "thumbnail");
        }

        function timeText(card) {
            return findChild(card, "timeText");
        }

        // Without an installed translator a text key shows as itself.
        function test_bar_colour_gives_kind_data() {
            const icons = "qrc:/qt/qml/Orvane/graphics/icons/";
            return [
                { tag: "human", color: "#03a9f4", icon: icons + "User-S.svg", key: "human_detector_filter" },
                { tag: "motion", color: "#5ae4aa", icon: icons + "MotionVideo-S.svg", key: "motion_detector_filter" },
                { tag: "vehicle", color: "#adf75e", icon: icons + "Vehicle-S.svg", key: "vehicle_detector_filter" },
                { tag: "pet", color: "#a280ff", icon: icons + "Pet-S.svg", key: "animal_detector_filter" },
                { tag: "scenario", color: "#f8df52", icon: icons + "ScenarioVideo-S.svg", key: "scenario_detector_filter" },
                { tag: "continuous recording shows the plain video icon", color: "#adadad", icon: icons + "Video-S.svg", key: "permanent_record_filter" },
                { tag: "bell-button press", color: "#5de6ff", icon: icons + "BellSound-S.svg", key: "doorbell_butt_press_filter" },
                { tag: "video off has no entry", color: "#ff725c", icon: "", key: "" },
                { tag: "upper-case hexadecimal matches nothing", color: "#03A9F4", icon: "", key: "" },
                { tag: "the bar colour with alpha matches nothing", color: "#ff03a9f4", icon: "", key: "" },
                { tag: "no colour", color: "", icon: "", key: "" }
            ];
        }

        function test_bar_colour_gives_kind(data) {
            const card = createTemporaryObject(previewComponent, window);
            card.activityColor = data.color;
            compare(card.typeImage, data.icon);
            compare(card.typeName, data.key);
            compare(kindIcon(card).source, data.icon);
            compare(kindName(card).text, data.key);
            if (data.icon !== "")
                tryCompare(kindIcon(card), "status", Image.Ready);
        }

        // Every kind of the timeline, by its number, in the colour its bars are painted in: the
        // card names each one the view paints, whatever that colour is.
        function test_every_kind_of_the_timeline_data() {
            const icons = "qrc:/qt/qml/Orvane/graphics/icons/";
            return [
                { tag: "video off is not named", kind: 0, icon: "", key: "" },
                { tag: "continuous recording", kind: 1, icon: icons + "Video-S.svg", key: "permanent_record_filter" },
                { tag: "motion", kind: 2, icon: icons + "MotionVideo-S.svg", key: "motion_detector_filter" },
                { tag: "vehicle", kind: 3, icon: icons + "Vehicle-S.svg", key: "vehicle_detector_filter" },
                { tag: "pet", kind: 4, icon: icons + "Pet-S.svg", key: "animal_detector_filter" },
                { tag: "human", kind: 5, icon: icons + "User-S.svg", key: "human_detector_filter" },
                { tag: "scenario", kind: 6, icon: icons + "ScenarioVideo-S.svg", key: "scenario_detector_filter" },
                { tag: "bell-button press", kind: 7, icon: icons + "BellSound-S.svg", key: "doorbell_butt_press_filter" },
                { tag: "no kind beyond the last", kind: 8 }
            ];
        }

        function test_every_kind_of_the_timeline(data) {
            const looks = OrvaneInternal.TimelineKinds.looks;
            if (data.icon === undefined) {
                compare(looks.length, data.kind, "a row for every kind");
                return;
            }
            const color = looks[data.kind].color;
            verify(/^#[0-9a-f]{6}$/.test(color), color);
            const card = createTemporaryObject(previewComponent, window);
            card.activityColor = color;
            compare(card.typeImage, data.icon);
            compare(card.typeName, data.key);
            if (data.icon !== "")
                tryCompare(kindIcon(card), "status", Image.Ready);
        }

        // The icon is shown through the effects layer, recoloured to the contrast colour; its
        // pixels are seen on the timeline's end-to-end screenshot.
        function test_kind_icon_is_colourised_to_the_contrast_colour() {
            const card = createTemporaryObject(previewComponent, window);
            card.activityColor = "#adadad";
            const effect = findChild(card, "kindIconEffect");
            compare(effect.source, kindIcon(card));
            compare(effect.colorization, 1.0);
            compare(effect.brightness, 1.0);
            compare(effect.colorizationColor, Orvane.Style.ds4.figure.contrast);
            compare(Qt.rect(effect.x, effect.y, effect.width, effect.height), Qt.rect(4, 4, 16, 16));
        }

        function test_kind_icon_rendered_at_four_times_its_size_data() {
            return [
                { tag: "kind given at creation", atCreation: true },
                { tag: "kind changed later", atCreation: false }
            ];
        }

        function test_kind_icon_rendered_at_four_times_its_size(data) {
            const card = createTemporaryObject(previewComponent, window,
                                               data.atCreation ? { activityColor: "#adadad" } : {});
            if (!data.atCreation) {
                card.activityColor = "#5de6ff";
                card.activityColor = "#adadad";
            }
            const icon = kindIcon(card);
            tryCompare(icon, "status", Image.Ready);
            compare(icon.sourceSize, Qt.size(64, 64));
            compare(Qt.size(icon.width, icon.height), Qt.size(16, 16));
            compare(Qt.point(icon.x, icon.y), Qt.point(4, 4));
        }

        function test_card_wraps_thumbnail_and_time() {
            const card = createTemporaryObject(previewComponent, window, { previewTime: "12:00" });
            verify(timeText(card).contentWidth < 120);
            compare(card.width, 128);
            compare(card.height, 124);
            const picture = thumbnail(card);
            compare(Qt.rect(picture.x, picture.y, picture.width, picture.height), Qt.rect(4, 22, 120, 80));
            verify(!picture.cache, "every new URL must fetch the provider's newest frame");
            compare(timeText(card).x, 4);
            compare(timeText(card).y, 108);
            compare(timeText(card).height, 12);
        }

        function test_wide_time_text_widens_the_card() {
            const card = createTemporaryObject(previewComponent, window, {
                previewTime: "Wednesday, 28 September 2022 23:59:59"
            });
            const textWidth = timeText(card).contentWidth;
            verify(textWidth > 120);
            compare(card.width, 8 + textWidth);
            compare(thumbnail(card).x, (card.width - 120) / 2, "the thumbnail stays centred");
        }

        function test_empty_time_keeps_the_thumbnail_width() {
            const card = createTemporaryObject(previewComponent, window, { previewTime: "" });
            compare(card.width, 128);
            card.imageSize = Qt.size(80, 80);
            compare(card.width, 88);
            compare(card.height, 124);
        }

        function test_long_name_is_elided_on_one_line() {
            const card = createTemporaryObject(previewComponent, window, {
                activityColor: "#5de6ff", imageSize: Qt.size(40, 30)
            });
            const name = kindName(card);
            compare(name.x, 24);
            compare(name.y, 6);
            compare(name.x + name.width, card.width - 4, "4 px inside the card's right edge");
            verify(name.truncated);
            compare(name.lineCount, 1);
            compare(name.height, 12);
        }
    }
}
