import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    Component {
        id: pictureComponent
        Image {}
    }

    TestCase {
        name: "Pictures"
        when: windowShown

        // Every picture file, with the canvas it is drawn on.
        function urlsWithCanvas() {
            const canvases = {
                "Cross-M": "24x24", "TimelineCursor-M": "5x60", "Stat-S": "12x12", "VideoOff-S": "16x14",
                "leftArrow-S": "4x8", "rightArrow-S": "4x8", "Slideshow": "90x88", "NoChannels": "88x89",
                "NoChannelsAccess": "88x89"
            };
            const byLetter = { S: "16x16", M: "24x24", L: "40x40", XL: "88x88" };
            const rows = [];
            for (const table of ["icons", "illustrations", "multicolorIcons"]) {
                for (const name in Orvane.Style[table]) {
                    for (const letter in Orvane.Style[table][name]) {
                        const key = table === "illustrations" ? name : name + "-" + letter;
                        rows.push({ tag: table + "." + name + "." + letter, url: Orvane.Style[table][name][letter],
                                    canvas: canvases[key] || byLetter[letter] });
                    }
                }
            }
            return rows;
        }

        function test_pictures_load_at_their_canvas_size() {
            const rows = urlsWithCanvas();
            compare(rows.length, 135 + 9 + 5);
            for (const row of rows) {
                const picture = createTemporaryObject(pictureComponent, window, { source: row.url });
                compare(picture.status, Image.Ready, row.tag);
                compare(picture.implicitWidth + "x" + picture.implicitHeight, row.canvas, row.tag);
            }
        }

        function test_url_without_slash_names_the_same_resource() {
            const withoutSlash = createTemporaryObject(pictureComponent, window,
                                                       { source: Orvane.Style.multicolorIcons.Check.M });
            const withSlash = createTemporaryObject(pictureComponent, window, {
                source: "qrc:/qt/qml/Orvane/graphics/multicolor_icons/Check-Multicolor-M.svg"
            });
            compare(withoutSlash.status, Image.Ready);
            compare(withSlash.status, Image.Ready);
            verify(grabImage(withoutSlash).equals(grabImage(withSlash)));
        }

        function test_files_named_by_path() {
            for (const name of ["VideoOff", "VideoA", "MotionVideo", "Vehicle", "Pet", "User", "ScenarioVideo",
                                "BellSound", "Video", "Cross"]) {
                const picture = createTemporaryObject(pictureComponent, window,
                                                      { source: "qrc:/qt/qml/Orvane/graphics/icons/" + name + "-S.svg" });
                compare(picture.status, Image.Ready, name);
            }
            for (const preset of ["restore", "search", "cross"]) {
                const picture = createTemporaryObject(pictureComponent, window, { source: Orvane.Style.ds4.buttonMini[preset].icon });
                compare(picture.status, Image.Ready, preset);
            }
        }

        // The presets that show a library icon name it by a path of their own: the same picture.
        function test_preset_paths_of_library_icons_data() {
            return ["download", "settings", "info", "photo", "start", "stop", "soundOff", "warning"].map(preset => {
                const path = Orvane.Style.ds4.buttonMini[preset].icon;
                const name = path.substring(path.lastIndexOf("/") + 1);
                return { tag: preset, preset: path, icon: "qrc:/qt/qml/Orvane/graphics/icons/" + name };
            });
        }

        function test_preset_paths_of_library_icons(data) {
            const preset = createTemporaryObject(pictureComponent, window, { source: data.preset });
            const icon = createTemporaryObject(pictureComponent, window, { source: data.icon });
            compare(preset.status, Image.Ready);
            compare(icon.status, Image.Ready);
            verify(grabImage(preset).equals(grabImage(icon)));
        }

        function test_device_pictures_load() {
            for (const model in Orvane.Style.deviceImages) {
                for (const colour in Orvane.Style.deviceImages[model]) {
                    for (const size of ["Small", "Medium", "Large"]) {
                        const picture = createTemporaryObject(pictureComponent, window,
                                                              { source: Orvane.Style.deviceImages[model][colour][size] });
                        compare(picture.status, Image.Ready, model + colour + size);
                    }
                }
            }
        }
    }
}
