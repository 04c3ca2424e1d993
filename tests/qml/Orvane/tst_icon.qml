import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    Component {
        id: iconComponent
        Orvane.Icon {}
    }

    TestCase {
        name: "Icon"
        when: windowShown

        function picture(icon) {
            return window.findItem(icon, item => item.sourceSize !== undefined);
        }

        function effect(icon) {
            return window.findItem(icon, item => item.colorizationColor !== undefined);
        }

        function test_size_data() {
            return [
                { tag: "given size over a larger picture", iconSize: "24x24", source: Orvane.Style.illustrations.Error.XL, width: 24, height: 24 },
                { tag: "given size over a smaller picture", iconSize: "40x40", source: Orvane.Style.icons.Check.S, width: 40, height: 40 },
                { tag: "natural size", iconSize: undefined, source: Orvane.Style.icons.leftArrow.S, width: 4, height: 8 }
            ];
        }

        function test_size(data) {
            const properties = { source: data.source };
            if (data.iconSize)
                properties.iconSize = data.iconSize;
            const icon = createTemporaryObject(iconComponent, window, properties);
            compare(icon.width, data.width);
            compare(icon.height, data.height);
            verify(icon.isReady);
            // The size is fixed at completion: a later picture is drawn at it.
            icon.source = Orvane.Style.icons.TimelineCursor.M;
            compare(icon.width, data.width);
            compare(icon.height, data.height);
            icon.iconSize = "88x88";
            compare(icon.width, data.width);
        }

        function test_unloadable_picture_keeps_the_area() {
            // The picture reports the missing file when it loads and again when the icon sets its size.
            for (let i = 0; i < 2; ++i)
                ignoreWarning(new RegExp("Cannot open: qrc:/qt/qml/Orvane/graphics/icons/Nothing-M\\.svg$"));
            const icon = createTemporaryObject(iconComponent, window,
                                               { iconSize: "24x24", source: "qrc:/qt/qml/Orvane/graphics/icons/Nothing-M.svg" });
            verify(!icon.isReady);
            compare(icon.width, 24);
        }

        function test_colour_decides_the_drawing_path_data() {
            return [
                { tag: "default colour", color: undefined, recoloured: true },
                { tag: "transparent token", color: Orvane.Style.ds4.figure.transparent, recoloured: false },
                { tag: "red with alpha 0", color: Qt.rgba(1, 0, 0, 0), recoloured: false },
                { tag: "nearly transparent", color: Qt.rgba(1, 0, 0, 0.01), recoloured: true }
            ];
        }

        function test_colour_decides_the_drawing_path(data) {
            const properties = { source: Orvane.Style.multicolorIcons.Check.M };
            if (data.color !== undefined)
                properties.color = data.color;
            const icon = createTemporaryObject(iconComponent, window, properties);
            compare(picture(icon).visible, !data.recoloured);
            compare(effect(icon).visible, data.recoloured);
            compare(effect(icon).source, picture(icon));
            compare(effect(icon).colorization, 1);
        }

        function test_default_colour() {
            const icon = createTemporaryObject(iconComponent, window);
            compare(icon.color, Qt.color(Orvane.Style.colors.light1));
        }

        function test_own_colours_are_drawn() {
            const icon = createTemporaryObject(iconComponent, window,
                                               { source: Orvane.Style.multicolorIcons.Ok.L, color: Orvane.Style.ds4.figure.transparent });
            const image = grabImage(icon);
            // The disc's own green at its top, the black check mark in its middle stroke.
            verify(Qt.colorEqual(image.pixel(20, 3), "#adf75e"), image.pixel(20, 3));
            verify(Qt.colorEqual(image.pixel(17, 25), "#000000"), image.pixel(17, 25));
        }

        function test_disabled_icon_is_dimmed() {
            const icon = createTemporaryObject(iconComponent, window, { source: Orvane.Style.icons.Check.M, isEnabled: false });
            compare(icon.opacity, Orvane.Style.disabledOpacity);
            verify(icon.enabled);
            icon.isEnabled = true;
            compare(icon.opacity, 1);
        }

        function test_accessibility() {
            const icon = createTemporaryObject(iconComponent, window, { accessiblePrefix: "play", source: Orvane.Style.icons.Start.M });
            compare(icon.objectName, "play_icon");
            compare(icon.Accessible.role, Accessible.Graphic);
            // A picture only decorates: no identifier as its name, no address as its description.
            verify(icon.Accessible.ignored);
            compare(icon.Accessible.name, "");
            compare(icon.Accessible.description, "");
        }
    }
}
