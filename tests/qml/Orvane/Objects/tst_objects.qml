import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Objects as OrvaneObjects
import ZelvarTest

TestHost {
    id: window

    Component {
        id: buttonComponent
        OrvaneObjects.ButtonSelect {
            x: 100
            y: 100
            text: "Select all"
            accessiblePrefix: "devices"
        }
    }

    Component {
        id: spinnerComponent
        OrvaneObjects.SpinnerMedium { accessiblePrefix: "page_loading" }
    }

    Component {
        id: dayComponent
        OrvaneObjects.CalendarDay { accessiblePrefix: "calendar"; day: "17" }
    }

    TestCase {
        name: "Objects"
        when: windowShown

        function test_button_select_looks_like_a_link_to_the_right() {
            const button = createTemporaryObject(buttonComponent, window);
            compare(button.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(button.horizontalAlignment, Text.AlignRight);
            compare(button.font.pixelSize, 14);
            compare(button.height, 20);
            compare(button.width, button.implicitWidth);
            compare(button.objectName, "devices_text");
            compare(button.Accessible.role, Accessible.Paragraph);
        }

        function test_button_select_clicks_while_enabled() {
            const button = createTemporaryObject(buttonComponent, window);
            const clicks = window.signalSpy(button, "clicked");
            const area = findChild(button, "area");
            compare(area.cursorShape, Qt.PointingHandCursor);
            mouseClick(button);
            compare(clicks.count, 1);

            button.isEnabled = false;
            compare(button.opacity, Orvane.Style.disabledOpacity);
            compare(area.cursorShape, Qt.ArrowCursor);
            mouseClick(button);
            compare(clicks.count, 1);
        }

        function test_button_select_ignores_the_accessibility_action() {
            const button = createTemporaryObject(buttonComponent, window);
            const clicks = window.signalSpy(button, "clicked");
            button.Accessible.pressAction();
            compare(clicks.count, 0);
        }

        function test_spinner_medium() {
            const spinner = createTemporaryObject(spinnerComponent, window);
            compare(spinner.width, 24);
            compare(spinner.height, 24);
            compare(spinner.borderWidth, 2);
            compare(spinner.objectName, "page_loading_spinner");
        }

        function test_calendar_day_states_data() {
            return [
                { tag: "default with an event", state: Orvane.Style.ds4.calendarDayState.DEFAULT, hasEvent: true,
                  plate: Orvane.Style.ds4.figure.transparent, text: Orvane.Style.ds4.figure.base, dot: true },
                { tag: "default without an event", state: Orvane.Style.ds4.calendarDayState.DEFAULT, hasEvent: false,
                  plate: Orvane.Style.ds4.figure.transparent, text: Orvane.Style.ds4.figure.base, dot: false },
                { tag: "selected hides the event", state: Orvane.Style.ds4.calendarDayState.SELECTED, hasEvent: true,
                  plate: Orvane.Style.ds4.figure.interactive, text: Orvane.Style.ds4.figure.inverted, dot: false },
                { tag: "inactive with an event", state: Orvane.Style.ds4.calendarDayState.INACTIVE, hasEvent: true,
                  plate: Orvane.Style.ds4.figure.transparent, text: Orvane.Style.ds4.figure.disabled, dot: true },
                { tag: "an unknown state looks like the default", state: 9, hasEvent: true,
                  plate: Orvane.Style.ds4.figure.transparent, text: Orvane.Style.ds4.figure.base, dot: true }
            ];
        }

        function test_calendar_day_states(data) {
            const day = createTemporaryObject(dayComponent, window, { calendarDayState: data.state, hasEvent: data.hasEvent });
            const plate = window.findNamed(day, "calendar_day_area");
            const text = window.findNamed(day, "calendar_day_text");
            const dot = window.findNamed(day, "calendar_event_dot");
            compare(plate.color, Qt.color(data.plate));
            compare(text.color, Qt.color(data.text));
            compare(dot.visible, data.dot);
        }

        function test_calendar_day_layout() {
            const day = createTemporaryObject(dayComponent, window);
            compare(day.width, 60);
            compare(day.height, 40);
            const plate = window.findNamed(day, "calendar_day_area");
            compare(Qt.rect(plate.x, plate.y, plate.width, plate.height), Qt.rect(14, 4, 32, 32));
            compare(plate.Accessible.role, Accessible.Grouping);
            const text = window.findNamed(day, "calendar_day_text");
            compare(text.text, "17");
            compare(text.font.pixelSize, 16);
            compare(text.horizontalAlignment, Text.AlignHCenter);
            fuzzyCompare(text.x + text.width / 2, 16, 0.5);
            fuzzyCompare(text.y + text.height / 2, 16, 0.5);
            const dot = window.findNamed(day, "calendar_event_dot");
            compare(Qt.rect(dot.x, dot.y, dot.width, dot.height), Qt.rect(28, 32, 4, 4));
        }

        function test_calendar_day_without_a_day_keeps_its_plate() {
            const day = createTemporaryObject(dayComponent, window, { day: "", calendarDayState: Orvane.Style.ds4.calendarDayState.SELECTED });
            const plate = window.findNamed(day, "calendar_day_area");
            verify(plate.visible);
            compare(plate.color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(window.findNamed(day, "calendar_day_text").text, "");
        }
    }
}
