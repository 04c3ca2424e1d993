import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    TestCase {
        name: "Style"
        when: windowShown

        function valueAt(path) {
            return path.split(".").reduce((object, key) => object[key], Orvane.Style);
        }

        function test_token_data() {
            return [
                { tag: "colors.interactive", value: "#5ae4aa" },
                { tag: "colors.info", value: "#80c23a" },
                { tag: "colors.light1", value: "#f7f7f7" },
                { tag: "colors.transparent", value: "#00000000" },
                { tag: "backgrounds.highest", value: "#3B3B3B" },
                { tag: "backgrounds.overlay", value: "#B3000000" },
                { tag: "ds4.figure.interactive", value: "#5ae4af" },
                { tag: "ds4.figure.positive", value: "#7fc337" },
                { tag: "ds4.bg.highest", value: "#404040" },
                { tag: "ds4.bg.overlay", value: "#b3000000" },
                { tag: "ds4.special.disarmed", value: "#5ae4aa" },
                { tag: "ds4.special.human", value: "#03A9F4" },
                { tag: "ds3.figure.base", value: "#dbdbdb" },
                { tag: "ds3.stateBehavior.INHERITED", value: 0 },
                { tag: "ds4.status.WARNING", value: 3 },
                { tag: "ds4.status.ATTENTION", value: 5 },
                { tag: "ds4.status.INFO", value: 14 },
                { tag: "ds4.iconSize.XL", value: "88x88" },
                { tag: "ds4.spinnerSize.XL", value: "80x80" },
                { tag: "ds4.imageSize.MEDIA", value: "88x64" },
                { tag: "ds4.imageSize.L", value: "128x128" },
                { tag: "ds4.illustrationKind.ATTENTION", value: 2 },
                { tag: "ds4.deviceState.BATTERY_SAVING_MODE", value: 7 },
                { tag: "ds4.calendarDayState.INACTIVE", value: 2 },
                { tag: "ds4.container.imagePreview.topMargin", value: "auto" },
                { tag: "ds4.container.contentWithRoundedSections.spacing", value: 1 },
                { tag: "ds4.container.bottomBar.topMargin", value: 8 },
                { tag: "ds4.section.rounded.isRound", value: true },
                { tag: "ds4.section.wideSpace.spacing", value: 24 },
                { tag: "ds4.buttonMini.search.icon", value: "qrc:/qt/qml/Orvane/graphics/icons/Search-M.svg" },
                { tag: "ds4.buttonMini.search.color", value: "#5ae4af" },
                { tag: "ds4.buttonMini.warning.color", value: "#f8df52" },
                { tag: "ds4.buttonMini.copy.icon", value: "qrc:/resources/images/Orvane/common_icons/Copy-M.svg" },
                { tag: "animationDurations.sheetAction", value: 200 },
                { tag: "disabledOpacity", value: 0.3 },
                { tag: "hoveredOpacity", value: 0.6 },
                { tag: "rounding", value: 12 },
                { tag: "kFontMedium", value: 500 },
                { tag: "empty", value: "-" },
                { tag: "deviceImagesOneSize", value: null },
                { tag: "controls.minus.color", value: "#ff725c" },
                { tag: "checkbox_true", value: "<font color='#60e3ab'>✔</font>  " },
                { tag: "required", value: " <font color='#ff725c'>*</font>" }
            ];
        }

        function test_token(data) {
            compare(valueAt(data.tag), data.value);
        }

        function test_typography_data() {
            return [
                { tag: "title.XXLRegular", size: 48, height: 56, weight: 400 },
                { tag: "title.XXLBold", size: 48, height: 56, weight: 400 },
                { tag: "title.XLBold", size: 32, height: 40, weight: 500 },
                { tag: "title.LBold", size: 28, height: 40, weight: 500 },
                { tag: "title.MBold", size: 24, height: 32, weight: 500 },
                { tag: "title.SBold", size: 20, height: 28, weight: 500 },
                { tag: "title.XSBold", size: 17, height: 24, weight: 500 },
                { tag: "title.XSRegular", size: 17, height: 24, weight: 400 },
                { tag: "body.LBold", size: 16, height: 24, weight: 500 },
                { tag: "body.LRegular", size: 16, height: 24, weight: 400 },
                { tag: "body.MBold", size: 14, height: 20, weight: 500 },
                { tag: "body.MRegular", size: 14, height: 20, weight: 400 },
                { tag: "body.SBold", size: 12, height: 16, weight: 500 },
                { tag: "body.SRegular", size: 12, height: 16, weight: 400 },
                { tag: "body.XSRegular", size: 11, height: 16, weight: 500 },
                { tag: "button.MBold", size: 17, height: 24, weight: 500 },
                { tag: "button.MRegular", size: 17, height: 24, weight: 400 },
                { tag: "button.SBold", size: 13, height: 20, weight: 500 },
                { tag: "special.BadgeRegular", size: 13, height: 20, weight: 400 },
                { tag: "special.SectionCaps", size: 13, height: 20, weight: 400, uppercase: true }
            ];
        }

        function test_typography(data) {
            const entry = valueAt("ds4.text." + data.tag);
            compare(entry.size, data.size);
            compare(entry.height, data.height);
            compare(entry.weight, data.weight);
            compare(entry.uppercase, data.uppercase);
        }

        // WCAG 2's contrast ratio of two colours, from their relative luminance.
        function contrast(first, second) {
            const luminance = colour => {
                const channel = c => c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
                const c = Qt.color(colour);
                return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
            };
            const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
            return (light + 0.05) / (dark + 0.05);
        }

        function test_focus_ring_stands_out_data() {
            const bg = Orvane.Style.ds4.bg;
            return [
                { tag: "white on black, the scale's top", first: "#ffffff", second: "#000000", least: 21, most: 21 },
                { tag: "the ring on the light surface", first: Orvane.Style.focusRing.color, second: bg.accent, least: 3 },
                { tag: "the ring on the lightest dark surface", first: Orvane.Style.focusRing.color, second: bg.highest, least: 3 },
                { tag: "the ring on the page", first: Orvane.Style.focusRing.color, second: bg.base, least: 3 },
                { tag: "the ring on black", first: Orvane.Style.focusRing.color, second: bg.lowest, least: 3 }
            ];
        }

        // At least 3:1 against what stands around a control, light or dark.
        function test_focus_ring_stands_out(data) {
            const ratio = contrast(data.first, data.second);
            verify(ratio >= data.least - 1e-9, "contrast " + ratio.toFixed(2));
            if (data.most !== undefined)
                fuzzyCompare(ratio, data.most, 1e-9);
            verify(Orvane.Style.focusRing.width >= 2);
        }

        function test_one_token_tree() {
            verify(Orvane.Style.ds3 === Orvane.Style.ds4);
            verify(Orvane.Style.ds4 === Orvane.Style.ds4);
            compare(Object.keys(Orvane.Style.ds4.status).length, 14);
            verify(Orvane.Style.ds4.status.hasOwnProperty("SPECIAL_WHITE"));
            compare(Object.values(Orvane.Style.ds4.status).indexOf(4), -1);
        }

        function test_specials_copy_the_special_group() {
            verify(Orvane.Style.specials !== Orvane.Style.ds4.special);
            compare(JSON.stringify(Orvane.Style.specials), JSON.stringify(Orvane.Style.ds4.special));
            compare(Object.keys(Orvane.Style.specials).length, 10);
        }

        function test_checkIsEnabled_data() {
            return [
                { tag: "inherited, parent enabled", parentEnabled: true, behavior: 0, result: true },
                { tag: "inherited, parent disabled", parentEnabled: false, behavior: 0, result: false },
                { tag: "always disabled", parentEnabled: true, behavior: 1, result: false },
                { tag: "always enabled", parentEnabled: false, behavior: 2, result: true },
                { tag: "unknown code", parentEnabled: false, behavior: 7, result: true },
                { tag: "no code", parentEnabled: false, behavior: undefined, result: true }
            ];
        }

        function test_checkIsEnabled(data) {
            compare(Orvane.Style.ds4.stateBehavior.checkIsEnabled(data.parentEnabled, data.behavior), data.result);
        }

        function test_icon_table_counts() {
            const names = Object.keys(Orvane.Style.icons);
            compare(names.length, 87);
            compare(names.filter(name => Orvane.Style.icons[name].M).length, 79);
            compare(names.filter(name => Orvane.Style.icons[name].S).length, 56);
            compare(names.filter(name => Orvane.Style.icons[name].M && Orvane.Style.icons[name].S).length, 48);
            compare(names.filter(name => !Orvane.Style.icons[name].M).length, 8);
            compare(names.reduce((count, name) => count + Object.keys(Orvane.Style.icons[name]).length, 0), 135);
            compare(Object.keys(Orvane.Style.illustrations).length, 9);
            compare(Object.keys(Orvane.Style.multicolorIcons).reduce(
                        (count, name) => count + Object.keys(Orvane.Style.multicolorIcons[name]).length, 0), 5);
        }

        function test_icon_names_and_sizes() {
            compare(Object.keys(Orvane.Style.icons), [
                "Back", "BellSound", "Burger", "Calendar", "Check", "Checkbox", "ChevronDown", "ChevronDownLeft",
                "ChevronDownRight", "ChevronLeft", "ChevronRight", "ChevronUp", "ChevronUpLeft", "ChevronUpRight",
                "Circle", "Cloud", "Cross", "Dislike", "Download", "Filter", "FilterActive", "Focus", "FocusFilled",
                "FullScreen", "Hub", "Info", "InputCross", "Kebab", "LayoutSettings", "Like", "LockFilled", "Mic",
                "MicFilled", "Minus", "MotionVideo", "Next", "Object", "ObjectDetection", "ObjectDetectiondisabled",
                "OffFullScreen", "PTZ", "Question", "Pause", "Pet", "Photo", "Picker", "PlaybackSpeed", "Plus", "Prev",
                "ReportProblem", "Restore", "ScenarioVideo", "Search", "Settings", "SidebarRight", "SlideshowSingle",
                "Start", "Square", "Stat", "Stop", "TimelineCursor", "Uptime", "User", "Vehicle", "Video", "VideoA",
                "VideoEvents", "VideoOff", "ViewOff", "Volume", "VolumeOff", "Warning", "WarningFilled", "Zoom",
                "ZoomFilled", "ZoomOut", "leftArrow", "rightArrow", "template1", "template2", "template3", "template4",
                "template5", "template6", "template7", "template8", "templateCustom"
            ]);
            const names = Object.keys(Orvane.Style.icons);
            compare(names.filter(name => !Orvane.Style.icons[name].S), [
                "Back", "ChevronDownLeft", "ChevronDownRight", "ChevronUpLeft", "ChevronUpRight", "Focus", "FocusFilled",
                "InputCross", "LockFilled", "MicFilled", "Minus", "Object", "Question", "Restore", "Search",
                "SlideshowSingle", "TimelineCursor", "ViewOff", "WarningFilled", "Zoom", "ZoomFilled", "ZoomOut",
                "template1", "template2", "template3", "template4", "template5", "template6", "template7", "template8",
                "templateCustom"
            ]);
            compare(names.filter(name => !Orvane.Style.icons[name].M), [
                "LayoutSettings", "Picker", "Plus", "SidebarRight", "VideoA", "VideoEvents", "leftArrow", "rightArrow"
            ]);
            for (const name of names) {
                for (const letter in Orvane.Style.icons[name])
                    compare(Orvane.Style.icons[name][letter], "qrc:/qt/qml/Orvane/graphics/icons/" + name + "-" + letter + ".svg");
            }
        }

        function test_table_lookups() {
            compare(Orvane.Style.icons.Back.M, "qrc:/qt/qml/Orvane/graphics/icons/Back-M.svg");
            compare(Orvane.Style.icons.Back.S, undefined);
            compare(Orvane.Style.icons.LayoutSettings.M, undefined);
            compare(Orvane.Style.icons.LayoutSettings.S, "qrc:/qt/qml/Orvane/graphics/icons/LayoutSettings-S.svg");
            verify(Orvane.Style.icons.ObjectDetectiondisabled !== undefined);
            compare(Orvane.Style.icons.ObjectDetectionDisabled, undefined);
            compare(Orvane.Style.illustrations.NoChannels.XL,
                    "qrc:/qt/qml/Orvane/graphics/illustrations/NotFound-Illustration-XL.svg");
            compare(Orvane.Style.illustrations.NoChannelsAccess.XL,
                    "qrc:/qt/qml/Orvane/graphics/illustrations/AccessInstaller-Illustration-XL.svg");
            compare(Object.keys(Orvane.Style.multicolorIcons.Check), ["S", "M"]);
            compare(Orvane.Style.multicolorIcons.Ok.L, "qrc:qt/qml/Orvane/graphics/multicolor_icons/Ok-Multicolor-L.svg");
            compare(Orvane.Style.multicolorIcons.Checkbox, undefined);
        }

        function test_device_image_table() {
            const models = Object.keys(Orvane.Style.deviceImages);
            compare(models.length, 6);
            const entries = models.reduce((list, model) => list.concat(Object.values(Orvane.Style.deviceImages[model])), []);
            compare(entries.length, 14);
            const urls = new Set(entries.reduce((list, entry) => list.concat([entry.Small, entry.Medium, entry.Large]), []));
            compare(urls.size, 39);
        }

        function test_fonts() {
            tryCompare(Orvane.Style.robotoRegular, "status", FontLoader.Ready);
            compare(Orvane.Style.robotoRegular.name, "Roboto");
            for (const loader of [Orvane.Style.robotoBlack, Orvane.Style.robotoMedium, Orvane.Style.robotoThinItalic])
                compare(loader.status, FontLoader.Ready);
            // The proprietary title-bar glyph font is not shipped: its loader has a source only on
            // Windows, so that other platforms load nothing and warn about nothing.
            if (Qt.platform.os !== "windows") {
                compare(Orvane.Style.segoeFluentIconsFonts.source, "");
                compare(Orvane.Style.segoeFluentIconsFonts.status, FontLoader.Null);
            }
        }
    }
}
