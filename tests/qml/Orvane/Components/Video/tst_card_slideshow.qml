import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Components.Video as OrvaneVideo
import ZelvarTest

TestHost {
    id: window

    Component {
        id: cardComponent
        OrvaneVideo.CardSlideshow {
            x: 100
            y: 100
            accessiblePrefix: "slides"
            icon: Orvane.Style.icons.Settings.M
            title: "Entrance"
            subtitle: "4 cameras"
        }
    }

    TestCase {
        name: "CardSlideshow"
        when: windowShown

        readonly property string threeLines: "Entrance, loading bay, car park and the long corridor behind the warehouse offices"

        function init() {
            failOnWarning(/.*/);
            mouseMove(window, 5, 5);
        }

        function part(card, name) {
            const found = window.findNamed(card, name);
            verify(found, name);
            return found;
        }

        function span(item, card) {
            const top = item.mapToItem(card, 0, 0).y;
            return [top, top + item.height];
        }

        function makeCard(properties) {
            const card = createTemporaryObject(cardComponent, window, properties);
            return {
                card: card,
                clicks: window.signalSpy(card, "clicked"),
                settings: window.signalSpy(card, "clickSettingButton")
            };
        }

        function test_layout_data() {
            return [
                { tag: "one-line title", title: "Entrance", titleSpan: [112, 136] },
                { tag: "a three-line title shows two", title: threeLines, titleSpan: [88, 136] }
            ];
        }

        function test_layout(data) {
            const card = makeCard({ title: data.title }).card;
            compare(card.width, 310);
            compare(card.height, 176);
            compare(card.radius, 12);
            const title = part(card, "slides_title_text");
            compare(span(title, card), data.titleSpan);
            compare(title.x, 0);
            compare(title.width, 278);
            compare(title.font.pixelSize, 16);
            compare(title.font.weight, 500);
            compare(title.truncated, data.title === threeLines);
            const subtitle = part(card, "slides_subtitle_text");
            compare(span(subtitle, card), [144, 160]);
            compare(subtitle.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            const icon = part(card, "slides_icon_icon");
            compare(icon.mapToItem(card, 0, 0), Qt.point(16, 16));
            compare(icon.color, Qt.color(Orvane.Style.ds4.figure.secondary));
            card.icon = "";
            compare(icon.width, 24, "an empty icon keeps its place");
        }

        function test_hover_shows_the_settings_button() {
            const card = makeCard({}).card;
            const button = part(card, "slides_settings_icon_button_icon");
            compare(card.color, Qt.color(Orvane.Style.ds4.bg.highest));
            verify(!button.visible);
            mouseMove(card, 100, 100);
            compare(card.color, Qt.color(Orvane.Style.ds4.bg.high));
            verify(button.visible);
            compare(button.mapToItem(card, 0, 0), Qt.point(310 - 40, 16));
            compare(button.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            mouseMove(card, 310 - 28, 28);
            verify(card.isHovered, "the button takes no hover");
            mouseMove(window, 5, 5);
            verify(!button.visible);
            compare(card.color, Qt.color(Orvane.Style.ds4.bg.highest));
            card.isSelected = true;
            compare(card.color, Qt.color(Orvane.Style.ds4.special.selection));
        }

        function test_clicks_data() {
            return [
                { tag: "on the settings button", x: 310 - 28, y: 28, clicks: 0, settings: 1 },
                { tag: "on the title", x: 40, y: 124, clicks: 1, settings: 0 },
                { tag: "on the empty middle", x: 150, y: 60, clicks: 1, settings: 0 }
            ];
        }

        function test_clicks(data) {
            const made = makeCard({});
            mouseMove(made.card, data.x, data.y);
            mousePress(made.card, data.x, data.y);
            compare(made.card.opacity, data.clicks ? 0.6 : 1);
            mouseRelease(made.card, data.x, data.y);
            compare(made.clicks.count, data.clicks);
            compare(made.settings.count, data.settings);
        }

        function test_a_disabled_card_hides_the_button_and_takes_no_click() {
            const made = makeCard({ isEnabled: false });
            mouseMove(made.card, 310 - 28, 28);
            verify(!part(made.card, "slides_settings_icon_button_icon").visible);
            mouseClick(made.card, 310 - 28, 28);
            mouseClick(made.card, 150, 60);
            compare(made.clicks.count, 0);
            compare(made.settings.count, 0);
            compare(part(made.card, "slides_title_text").opacity, 1, "the parts never dim");
        }
    }
}
