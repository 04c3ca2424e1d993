import QtQuick
import QtQuick.Effects
import QtTest
import ZelvarTest

TestHost {
    id: window

    // Grey behind the pictures, so that a shadow shows as darker and a cut-out part as grey.
    Rectangle {
        anchors.fill: parent
        color: "#808080"
    }

    // A 40 × 40 picture in one colour at (20, 20), drawn only through the effect; the right half
    // of the mask is empty.
    Component {
        id: pictureComponent

        Item {
            property alias effect: effect

            x: 20
            y: 20
            width: 40
            height: 40

            Rectangle {
                id: picture

                anchors.fill: parent
                color: "#c08040"
                visible: false
                layer.enabled: true
            }

            Item {
                id: mask

                anchors.fill: parent
                visible: false
                layer.enabled: true

                Rectangle {
                    width: parent.width / 2
                    height: parent.height
                }
            }

            MultiEffect {
                id: effect

                anchors.fill: parent
                source: picture
                colorizationColor: "#5ae4af"
                maskSource: mask
            }
        }
    }

    TestCase {
        name: "MultiEffect"
        when: windowShown

        // What the effect makes of one straight colour: brightness moves it towards white or
        // black, colorization mixes it with its grey and tints that grey with the colour.
        function expected(colour, brightness, colorization, tint) {
            const towards = brightness >= 0 ? 1 : 0;
            const lit = [colour.r, colour.g, colour.b].map(channel => channel + (towards - channel) * Math.abs(brightness));
            const grey = (lit[0] + lit[1] + lit[2]) / 3;
            const tints = [tint.r, tint.g, tint.b];
            return lit.map((channel, index) => (channel + (grey - channel) * colorization) * (1 + (tints[index] - 1) * colorization));
        }

        function verifyPixel(image, x, y, channels, what) {
            const pixel = Qt.color(image.pixel(x, y));
            const drawn = [pixel.r, pixel.g, pixel.b];
            verify(drawn.every((channel, index) => Math.abs(channel - channels[index]) < 2.5 / 255),
                   what + ": drawn " + drawn.map(c => Math.round(c * 255)) + ", expected "
                   + channels.map(c => Math.round(c * 255)));
        }

        function test_colour_stages_data() {
            return [
                { tag: "without an effect switched on the picture is drawn unchanged" },
                { tag: "brightness 0.5 moves every colour halfway to white", brightness: 0.5 },
                { tag: "brightness -0.5 moves every colour halfway to black", brightness: -0.5 },
                { tag: "full colorization tints the picture's grey", colorization: 1 },
                { tag: "half colorization goes halfway there", colorization: 0.5 },
                { tag: "brightness 1 and full colorization draw the colour itself", brightness: 1, colorization: 1 },
                { tag: "colorization above 1 counts as 1", colorization: 1.5, expectedColorization: 1 }
            ];
        }

        function test_colour_stages(data) {
            const host = createTemporaryObject(pictureComponent, window);
            host.effect.brightness = data.brightness ?? 0;
            host.effect.colorization = data.colorization ?? 0;
            waitForRendering(host);
            const colorization = data.expectedColorization ?? data.colorization ?? 0;
            verifyPixel(grabImage(window), 40, 40,
                        expected(Qt.color("#c08040"), data.brightness ?? 0, colorization, Qt.color("#5ae4af")), "the picture");
        }

        function test_mask_keeps_only_its_opaque_part() {
            const host = createTemporaryObject(pictureComponent, window);
            host.effect.colorization = 1;
            host.effect.maskEnabled = true;
            waitForRendering(host);
            const image = grabImage(window);
            verifyPixel(image, 30, 40, expected(Qt.color("#c08040"), 0, 1, Qt.color("#5ae4af")), "the kept half");
            const grey = Qt.color("#808080").r;
            verifyPixel(image, 50, 40, [grey, grey, grey], "the cut half");
        }

        // The blur is made when the effect is first shown; it then stays, also across hiding.
        function test_a_shadow_made_while_hidden_shows_with_the_picture() {
            const host = createTemporaryObject(pictureComponent, window, { visible: false });
            host.effect.shadowEnabled = true;
            host.effect.shadowVerticalOffset = 4;
            const background = Qt.color(grabImage(window).pixel(40, 63)).r;
            for (let shown = 0; shown < 2; ++shown) {
                host.visible = true;
                tryVerify(() => Qt.color(grabImage(window).pixel(40, 63)).r < background - 0.05, 3000,
                          "a shadow under the picture, showing " + (shown + 1));
                host.visible = false;
                tryVerify(() => Qt.color(grabImage(window).pixel(40, 63)).r === background, 3000, "hidden again");
            }
        }
    }
}
