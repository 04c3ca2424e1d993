import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import ZelvarTest

TestHost {
    id: window

    Component {
        id: atomComponent
        Item {
            property alias atom: atom
            width: 100
            height: 100
            OrvaneAtoms.AtomStatusIcons { id: atom; accessiblePrefix: "device" }
        }
    }

    TestCase {
        name: "StatusIcons"
        when: windowShown

        function entry(name, color) {
            const result = { source: Orvane.Style.icons[name].S };
            if (color !== undefined)
                result.color = color;
            return result;
        }

        function makeAtom(properties) {
            const atom = createTemporaryObject(atomComponent, window).atom;
            for (const name in properties)
                atom[name] = properties[name];
            waitForItemPolished(atom.endText.parent);
            return atom;
        }

        function icons(atom) {
            const flow = atom.endText.parent;
            const result = [];
            for (let i = 0; i < flow.children.length; ++i) {
                if (flow.children[i].name_of_icon !== undefined)
                    result.push(flow.children[i]);
            }
            return result;
        }

        function test_size_data() {
            return [
                { tag: "nothing", count: 0, text: "", visible: false, height: 0 },
                { tag: "text only", count: 0, text: "Online", visible: true, height: 20 },
                { tag: "one row of icons", count: 4, text: "", visible: true, height: 20 },
                { tag: "icons that wrap", count: 5, text: "", visible: true, height: 44 },
                { tag: "a text that does not fit after the icons", count: 3, text: "Updating", visible: true, height: 44 }
            ];
        }

        function test_size(data) {
            const model = [];
            for (let i = 0; i < data.count; ++i)
                model.push(entry("Check"));
            const atom = makeAtom({ model: model, text: data.text });
            compare(atom.visible, data.visible);
            compare(atom.width, 100);
            compare(atom.height, data.height);
            if (data.count === 3) {
                compare(atom.endText.x, 0, "the end text moves to the next row whole");
                compare(atom.endText.y, 24);
                compare(atom.endText.lineCount, 1);
            }
        }

        function test_icon_colours_and_names() {
            const atom = makeAtom({ model: [entry("Check"), entry("Cloud", ""), entry("Warning", Orvane.Style.ds4.figure.attention),
                                            entry("Hub", Orvane.Style.ds4.figure.transparent), { color: Orvane.Style.ds4.figure.attention }],
                                    text: "2 issues" });
            const shown = icons(atom);
            compare(shown.length, 5);
            compare(shown.map(icon => Qt.colorEqual(icon.color, Orvane.Style.ds4.figure.interactive)), [true, true, false, false, false]);
            compare(shown[2].color, Qt.color(Orvane.Style.ds4.figure.attention));
            compare(shown[3].color.a, 0, "its own colours");
            compare(shown[0].objectName, "device_check_icon");
            compare(shown[2].objectName, "device_warning_icon");
            compare(shown[4].width, 16, "an entry without a picture keeps its place");
            verify(shown[4].Accessible.ignored);
            compare(atom.endText.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            compare(window.findNamed(atom, "device_atom_status_icons_end_text"), atom.endText);
            compare(atom.objectName, "device_atom_status_icons_area");
        }

        function test_disabled_dims_only_the_icons() {
            const atom = makeAtom({ model: [entry("Check")], text: "Online", isEnabled: false });
            compare(icons(atom)[0].opacity, Orvane.Style.disabledOpacity);
            compare(atom.endText.opacity, 1);
        }

        function test_model_is_read_when_assigned() {
            const model = [entry("Check"), entry("Cloud")];
            const atom = makeAtom({ model: model });
            model.push(entry("Hub"));
            model[0].source = Orvane.Style.icons.Warning.S;
            compare(icons(atom).map(icon => icon.name_of_icon), ["check", "cloud"]);
            atom.model = [entry("Hub"), entry("Check")];
            compare(icons(atom).map(icon => icon.name_of_icon), ["hub", "check"]);
        }

        function test_user_visibility_rules_the_height() {
            const atom = makeAtom({ model: [entry("Check")] });
            atom.visible = false;
            compare(atom.height, 0);
        }
    }
}
