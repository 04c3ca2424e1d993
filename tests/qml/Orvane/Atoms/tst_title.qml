import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import ZelvarTest

TestHost {
    id: window

    Component {
        id: titleComponent
        OrvaneAtoms.AtomTitle { accessiblePrefix: "info"; width: 200 }
    }

    TestCase {
        name: "AtomTitle"
        when: windowShown

        readonly property string twoLines: "A title that is long enough to wrap"
        readonly property string fourLines: "A title that is long enough to wrap onto three lines or even four within two hundred pixels"

        function title(atom) {
            return window.findNamed(atom, "info_title_text");
        }

        function subtitle(atom) {
            return window.findNamed(atom, "info_subtitle_text");
        }

        function test_implicit_height_data() {
            return [
                { tag: "both empty", title: "", subtitle: "", height: 40, subtitleTop: 20 },
                { tag: "title only", title: "Device ID", subtitle: "", height: 40, subtitleTop: 20 },
                { tag: "one line each", title: "Device ID", subtitle: "A1B2C3", height: 40, subtitleTop: 20 },
                { tag: "subtitle wraps", title: "Device ID", subtitle: twoLines, height: 60, subtitleTop: 20 },
                { tag: "title wraps", title: twoLines, subtitle: "A1B2C3", height: 60, subtitleTop: 40 },
                { tag: "both wrap", title: twoLines, subtitle: twoLines, height: 80, subtitleTop: 40 },
                { tag: "title of four lines shows two", title: fourLines, subtitle: "A1B2C3", height: 60, subtitleTop: 40 }
            ];
        }

        function test_implicit_height(data) {
            const atom = createTemporaryObject(titleComponent, window, { title: data.title, subtitle: data.subtitle });
            compare(atom.implicitHeight, data.height);
            compare(subtitle(atom).y, data.subtitleTop);
            compare(title(atom).width, 200);
            compare(subtitle(atom).width, 200);
            compare(title(atom).truncated, data.title === fourLines);
            compare(title(atom).elide, Text.ElideNone, "dropped lines leave no ellipsis");
        }

        function test_given_height_does_not_move_or_clip_the_texts() {
            const atom = createTemporaryObject(titleComponent, window, { title: "Device ID", subtitle: twoLines, height: 100 });
            compare(title(atom).y, 0);
            compare(subtitle(atom).y, 20);
            atom.height = 30;
            compare(subtitle(atom).y, 20);
            verify(!atom.clip);
        }

        function test_colours() {
            const atom = createTemporaryObject(titleComponent, window, { title: "Device ID", subtitle: "A1B2C3" });
            compare(title(atom).color, Qt.color(Orvane.Style.ds4.figure.base));
            compare(subtitle(atom).color, Qt.color(Orvane.Style.colors.secondary));
            atom.subtitleColor = Orvane.Style.ds4.figure.attention;
            compare(subtitle(atom).color, Qt.color(Orvane.Style.ds4.figure.attention));
            compare(title(atom).color, Qt.color(Orvane.Style.ds4.figure.base));
        }
    }
}
