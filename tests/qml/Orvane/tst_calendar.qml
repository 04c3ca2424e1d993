import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

// The calendar's days are UTC days; only its title names the local month. The tests run in the
// suite's own time zone and again west (America/New_York) and east (Asia/Tokyo, Pacific/Auckland,
// where noon UTC is already the next day) of UTC, and expect the same grid, selection and dots in
// every zone.
TestHost {
    id: window

    // A host store that pages by whole months and counts the calls.
    Component {
        id: storeComponent
        QtObject {
            property var dateTime: new Date(Date.UTC(2024, 2, 15, 12, 0))
            property var daysWithRecords: []
            property int previousCalls: 0
            property int nextCalls: 0

            function moveBy(months) {
                const moved = new Date(dateTime.getTime());
                moved.setUTCMonth(moved.getUTCMonth() + months);
                dateTime = moved;
            }
            function previousMonth() {
                ++previousCalls;
                moveBy(-1);
            }
            function nextMonth() {
                ++nextCalls;
                moveBy(1);
            }
        }
    }

    Component {
        id: parentComponent
        Item {
            width: 400
            height: 400
        }
    }

    Component {
        id: calendarComponent
        Orvane.Calendar { accessiblePrefix: "calendar" }
    }

    TestCase {
        name: "Calendar"
        when: windowShown

        function utc(year, month, day) {
            return new Date(Date.UTC(year, month, day, 12, 0));
        }

        // A calendar on a store, in the host's locale (British English unless given).
        function makeCalendar(storeProperties, locale) {
            const store = createTemporaryObject(storeComponent, window, storeProperties || {});
            const host = createTemporaryObject(parentComponent, window);
            const calendar = createTemporaryObject(calendarComponent, host, { store: store, locale: Qt.locale(locale ?? "en_GB") });
            settle(calendar);
            return calendar;
        }

        // The grid and the weekday row place their cells at the next polish; positions and
        // clicks are taken after it.
        function settle(calendar) {
            tryVerify(() => !isPolishScheduled(grid(calendar).contentItem)
                      && !isPolishScheduled(weekdayRow(calendar).contentItem));
        }

        // The row of weekday names: a locale's row without a month of its own.
        function weekdayRow(calendar) {
            return window.findItem(calendar, item => item.locale !== undefined && item.month === undefined && item.contentItem !== undefined);
        }

        function weekdayItems(calendar) {
            const items = weekdayRow(calendar).contentItem.children;
            const found = [];
            for (let i = 0; i < items.length; ++i) {
                if (items[i].text !== undefined)
                    found.push(items[i]);
            }
            return found;
        }

        // Seven columns across the whole width, each under its weekday name, six weeks that end
        // inside the calendar. The calendar binds each cell's width to (width - 32) / 7 and the
        // cell is 40 high, 52.57 x 40 at width 400; but Qt's month grid lays its cells out itself,
        // with a spacing of 6: (width - 6 x 6) / 7 wide and (its height - 5 x 6) / 6 high, 52 x 34.8
        // at width 400. The grid's sizes are what the user sees.
        function verifyColumns(calendar) {
            const width = calendar.width;
            const names = weekdayItems(calendar);
            const all = cells(calendar);
            for (let i = 0; i < all.length; ++i) {
                const day = all[i];
                compare(day.width, (width - 6 * 6) / 7);
                const centre = day.mapToItem(calendar, day.width / 2, 0).x;
                const name = names[i % 7];
                compare(centre, name.mapToItem(calendar, name.width / 2, 0).x, "column of cell " + i);
            }
            const last = all[41];
            verify(last.mapToItem(calendar, 0, last.height).y <= 312);
            compare(last.mapToItem(calendar, last.width, 0).x, width);
        }

        // The month grid: the item with a month and a year that lays out cells.
        function grid(calendar) {
            return window.findItem(calendar, item => item.month !== undefined && item.year !== undefined && item.contentItem !== undefined);
        }

        function cells(calendar) {
            const items = grid(calendar).contentItem.children;
            const found = [];
            for (let i = 0; i < items.length; ++i) {
                if (items[i].calendarDayState !== undefined)
                    found.push(items[i]);
            }
            return found;
        }

        // The cell of a day (UTC year, month 0-11, day), the first one in the grid.
        function cell(calendar, year, month, day) {
            return cells(calendar).find(c => c.model.date.getUTCFullYear() === year
                                        && c.model.date.getUTCMonth() === month
                                        && c.model.date.getUTCDate() === day);
        }

        function weekdayNames(calendar) {
            return weekdayItems(calendar).map(name => name.text);
        }

        function part(calendar, name) {
            return window.findNamed(calendar, "calendar_" + name);
        }

        function stateNames(calendar) {
            const names = ["default", "selected", "inactive"];
            return cells(calendar).map(c => c.day + ":" + names[c.calendarDayState]);
        }

        function test_month_view_of_the_store_date() {
            const calendar = makeCalendar();
            compare(calendar.width, 400);
            compare(calendar.height, 312);
            compare(part(calendar, "month_text").text, "March 2024");
            compare(part(calendar, "month_text").font.pixelSize, 16);
            compare(weekdayNames(calendar), ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]);
            compare(part(calendar, "day_of_the_week_text").color, Qt.color(Orvane.Style.ds4.figure.secondary));

            const previous = part(calendar, "previous_month_button_icon");
            const next = part(calendar, "next_month_button_icon");
            compare(previous.source, Orvane.Style.icons.ChevronLeft.M);
            compare(previous.mapToItem(calendar, 0, 0), Qt.point(32, 8));
            compare(next.source, Orvane.Style.icons.ChevronRight.M);
            compare(next.mapToItem(calendar, 0, 0), Qt.point(400 - 32 - 24, 8));

            // March 2024 begins on a Friday: the grid opens with the last four days of February.
            const all = cells(calendar);
            compare(all.length, 42);
            compare(stateNames(calendar).slice(0, 6), ["26:inactive", "27:inactive", "28:inactive", "29:inactive", "1:default", "2:default"]);
            compare(stateNames(calendar)[18], "15:selected");
            compare(stateNames(calendar).slice(-8), ["31:default", "1:inactive", "2:inactive", "3:inactive", "4:inactive", "5:inactive", "6:inactive", "7:inactive"]);
            compare(calendar.selectedDate.getTime(), Date.UTC(2024, 2, 15, 12, 0), "the store's date, time included");
            verifyColumns(calendar);
        }

        function test_widening_the_parent_widens_every_cell() {
            const calendar = makeCalendar();
            calendar.parent.width = 600;
            settle(calendar);
            compare(calendar.width, 600);
            compare(calendar.height, 312);
            verifyColumns(calendar);
        }

        function test_selection_is_copied_once_from_the_store() {
            const calendar = makeCalendar();
            calendar.store.dateTime.setUTCDate(20);
            calendar.store.dateTime = utc(2024, 2, 21);
            compare(calendar.selectedDate.getUTCDate(), 15);
            compare(cell(calendar, 2024, 2, 15).calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED);
        }

        function test_clicking_a_day_of_the_next_month_selects_it_in_place() {
            const calendar = makeCalendar();
            const store = calendar.store;
            const day = cell(calendar, 2024, 3, 3);
            compare(day.calendarDayState, Orvane.Style.ds4.calendarDayState.INACTIVE);
            mouseClick(day);
            compare(day.calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED);
            compare(window.findNamed(day, "_day_text").color, Qt.color(Orvane.Style.ds4.figure.inverted));
            compare(window.findNamed(day, "_day_area").color, Qt.color(Orvane.Style.ds4.figure.interactive));
            compare(cell(calendar, 2024, 2, 15).calendarDayState, Orvane.Style.ds4.calendarDayState.DEFAULT);
            compare(calendar.selectedDate.getTime(), Date.UTC(2024, 3, 3), "the grid's date of the day, its UTC midnight");
            compare(part(calendar, "month_text").text, "March 2024");
            compare(grid(calendar).month, 2);
            compare(store.previousCalls + store.nextCalls, 0);
        }

        function test_dots_mark_recorded_days_unless_selected() {
            const calendar = makeCalendar({
                daysWithRecords: [utc(2024, 2, 15), utc(2024, 2, 20), utc(2024, 1, 27), utc(2024, 3, 2), utc(2023, 2, 20)]
            });
            const recorded = cells(calendar).filter(c => c.hasEvent).map(c => c.model.date.toISOString().slice(0, 10));
            compare(recorded, ["2024-02-27", "2024-03-15", "2024-03-20", "2024-04-02"]);
            const dot = day => window.findNamed(day, "_event_dot");
            verify(!dot(cell(calendar, 2024, 2, 15)).visible, "the selected day hides its dot");
            verify(dot(cell(calendar, 2024, 1, 27)).visible, "a greyed day shows its dot");

            mouseClick(cell(calendar, 2024, 2, 20));
            verify(!dot(cell(calendar, 2024, 2, 20)).visible);
            verify(dot(cell(calendar, 2024, 2, 15)).visible);
        }

        function test_dots_follow_a_new_array_only() {
            const calendar = makeCalendar({ daysWithRecords: [utc(2024, 2, 4)] });
            calendar.store.daysWithRecords.push(utc(2024, 2, 5));
            verify(!cell(calendar, 2024, 2, 5).hasEvent);
            calendar.store.daysWithRecords = [utc(2024, 2, 5)];
            verify(cell(calendar, 2024, 2, 5).hasEvent);
            verify(!cell(calendar, 2024, 2, 4).hasEvent);
        }

        function test_paging_asks_the_store_and_keeps_the_selection() {
            const calendar = makeCalendar();
            const store = calendar.store;
            mouseClick(cell(calendar, 2024, 2, 5));
            mouseClick(part(calendar, "next_month_button_icon"));
            settle(calendar);
            compare(store.nextCalls, 1);
            compare(part(calendar, "month_text").text, "April 2024");
            compare(grid(calendar).month, 3);
            verify(!cells(calendar).some(c => c.calendarDayState === Orvane.Style.ds4.calendarDayState.SELECTED));

            mouseClick(part(calendar, "previous_month_button_icon"));
            mouseClick(part(calendar, "previous_month_button_icon"));
            compare(store.previousCalls, 2);
            compare(part(calendar, "month_text").text, "February 2024");
            compare(cell(calendar, 2024, 2, 5).calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED,
                    "a selected day of the next month shows as selected");
            compare(cell(calendar, 2024, 2, 6).calendarDayState, Orvane.Style.ds4.calendarDayState.INACTIVE);

            mouseClick(part(calendar, "next_month_button_icon"));
            compare(cell(calendar, 2024, 2, 5).calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED);
            compare(calendar.selectedDate.getUTCDate(), 5);
            compare(store.nextCalls, 2);
        }

        // Values near a month's end or a day's end in UTC: east of UTC the first lies in the next
        // month already, west of UTC the second still in the month before. The grid, the selection
        // and the dot keep to the UTC day in every zone and locale; the title names the local month.
        function test_grid_selection_and_dots_keep_the_utc_day_data() {
            const rows = [];
            for (const locale of ["en_GB", "de_DE"]) {
                rows.push({ tag: "31 March 23:30 UTC, " + locale, date: Date.UTC(2024, 2, 31, 23, 30), locale: locale, year: 2024, month: 2, day: 31 });
                rows.push({ tag: "1 January 02:30 UTC, " + locale, date: Date.UTC(2024, 0, 1, 2, 30), locale: locale, year: 2024, month: 0, day: 1 });
            }
            rows.push({ tag: "30 April 22:30 UTC", date: Date.UTC(2024, 3, 30, 22, 30), locale: "en_GB", year: 2024, month: 3, day: 30 });
            rows.push({ tag: "15 March at UTC midnight", date: Date.UTC(2024, 2, 15), locale: "en_GB", year: 2024, month: 2, day: 15 });
            return rows;
        }

        function test_grid_selection_and_dots_keep_the_utc_day(data) {
            const local = new Date(data.date);
            const calendar = makeCalendar({ dateTime: local, daysWithRecords: [new Date(data.date)] }, data.locale);
            const monthName = Qt.locale(data.locale).standaloneMonthName(local.getMonth());
            compare(part(calendar, "month_text").text.toLowerCase(), (monthName + " " + local.getFullYear()).toLowerCase());
            compare(grid(calendar).month, data.month);
            compare(grid(calendar).year, data.year);
            const day = cell(calendar, data.year, data.month, data.day);
            compare(day.calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED);
            compare(cells(calendar).filter(c => c.calendarDayState === Orvane.Style.ds4.calendarDayState.SELECTED).length, 1);
            compare(cells(calendar).filter(c => c.hasEvent).map(c => c.model.date.getTime()), [Date.UTC(data.year, data.month, data.day)],
                    "the record's dot is on its UTC day");
        }

        function test_locale_orders_and_names_data() {
            return [
                { tag: "a week from Sunday", locale: "en_US", weekdays: ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"], first: 25, title: "March 2024" },
                { tag: "lower-case month names are capitalised", locale: "cs_CZ", weekdays: ["po", "út", "st", "čt", "pá", "so", "ne"], first: 26, title: "Březen 2024" }
            ];
        }

        // The host's locale, changed once the calendar shows, names and orders it anew.
        function test_locale_orders_and_names(data) {
            const calendar = makeCalendar();
            calendar.locale = Qt.locale(data.locale);
            settle(calendar);
            compare(weekdayNames(calendar), data.weekdays);
            compare(cells(calendar)[0].day, String(data.first));
            const title = part(calendar, "month_text");
            compare(title.font.capitalization, Font.Capitalize);
            compare(title.text.toLowerCase(), data.title.toLowerCase());
            verify(title.contentWidth > 0);
        }

        function test_host_can_write_the_selection() {
            const calendar = makeCalendar();
            calendar.selectedDate = utc(2024, 2, 1);
            compare(cell(calendar, 2024, 2, 1).calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED);
            calendar.selectedDate = new Date(Date.UTC(2024, 2, 20));
            compare(cell(calendar, 2024, 2, 20).calendarDayState, Orvane.Style.ds4.calendarDayState.SELECTED, "a UTC midnight selects its own day");
            calendar.selectedDate = undefined;
            verify(!cells(calendar).some(c => c.calendarDayState === Orvane.Style.ds4.calendarDayState.SELECTED));
        }
    }
}
