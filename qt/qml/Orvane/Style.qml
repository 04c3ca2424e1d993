pragma Singleton
// The design tokens of the component library: documents read them as `Orvane.Style.<path>`, with
// the base module imported under the alias `Orvane`. Everything is built once and never changes.
import QtQml
import QtQuick

QtObject {
    readonly property var animationDurations: ({ sheetAction: 200 })

    readonly property var backgrounds: ({
        accent: "#F7F7F7",
        highest: "#3B3B3B",
        high: "#303030",
        base: "#242424",
        low: "#181818",
        lowest: "#000000",
        overlay: "#B3000000"
    })

    readonly property string checkbox_false: "<font color='#ff0000'>✖</font>  "
    readonly property string checkbox_true: "<font color='#60e3ab'>✔</font>  "

    readonly property var colors: ({
        white: "#ffffff",
        light1: "#f7f7f7",
        light2: "#ededed",
        light3: "#dbdbdb",
        light4: "#c7c7c7",
        middle1: "#adadad",
        middle2: "#919191",
        middle3: "#787878",
        middle4: "#5e5e5e",
        dark1: "#3b3b3b",
        dark2: "#303030",
        dark3: "#242424",
        dark4: "#181818",
        black: "#000000",
        green1: "#5ae4aa",
        green2: "#1dcf8e",
        green3: "#00ad74",
        lime1: "#adf75e",
        lime2: "#97de4b",
        lime3: "#80c23a",
        yellow1: "#f8df52",
        yellow2: "#f5ca1b",
        yellow3: "#dab00a",
        red1: "#ff725c",
        red2: "#ea5949",
        red3: "#c9423b",
        blue1: "#3ad4f2",
        blue2: "#11b2df",
        blue3: "#1083ad",

        contrast: "#ffffff",
        base: "#dbdbdb",
        secondary: "#adadad",
        nonessential: "#787878",
        disabled: "#5e5e5e",
        inverted: "#000000",
        interactive: "#5ae4aa",
        attention: "#ff725c",
        warning: "#ebab0a",
        warningContrast: "#f8df52",
        info: "#80c23a",
        transparent: "#00000000"
    })

    // Icons of an older design generation. Of their pictures the program ships only the settings
    // gear, which the mini-button preset of that name shares.
    readonly property var controls: ({
        plus: { color: colors.interactive, imageSource: "qrc:/resources/images/Orvane/common_icons/plus.svg" },
        minus: { color: colors.attention, imageSource: "qrc:/resources/images/Orvane/common_icons/minus.svg" },
        alarm: { color: colors.warning, imageSource: "qrc:/resources/images/Orvane/common_icons/alarm.svg" },
        cross: { color: colors.base, imageSource: "qrc:/resources/images/Orvane/common_icons/cross.svg" },
        back: { color: colors.base, imageSource: "qrc:/resources/images/Orvane/common_icons/Back-M.svg" },
        settings: { imageSource: "qrc:/resources/images/Orvane/common_icons/Settings-M.svg" }
    })

    // Device model → colour → picture size. THIRD_PARTY stands for cameras of other makers,
    // which all show the generic white camera.
    readonly property var deviceImages: (() => {
        const folder = "qrc:/qt/qml/Orvane/graphics/device_images/";
        const pictures = name => ({
            Small: folder + name + "-Small.png",
            Medium: folder + name + "-Medium.png",
            Large: folder + name + "-Large.png"
        });
        return {
            BULLET: { WHITE: pictures("Bullet-White"), BLACK: pictures("Bullet-Black") },
            DOME: { WHITE: pictures("Dome-White"), BLACK: pictures("Dome-Black") },
            TURRET: {
                WHITE: pictures("Turret-White"),
                BLACK: pictures("Turret-Black"),
                GRAPHITE: pictures("Turret-Graphite"),
                SAND: pictures("Turret-Sand")
            },
            CUBE: { WHITE: pictures("Cube-White"), BLACK: pictures("Cube-Black") },
            PTZ: { WHITE: pictures("Ptz-White"), BLACK: pictures("Ptz-Black") },
            THIRD_PARTY: { WHITE: pictures("Generic-White"), BLACK: pictures("Generic-White") }
        };
    })()

    readonly property var deviceImagesOneSize: null
    readonly property real disabledOpacity: 0.3

    readonly property var ds3: ({
        figure: {
            base: "#dbdbdb",
            secondary: "#adadad",
            nonessential: "#787878",
            disabled: "#5e5e5e",
            inverted: "#000000",
            contrast: "#ffffff",
            interactive: "#5ae4af",
            attention: "#ff725c",
            positive: "#7fc337",
            positiveContrast: "#adf75e",
            warning: "#ebab0a",
            warningContrast: "#f8df52",
            transparent: "#00000000",
            hazard: "#d080ff"
        },
        bg: {
            highest: "#404040",
            high: "#333333",
            base: "#262626",
            low: "#1c1c1c",
            lowest: "#000000",
            accent: "#ffffff",
            overlay: "#b3000000"
        },
        special: {
            armed: "#ff725c",
            disarmed: "#5ae4aa",
            nightMode: "#a280ff",
            knob: "#333333",
            hole: "#7a7a7a",
            divider: "#000000",
            white: "#ffffff",
            black: "#000000",
            selection: "#000000",
            human: "#03A9F4"
        },
        text: {
            title: {
                XXLRegular: { size: 48, height: 56, weight: kFontRegular },
                XXLBold: { size: 48, height: 56, weight: kFontRegular },
                XLBold: { size: 32, height: 40, weight: kFontMedium },
                LBold: { size: 28, height: 40, weight: kFontMedium },
                MBold: { size: 24, height: 32, weight: kFontMedium },
                SBold: { size: 20, height: 28, weight: kFontMedium },
                XSBold: { size: 17, height: 24, weight: kFontMedium },
                XSRegular: { size: 17, height: 24, weight: kFontRegular }
            },
            body: {
                LBold: { size: 16, height: 24, weight: kFontMedium },
                LRegular: { size: 16, height: 24, weight: kFontRegular },
                MBold: { size: 14, height: 20, weight: kFontMedium },
                MRegular: { size: 14, height: 20, weight: kFontRegular },
                SBold: { size: 12, height: 16, weight: kFontMedium },
                SRegular: { size: 12, height: 16, weight: kFontRegular },
                XSRegular: { size: 11, height: 16, weight: kFontMedium }
            },
            button: {
                MBold: { size: 17, height: 24, weight: kFontMedium },
                MRegular: { size: 17, height: 24, weight: kFontRegular },
                SBold: { size: 13, height: 20, weight: kFontMedium }
            },
            special: {
                BadgeRegular: { size: 13, height: 20, weight: kFontRegular },
                SectionCaps: { size: 13, height: 20, weight: kFontRegular, uppercase: true }
            }
        },
        status: {
            DEFAULT: 0,
            SECONDARY: 1,
            POSITIVE: 2,
            WARNING: 3,
            ATTENTION: 5,
            HAZARD: 6,
            NOT_IMPORTANT: 7,
            SPECIAL_NIGHT_MODE: 8,
            SPECIAL_DISARMED: 9,
            SPECIAL_ARMED: 10,
            SPECIAL_WHITE: 11,
            TRANSLUCENT: 12,
            TRANSPARENT: 13,
            INFO: 14
        },
        iconSize: { S: "16x16", M: "24x24", L: "40x40", XL: "88x88" },
        spinnerSize: { S: "16x16", M: "24x24", L: "40x40", XL: "80x80" },
        imageSize: { S: "40x40", SM: "64x64", M: "80x80", L: "128x128", XL: "200x200", MEDIA: "88x64" },
        illustrationKind: { ILLUSTRATION: 0, PLACEHOLDER: 1, ATTENTION: 2 }
    })

    // The newer groups are added to the ds3 object, so ds3 and ds4 are one token tree.
    readonly property var ds4: (() => {
        const figure = ds3.figure;
        const presetIcon = path => "qrc:/resources/images/Orvane/" + path;
        const libraryIcon = name => "qrc:/qt/qml/Orvane/graphics/icons/" + name + "-M.svg";
        const groups = {
            stateBehavior: {
                INHERITED: 0,
                ALWAYS_DISABLED: 1,
                ALWAYS_ENABLED: 2,
                checkIsEnabled: function (parent_enabled, state_behavior) {
                    if (state_behavior === groups.stateBehavior.INHERITED)
                        return parent_enabled;
                    return state_behavior !== groups.stateBehavior.ALWAYS_DISABLED;
                }
            },
            companyState: { ACTIVE: 0, BLOCKED: 1, DELETED: 2 },
            companyType: { PERSONAL: 0, BUSINESS: 1, INSTALLER: 2 },
            deviceState: {
                DEFAULT: 0,
                OFFLINE: 1,
                UPDATING: 2,
                NOT_IMPORTED: 3,
                FINALISING: 4,
                NOT_READY: 5,
                SETUP_REQUIRED: 6,
                BATTERY_SAVING_MODE: 7
            },
            packageState: { ACTIVE: 0, EXPIRED: 1, CANCELLED: 2 },
            packageType: { FREE: 0, BASIC: 1, PREMIUM: 2 },
            calendarDayState: { DEFAULT: 0, SELECTED: 1, INACTIVE: 2 },
            buttonMini: {
                impulse: { icon: presetIcon("common_icons/Impulse-M.svg"), color: figure.interactive },
                impulseAttention: { icon: presetIcon("common_icons/Impulse-M.svg"), color: figure.attention },
                info: { icon: presetIcon("views_icons/Info-M.svg"), color: figure.interactive },
                fireReset: { icon: presetIcon("notifications/Fire-M.svg"), color: figure.attention },
                soundOff: { icon: presetIcon("views_icons/VolumeOff-M.svg"), color: figure.attention },
                warning: { icon: presetIcon("views_icons/Warning-M.svg"), color: figure.warningContrast },
                restore: { icon: libraryIcon("Restore"), color: figure.interactive },
                malfunction: { icon: presetIcon("views_icons/Info-M.svg"), color: figure.attention },
                photo: { icon: presetIcon("views_icons/Photo-M.svg"), color: figure.interactive },
                copy: { icon: presetIcon("common_icons/Copy-M.svg"), color: figure.interactive },
                start: { icon: presetIcon("views_icons/Start-M.svg"), color: figure.interactive },
                stop: { icon: presetIcon("views_icons/Stop-M.svg"), color: figure.interactive },
                upload: { icon: presetIcon("common_icons/Upload-M.svg"), color: figure.interactive },
                download: { icon: presetIcon("common_icons/Download-M.svg"), color: figure.interactive },
                unlock: { icon: presetIcon("notifications/Unlock-M.svg"), color: figure.attention },
                flash: { icon: presetIcon("common_icons/BrightnessHigh-M.svg"), color: figure.interactive },
                settings: { icon: presetIcon("common_icons/Settings-M.svg"), color: figure.interactive },
                search: { icon: libraryIcon("Search"), color: figure.interactive },
                cross: { icon: libraryIcon("Cross"), color: figure.attention }
            },
            container: {
                master: { topMargin: 0, bottomMargin: 0, sideMargin: 0, spacing: 0 },
                content: { topMargin: 24, bottomMargin: 24, sideMargin: 24, spacing: 24 },
                contentUpper: { topMargin: 0, bottomMargin: 24, sideMargin: 24, spacing: 24 },
                cards: { topMargin: 8, bottomMargin: 8, sideMargin: 8, spacing: 8 },
                collapseCards: { topMargin: 8, bottomMargin: 0, sideMargin: 8, spacing: 0 },
                cardsUpper: { topMargin: 0, bottomMargin: 8, sideMargin: 8, spacing: 8 },
                bottomBar: { topMargin: 8, bottomMargin: 24, sideMargin: 24, spacing: 24 },
                narrow: { topMargin: 8, bottomMargin: 8, sideMargin: 8, spacing: 24 },
                contentWithRoundedSections: { topMargin: 24, bottomMargin: 24, sideMargin: 24, spacing: 1 },
                table: { topMargin: 0, bottomMargin: 24, sideMargin: 0, spacing: 1 },
                dropDown: { topMargin: 0, bottomMargin: 0, sideMargin: 0, spacing: 1 },
                imagePreview: { topMargin: "auto", bottomMargin: 0, sideMargin: 24, spacing: 24 }
            },
            section: {
                master: { spacing: 8 },
                space: { spacing: 8 },
                regular: { spacing: 1 },
                rounded: { spacing: 1, isRound: true },
                wideSpace: { spacing: 24 }
            },
            image_animation_position: { NONE: 0, LEFT: 1, RIGHT: 2 },
            spaceState: { DISARMED: 0, ARMED: 1, NIGHT_MODE: 2 },
            objectState: { DEFAULT: 0, ALARM: 1, MALFUNCTION: 2 },
            chimesState: { OFF: 0, ON: 1 },
            ulState: { DISABLED: 0, ENABLED: 1 },
            sortingState: { DEFAULT: 0, DRAGGING: 1 },
            userType: { USER: 0, ADMIN: 1, OWNER: 2 },
            connectionStatus: { CONNECTED: 0, CONNECTING: 1, DISCONNECTED: 2 }
        };
        for (const name in groups)
            ds3[name] = groups[name];
        return ds3;
    })()

    readonly property string empty: "-"
    // The keyboard focus drawn around a control: a line `width` wide standing `offset` outside its
    // edge. The colour keeps a contrast of 3:1 against the lightest surface (bg.accent, white) and
    // against the lightest of the dark ones (bg.highest), so the ring shows on every page, popup
    // and picture the bars stand over.
    readonly property var focusRing: ({ color: "#3a8dff", width: 2, offset: 2 })
    readonly property real hoveredOpacity: 0.6

    // Name → the sizes it is drawn in: M (24 × 24) and/or S (16 × 16).
    readonly property var icons: (() => {
        const sizes = {
            Back: "M", BellSound: "MS", Burger: "MS", Calendar: "MS", Check: "MS", Checkbox: "MS",
            ChevronDown: "MS", ChevronDownLeft: "M", ChevronDownRight: "M", ChevronLeft: "MS",
            ChevronRight: "MS", ChevronUp: "MS", ChevronUpLeft: "M", ChevronUpRight: "M",
            Circle: "MS", Cloud: "MS", Cross: "MS", Dislike: "MS", Download: "MS", Filter: "MS",
            FilterActive: "MS", Focus: "M", FocusFilled: "M", FullScreen: "MS", Hub: "MS",
            Info: "MS", InputCross: "M", Kebab: "MS", LayoutSettings: "S", Like: "MS",
            LockFilled: "M", Mic: "MS", MicFilled: "M", Minus: "M", MotionVideo: "MS", Next: "MS",
            Object: "M", ObjectDetection: "MS", ObjectDetectiondisabled: "MS", OffFullScreen: "MS",
            PTZ: "MS", Question: "M", Pause: "MS", Pet: "MS", Photo: "MS", Picker: "S",
            PlaybackSpeed: "MS", Plus: "S", Prev: "MS", ReportProblem: "MS", Restore: "M",
            ScenarioVideo: "MS", Search: "M", Settings: "MS", SidebarRight: "S",
            SlideshowSingle: "M", Start: "MS", Square: "MS", Stat: "MS", Stop: "MS",
            TimelineCursor: "M", Uptime: "MS", User: "MS", Vehicle: "MS", Video: "MS",
            VideoA: "S", VideoEvents: "S", VideoOff: "MS", ViewOff: "M", Volume: "MS",
            VolumeOff: "MS", Warning: "MS", WarningFilled: "M", Zoom: "M", ZoomFilled: "M",
            ZoomOut: "M", leftArrow: "S", rightArrow: "S", template1: "M", template2: "M",
            template3: "M", template4: "M", template5: "M", template6: "M", template7: "M",
            template8: "M", templateCustom: "M"
        };
        const table = {};
        for (const name in sizes) {
            table[name] = {};
            for (const letter of sizes[name])
                table[name][letter] = "qrc:/qt/qml/Orvane/graphics/icons/" + name + "-" + letter + ".svg";
        }
        return table;
    })()

    readonly property var illustrations: (() => {
        const picture = file => ({ XL: "qrc:/qt/qml/Orvane/graphics/illustrations/" + file + "-Illustration-XL.svg" });
        return {
            Slideshow: picture("Slideshow"),
            Layout: picture("Layout"),
            ChannelNotFound: picture("ChannelNotFound"),
            PTZ: picture("PTZ"),
            NoChannels: picture("NotFound"),
            NoChannelsAccess: picture("AccessInstaller"),
            Protection: picture("Protection"),
            Error: picture("Error"),
            Warning: picture("Warning")
        };
    })()

    readonly property int kFontMedium: 500
    readonly property int kFontRegular: 400

    // Written without a slash after "qrc:"; the image loader resolves them from the resource root.
    readonly property var multicolorIcons: ({
        Check: {
            S: "qrc:qt/qml/Orvane/graphics/multicolor_icons/Check-Multicolor-S.svg",
            M: "qrc:qt/qml/Orvane/graphics/multicolor_icons/Check-Multicolor-M.svg"
        },
        Ok: { L: "qrc:qt/qml/Orvane/graphics/multicolor_icons/Ok-Multicolor-L.svg" },
        Error: { L: "qrc:qt/qml/Orvane/graphics/multicolor_icons/Error-Multicolor-L.svg" },
        Warning: { L: "qrc:qt/qml/Orvane/graphics/multicolor_icons/Warning-Multicolor-L.svg" }
    })

    readonly property string required: " <font color='#ff725c'>*</font>"

    readonly property FontLoader robotoBlack: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Black.ttf" }
    readonly property FontLoader robotoBlackItalic: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-BlackItalic.ttf" }
    readonly property FontLoader robotoBold: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Bold.ttf" }
    readonly property FontLoader robotoBoldItalic: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-BoldItalic.ttf" }
    readonly property FontLoader robotoItalic: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Italic.ttf" }
    readonly property FontLoader robotoLight: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Light.ttf" }
    readonly property FontLoader robotoLightItalic: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-LightItalic.ttf" }
    readonly property FontLoader robotoMedium: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Medium.ttf" }
    readonly property FontLoader robotoMediumItalic: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-MediumItalic.ttf" }
    readonly property FontLoader robotoRegular: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Regular.ttf" }
    readonly property FontLoader robotoThin: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-Thin.ttf" }
    readonly property FontLoader robotoThinItalic: FontLoader { source: "qrc:/qt/qml/Orvane/Fonts/Roboto-ThinItalic.ttf" }

    readonly property int rounding: 12

    // The title-bar glyph font is proprietary and not shipped; only the title bar reads it, and
    // only on Windows, the platform that has it. Elsewhere the loader has no source, so that it
    // does not warn about a missing file in every engine.
    readonly property FontLoader segoeFluentIconsFonts: FontLoader {
        source: Qt.platform.os === "windows" ? "qrc:/qt/qml/Orvane/Fonts/Segoe Fluent Icons.ttf" : ""
    }

    // A copy of the special colours, separate from the token group.
    readonly property var specials: Object.assign({}, ds3.special)
}
