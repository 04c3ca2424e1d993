import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import ZelvarTest

TestHost {
    id: window

    Component {
        id: labelComponent
        OrvaneAtoms.BadgeLabelContained { accessiblePrefix: "verdict" }
    }

    Component {
        id: pillComponent
        OrvaneAtoms.Badge { accessiblePrefix: "verdict" }
    }

    // Two badges in a row: the first closes up while its text is empty.
    Component {
        id: rowComponent
        Row {
            property alias first: first
            property alias second: second
            spacing: 4
            OrvaneAtoms.BadgeLabelContained { id: first }
            OrvaneAtoms.Badge { id: second; text: "2" }
        }
    }

    // A user's mouse area inside a badge.
    Component {
        id: clickableComponent
        OrvaneAtoms.BadgeLabelContained {
            property alias area: area
            text: "Tampered"
            MouseArea { id: area; anchors.fill: parent }
        }
    }

    TestCase {
        name: "Badges"
        when: windowShown

        function plate(badge) {
            return window.plateOf(badge);
        }

        function label(badge) {
            return window.findNamed(badge, "verdict_badge_text");
        }

        function test_label_status_colours_data() {
            const figure = Orvane.Style.ds4.figure;
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "DEFAULT", status: status.DEFAULT, plate: figure.interactive, text: figure.inverted },
                { tag: "WARNING", status: status.WARNING, plate: figure.warningContrast, text: figure.inverted },
                { tag: "ATTENTION", status: status.ATTENTION, plate: figure.attention, text: figure.inverted },
                { tag: "SECONDARY", status: status.SECONDARY, plate: figure.secondary, text: figure.inverted },
                { tag: "TRANSLUCENT", status: status.TRANSLUCENT, plate: Orvane.Style.ds4.bg.overlay, text: figure.base },
                { tag: "POSITIVE falls back to SECONDARY", status: status.POSITIVE, plate: figure.secondary, text: figure.inverted },
                { tag: "unknown code 99", status: 99, plate: figure.secondary, text: figure.inverted }
            ];
        }

        function test_label_status_colours(data) {
            const badge = createTemporaryObject(labelComponent, window, { text: "Verified", status: data.status });
            compare(plate(badge).color, Qt.color(data.plate));
            compare(label(badge).color, Qt.color(data.text));
        }

        function test_pill_status_colours_data() {
            const figure = Orvane.Style.ds4.figure;
            const status = Orvane.Style.ds4.status;
            return [
                { tag: "DEFAULT", status: status.DEFAULT, plate: figure.interactive },
                { tag: "WARNING", status: status.WARNING, plate: figure.warningContrast },
                { tag: "ATTENTION", status: status.ATTENTION, plate: figure.attention },
                { tag: "SECONDARY", status: status.SECONDARY, plate: figure.transparent },
                { tag: "POSITIVE", status: status.POSITIVE, plate: figure.transparent },
                { tag: "unknown code 99", status: 99, plate: figure.transparent }
            ];
        }

        function test_pill_status_colours(data) {
            const badge = createTemporaryObject(pillComponent, window, { text: "3", status: data.status });
            compare(badge.backgroundColor, Qt.color(data.plate));
            compare(plate(badge).color, Qt.color(data.plate));
            compare(label(badge).color, Qt.color(Orvane.Style.ds4.figure.inverted));
        }

        function test_colour_overrides_win_until_cleared() {
            const badge = createTemporaryObject(labelComponent, window, { text: "File.mp4", badgeBackgroundColor: "#123456", textColor: Orvane.Style.ds4.figure.transparent });
            for (const status of [Orvane.Style.ds4.status.ATTENTION, Orvane.Style.ds4.status.TRANSLUCENT]) {
                badge.status = status;
                compare(plate(badge).color, Qt.color("#123456"));
                compare(label(badge).color, Qt.color(Orvane.Style.ds4.figure.transparent), "even a transparent override");
            }
            badge.badgeBackgroundColor = null;
            badge.textColor = undefined;
            compare(plate(badge).color, Qt.color(Orvane.Style.ds4.bg.overlay));
            compare(label(badge).color, Qt.color(Orvane.Style.ds4.figure.base));
            badge.statusColors = { backgroundColor: "#ff0000", textColor: "#00ff00" };
            compare(plate(badge).color, Qt.color("#ff0000"));
            compare(label(badge).color, Qt.color("#00ff00"));
        }

        function test_size_data() {
            return [
                { tag: "label, one digit", component: labelComponent, text: "7", height: 20, radius: 4 },
                { tag: "label, long text", component: labelComponent, text: "Verification in progress", height: 20, radius: 4 },
                { tag: "label, two lines", component: labelComponent, text: "two\nlines", height: 20, radius: 4 },
                { tag: "pill, one digit", component: pillComponent, text: "7", height: 20, radius: 10 },
                { tag: "pill, long text", component: pillComponent, text: "Verification in progress", height: 20, radius: 10 },
                { tag: "pill, two lines", component: pillComponent, text: "two\nlines", height: 40, radius: 20 }
            ];
        }

        function test_size(data) {
            const badge = createTemporaryObject(data.component, window, { text: data.text });
            const text = label(badge);
            compare(badge.width, Math.max(text.width + 8, 20));
            compare(text.width, text.implicitWidth, "the text never wraps");
            compare(badge.height, data.height);
            compare(plate(badge).radius, data.radius);
            if (data.text.length === 1)
                compare(badge.width, 20, "never narrower than high");
            // The text stands centred, overflowing a 20-high label when it has two lines.
            fuzzyCompare(text.y + text.height / 2, badge.height / 2, 0.5);
        }

        function test_square_corners() {
            const badge = createTemporaryObject(labelComponent, window, { text: "1", roundedEdges: false });
            compare(plate(badge).radius, 0);
        }

        function test_empty_badge_takes_no_room() {
            const row = createTemporaryObject(rowComponent, window);
            verify(!row.first.visible);
            compare(row.second.x, 0);
            row.first.text = "Verified";
            verify(row.first.visible);
            tryCompare(row.second, "x", row.first.width + 4);
            row.second.text = "";
            verify(!row.second.visible);
        }

        function test_disabled_badge_dims_its_children_but_keeps_their_input() {
            const badge = createTemporaryObject(clickableComponent, window, { isEnabled: false });
            const clicks = window.signalSpy(badge.area, "clicked");
            compare(badge.opacity, Orvane.Style.disabledOpacity);
            mouseClick(badge);
            compare(clicks.count, 1);
        }

        function test_accessible_names_data() {
            return [
                { tag: "label", component: labelComponent },
                { tag: "pill", component: pillComponent }
            ];
        }

        function test_accessible_names(data) {
            const badge = createTemporaryObject(data.component, window, { text: "Verified" });
            compare(badge.objectName, "verdict_badge_area");
            compare(badge.Accessible.role, Accessible.StaticText);
            compare(badge.Accessible.name, "Verified", "read as its text");
            compare(label(badge).Accessible.ignored, true, "read once, as the badge");
        }
    }
}
