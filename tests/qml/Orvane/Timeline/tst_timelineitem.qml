import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window

    TestCase {
        name: "TimelineItem"
        when: windowShown

        // The timeline view item creates its ticks from this URL, outside any import.
        function createTick() {
            const component = Qt.createComponent("qrc:/qt/qml/Orvane/Timeline/TimelineItem.qml");
            compare(component.status, Component.Ready, component.errorString());
            const tick = createTemporaryObject(component, window, { x: 100, y: 32 });
            verify(tick);
            return tick;
        }

        // Walks the items only: an unloaded label stays a child object until it is deleted.
        function label(tick) {
            return window.findItem(tick, item => item.objectName === "label");
        }

        function test_minor_tick_is_a_short_line_without_label() {
            const tick = createTick();
            compare(tick.width, 1);
            compare(tick.height, 4);
            compare(tick.color, "#5e5e5e");
            compare(label(tick), null);
        }

        function test_label_follows_the_text() {
            const tick = createTick();
            tick.text = "12:45";
            compare(tick.height, 8);
            const text = label(tick);
            verify(text);
            compare(text.text, "12:45");
            const labelTop = text.mapToItem(tick, 0, 0).y;
            compare(labelTop, tick.height + 4, "the label starts 4 px below the tick");
            compare(text.mapToItem(tick, text.width / 2, 0).x, tick.width / 2, "centred under the tick");
            compare(text.horizontalAlignment, Text.AlignHCenter);
            compare(text.font.family, Orvane.Style.robotoRegular.name);
            compare(text.font.pixelSize, 8);
            compare(text.font.weight, Font.Medium);
            compare(text.lineHeight, 10);
            compare(text.lineHeightMode, Text.FixedHeight);
            compare(text.color, Orvane.Style.colors.light3);

            tick.text = "";
            compare(tick.height, 4);
            compare(label(tick), null, "an unlabelled tick carries no text item");
        }
    }
}
