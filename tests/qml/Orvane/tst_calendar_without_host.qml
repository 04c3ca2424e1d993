import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

// A calendar placed by a document that gives it neither `store` nor `locale`.
TestHost {
    id: window

    Component {
        id: calendarComponent
        Orvane.Calendar { accessiblePrefix: "calendar" }
    }

    TestCase {
        name: "CalendarWithoutHost"
        when: windowShown

        function test_shows_the_present_month_quietly() {
            failOnWarning(/.*/);
            const calendar = createTemporaryObject(calendarComponent, window);
            const now = new Date();
            const title = window.findNamed(calendar, "calendar_month_text");
            compare(title.text, Qt.locale().standaloneMonthName(now.getMonth()) + " " + now.getFullYear());
            compare(calendar.selectedDate.getDate(), now.getDate());
            mouseClick(window.findNamed(calendar, "calendar_next_month_button_icon"));
            mouseClick(window.findNamed(calendar, "calendar_previous_month_button_icon"));
            compare(title.text, Qt.locale().standaloneMonthName(now.getMonth()) + " " + now.getFullYear());
        }
    }
}
