import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    readonly property string picture: "qrc:/qt/qml/Orvane/graphics/device_images/Dome-White-Large.png"
    readonly property string otherPicture: "qrc:/qt/qml/Orvane/graphics/device_images/Cube-Black-Large.png"
    readonly property string missing: "qrc:/qt/qml/Orvane/graphics/device_images/None.png"

    Component {
        id: imageComponent
        Orvane.Image {}
    }

    TestCase {
        name: "Image"
        when: windowShown

        function plate(image) {
            return window.findNamed(image, image.accessiblePrefix + "_placeholder_area");
        }

        function placeholderIcon(image) {
            return window.findNamed(plate(image), image.accessiblePrefix + "_placeholder_icon");
        }

        function primeImage(image) {
            return findChild(image, "primeImage");
        }

        function defaultImage(image) {
            return findChild(image, "defaultImage");
        }

        function displayEffect(image) {
            return findChild(image, "display");
        }

        function test_fallback_order_data() {
            return [
                { tag: "picture", source: picture, defaultSource: otherPicture, placeholder: Orvane.Style.icons.Photo.M,
                  shown: "prime", plate: false, ready: true, name: "p_image" },
                { tag: "default picture", source: missing, defaultSource: otherPicture, placeholder: Orvane.Style.icons.Photo.M,
                  shown: "default", plate: false, ready: true, name: "p_default_image" },
                { tag: "default picture without a source", source: "", defaultSource: otherPicture, placeholder: "",
                  shown: "default", plate: false, ready: true, name: "p_default_image" },
                { tag: "placeholder", source: missing, defaultSource: missing, placeholder: Orvane.Style.icons.Photo.M,
                  shown: "default", plate: true, ready: true, name: "p_default_image" },
                { tag: "nothing", source: "", defaultSource: "", placeholder: "",
                  shown: "default", plate: false, ready: false, name: "p_default_image" }
            ];
        }

        function test_fallback_order(data) {
            if (data.source === missing || data.defaultSource === missing)
                ignoreWarning(/Cannot open: qrc:.*None\.png/);
            if (data.source === missing && data.defaultSource === missing)
                ignoreWarning(/Cannot open: qrc:.*None\.png/);
            const image = createTemporaryObject(imageComponent, window, {
                accessiblePrefix: "p", source: data.source, defaultSource: data.defaultSource, placeholder: data.placeholder
            });
            compare(displayEffect(image).source, data.shown === "prime" ? primeImage(image) : defaultImage(image));
            compare(displayEffect(image).maskEnabled, true);
            compare(plate(image).visible, data.plate);
            compare(image.isReady, data.ready);
            compare(image.objectName, data.name);
            // A picture only decorates, whichever shows.
            verify(image.Accessible.ignored);
            compare(plate(image).objectName, "p_placeholder_area");
            verify(plate(image).Accessible.ignored);
            compare(placeholderIcon(image).objectName, "p_placeholder_icon");
        }

        function test_no_address_is_read() {
            const image = createTemporaryObject(imageComponent, window, { source: picture });
            compare(image.Accessible.description, "");
            compare(image.Accessible.name, "");
        }

        function test_plate_colours_and_corners() {
            ignoreWarning(/Cannot open: qrc:.*None\.png/);
            const image = createTemporaryObject(imageComponent, window, { source: missing, placeholder: Orvane.Style.icons.User.M, radius: 12 });
            compare(plate(image).color, Qt.color(Orvane.Style.ds4.bg.high));
            compare(plate(image).radius, 12);
            compare(placeholderIcon(image).color, Qt.color(Orvane.Style.ds4.figure.disabled));
            const shot = grabImage(image);
            verify(Qt.colorEqual(shot.pixel(64, 2), Orvane.Style.ds4.bg.high));
            verify(!Qt.colorEqual(shot.pixel(0, 0), Orvane.Style.ds4.bg.high), "the corner lies outside the rounding");
        }

        function test_sizes_data() {
            return [
                { tag: "L", imageSize: Orvane.Style.ds4.imageSize.L, width: 128, height: 128, decoded: "256x256", placeholder: 88 },
                { tag: "M", imageSize: Orvane.Style.ds4.imageSize.M, width: 80, height: 80, decoded: "160x160", placeholder: 40 },
                { tag: "S", imageSize: Orvane.Style.ds4.imageSize.S, width: 40, height: 40, decoded: "80x80", placeholder: 24 },
                { tag: "MEDIA", imageSize: Orvane.Style.ds4.imageSize.MEDIA, width: 88, height: 64, decoded: "176x128", placeholder: 24 },
                { tag: "XL", imageSize: Orvane.Style.ds4.imageSize.XL, width: 200, height: 200, decoded: "400x400", placeholder: 24 }
            ];
        }

        function test_sizes(data) {
            const image = createTemporaryObject(imageComponent, window, {
                imageSize: data.imageSize, source: picture, placeholder: Orvane.Style.icons.Photo.M
            });
            compare(image.width, data.width);
            compare(image.height, data.height);
            compare(primeImage(image).sourceSize.width + "x" + primeImage(image).sourceSize.height, data.decoded);
            compare(defaultImage(image).sourceSize.width + "x" + defaultImage(image).sourceSize.height, data.decoded);
            compare(placeholderIcon(image).width, data.placeholder);
        }

        function test_default_size_and_cache() {
            const image = createTemporaryObject(imageComponent, window, { cache: false });
            compare(image.width, 128);
            compare(primeImage(image).cache, false);
            compare(defaultImage(image).cache, true);
            compare(primeImage(image).fillMode, Image.PreserveAspectCrop);
        }

        function test_disabled_image_is_dimmed() {
            const image = createTemporaryObject(imageComponent, window, { source: picture, isEnabled: false });
            compare(image.opacity, Orvane.Style.disabledOpacity);
            verify(image.enabled);
        }
    }
}
