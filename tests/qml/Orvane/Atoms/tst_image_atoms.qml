import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import ZelvarTest

TestHost {
    id: window

    // A column as the welcome screen places it.
    Component {
        id: plugComponent
        Item {
            property alias plug: plug
            width: 300
            height: 200
            OrvaneAtoms.PlugImageCircle {
                id: plug
                accessiblePrefix: "welcome"
                icon: Orvane.Style.illustrations.NoChannelsAccess.XL
            }
        }
    }

    Component {
        id: squareComponent
        OrvaneAtoms.ImageSquareSmall { accessiblePrefix: "option" }
    }

    TestCase {
        name: "ImageAtoms"
        when: windowShown

        function picture(plug) {
            return window.findItem(plug, item => item.imageSize !== undefined);
        }

        function statusIcon(plug) {
            return window.findNamed(plug, "welcome_status_icon");
        }

        function spinnerDisc(plug) {
            return window.findNamed(plug, "welcome_spinner").parent;
        }

        function placeholderIcon(plug) {
            return window.findNamed(plug, "welcome_plug_placeholder_icon");
        }

        function test_illustration_on_a_round_plate() {
            const holder = createTemporaryObject(plugComponent, window);
            const plug = holder.plug;
            compare(plug.width, 300);
            compare(plug.height, 136);
            const plate = window.findNamed(plug, "welcome_plug_placeholder_area");
            tryVerify(() => plate.visible);
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(plate.mapToItem(plug, 0, 0), Qt.point(86, 4));
            compare(plate.width, 128);
            compare(plate.radius, 64);
            compare(placeholderIcon(plug).width, 88);
            compare(placeholderIcon(plug).color, Qt.color(Orvane.Style.ds4.figure.base));
            compare(statusIcon(plug).source, "");
            verify(!spinnerDisc(plug).visible);
            // The plate is round: its middle is drawn, its bounding corners are not.
            const shot = grabImage(plug);
            verify(Qt.colorEqual(shot.pixel(150, 8), Orvane.Style.ds4.bg.high), shot.pixel(150, 8));
            verify(!Qt.colorEqual(shot.pixel(88, 6), Orvane.Style.ds4.bg.high), shot.pixel(88, 6));
        }

        function test_kind_colours_data() {
            return [
                { tag: "ILLUSTRATION", kind: Orvane.Style.ds4.illustrationKind.ILLUSTRATION, color: Orvane.Style.ds4.figure.base },
                { tag: "PLACEHOLDER", kind: Orvane.Style.ds4.illustrationKind.PLACEHOLDER, color: Orvane.Style.ds4.figure.nonessential },
                { tag: "ATTENTION", kind: Orvane.Style.ds4.illustrationKind.ATTENTION, color: Orvane.Style.ds4.figure.attention },
                { tag: "an unknown kind draws like an illustration", kind: 7, color: Orvane.Style.ds4.figure.base }
            ];
        }

        function test_kind_colours(data) {
            const plug = createTemporaryObject(plugComponent, window).plug;
            plug.illustrationKind = data.kind;
            compare(placeholderIcon(plug).color, Qt.color(data.color));
        }

        function test_status_badge_data() {
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "POSITIVE", status: status.POSITIVE, icon: Orvane.Style.multicolorIcons.Ok.L },
                { tag: "WARNING", status: status.WARNING, icon: Orvane.Style.multicolorIcons.Warning.L },
                { tag: "ATTENTION", status: status.ATTENTION, icon: Orvane.Style.multicolorIcons.Error.L },
                { tag: "DEFAULT", status: status.DEFAULT, icon: "" },
                { tag: "SECONDARY", status: status.SECONDARY, icon: "" },
                { tag: "unknown code 99", status: 99, icon: "" }
            ];
        }

        function test_status_badge(data) {
            const plug = createTemporaryObject(plugComponent, window).plug;
            plug.status = data.status;
            compare(plug.statusIcon, data.icon);
            const icon = statusIcon(plug);
            compare(icon.source, data.icon);
            compare(icon.color, Qt.color(Orvane.Style.ds4.figure.transparent), "the multicolour picture keeps its own colours");
            compare(icon.width, 40);
            // 4 pixels outside the picture's lower right corner, on the block's bottom edge.
            const pictureCorner = picture(plug).mapToItem(plug, 128, 128);
            compare(icon.mapToItem(plug, 40, 40), Qt.point(pictureCorner.x + 4, 136));
        }

        function test_loading_covers_the_status() {
            const plug = createTemporaryObject(plugComponent, window).plug;
            plug.status = Orvane.Style.ds4.status.POSITIVE;
            plug.isLoading = true;
            const disc = spinnerDisc(plug);
            verify(disc.visible);
            compare(disc.color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(disc.radius, 20);
            compare(window.findNamed(plug, "welcome_spinner").width, 24);
            verify(statusIcon(plug).visible, "the disc lies over the status icon");
            plug.isLoading = false;
            verify(!disc.visible);
        }

        function test_disabled_dims_only_the_picture() {
            const plug = createTemporaryObject(plugComponent, window).plug;
            plug.status = Orvane.Style.ds4.status.WARNING;
            plug.isLoading = true;
            plug.isEnabled = false;
            compare(picture(plug).opacity, Orvane.Style.disabledOpacity);
            compare(statusIcon(plug).opacity, 1);
            compare(spinnerDisc(plug).opacity, 1);
        }

        function test_narrow_parent_is_overflowed() {
            const holder = createTemporaryObject(plugComponent, window, { width: 100 });
            const plug = holder.plug;
            compare(plug.width, 100);
            compare(picture(plug).width, 128);
            compare(picture(plug).x, -14);
            verify(!plug.clip);
        }

        function test_loaded_picture_replaces_the_placeholder() {
            const plug = createTemporaryObject(plugComponent, window).plug;
            plug.image = "qrc:/qt/qml/Orvane/graphics/device_images/Dome-White-Large.png";
            tryVerify(() => window.findNamed(plug, "welcome_plug_image") !== null);
            verify(!window.findNamed(plug, "welcome_plug_placeholder_area").visible);
            compare(plug.objectName, "welcome_plug_area");
            verify(plug.Accessible.ignored, "the illustration only decorates");
        }

        function test_small_square() {
            const square = createTemporaryObject(squareComponent, window);
            compare(square.width, 40);
            compare(square.height, 40);
            compare(square.radius, 4);
            verify(!square.isReady);
            verify(!window.findNamed(square, "option_placeholder_area").visible, "nothing to show, nothing drawn");
            square.placeholder = Orvane.Style.icons.Photo.M;
            tryVerify(() => square.isReady);
            const plate = window.findNamed(square, "option_placeholder_area");
            verify(plate.visible);
            compare(plate.radius, 4);
            compare(window.findNamed(square, "option_placeholder_icon").width, 24);
        }
    }
}
