// Month view over a host's store: a header that pages by month through the store, the weekday
// names and a grid of day cells with a dot on days that have records. A clicked day becomes
// `selectedDate`; the store is only read, and asked to page.
//
// The host assigns `store` (dateTime, daysWithRecords, previousMonth(), nextMonth()) before the
// calendar is completed, and `locale`, which names the months and weekdays; without them the
// calendar shows the present month in the system's locale.
//
// Days are UTC days: the grid shows the UTC month of store.dateTime, hands out each of its days
// as that day's UTC midnight, and a cell is selected or dotted when a date falls on its UTC day,
// whatever the time of day. The title names the local month and year of the same value, so near
// a month's end the two can name different months.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import Orvane.Objects as OrvaneObjects

Item {
    id: calendar

    property string accessiblePrefix: ""
    property var selectedDate
    property var store
    readonly property var shownDate: store?.dateTime ?? new Date()
    property var locale: Qt.locale()

    width: parent.width
    height: 312

    Item {
        id: header

        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        height: 40

        OrvaneControls.ButtonIcon {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            source: Orvane.Style.icons.ChevronLeft.M
            accessiblePrefix: calendar.accessiblePrefix + "_previous_month"
            onClicked: calendar.store?.previousMonth?.()
        }

        Orvane.Text {
            anchors.centerIn: parent
            aStyle: Orvane.Style.ds4.text.body.LBold
            color: Orvane.Style.ds4.figure.base
            font.capitalization: Font.Capitalize
            text: calendar.locale.standaloneMonthName(calendar.shownDate.getMonth()) + " "
                  + calendar.shownDate.getFullYear()
            accessiblePrefix: calendar.accessiblePrefix + "_month"
        }

        OrvaneControls.ButtonIcon {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            source: Orvane.Style.icons.ChevronRight.M
            accessiblePrefix: calendar.accessiblePrefix + "_next_month"
            onClicked: calendar.store?.nextMonth?.()
        }
    }

    ColumnLayout {
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height - header.height

        DayOfWeekRow {
            Layout.fillWidth: true
            locale: calendar.locale
            // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
            // qmllint disable unqualified
            delegate: Orvane.Text {
                required property string shortName

                text: shortName
                aStyle: Orvane.Style.ds4.text.body.SRegular
                color: Orvane.Style.ds4.figure.secondary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                accessiblePrefix: calendar.accessiblePrefix + "_day_of_the_week"
            }
            // qmllint enable unqualified
        }

        MonthGrid {
            id: grid

            // Same UTC day, whatever the time of day.
            function equal(d1, d2) {
                return d1.getUTCDate() === d2.getUTCDate() && d1.getUTCMonth() === d2.getUTCMonth()
                        && d1.getUTCFullYear() === d2.getUTCFullYear();
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            locale: calendar.locale
            month: calendar.shownDate.getUTCMonth()
            year: calendar.shownDate.getUTCFullYear()
            // The grid sizes its cells itself, to seven columns and six rows of its own area: the
            // day columns line up with the weekday names and the last week ends inside the view.
            // The lint of Qt 6.4 takes this document's ids in a delegate for unqualified names.
            // qmllint disable unqualified
            delegate: OrvaneObjects.CalendarDay {
                required property var model

                day: model.day
                calendarDayState: {
                    if (calendar.selectedDate && grid.equal(model.date, calendar.selectedDate))
                        return Orvane.Style.ds4.calendarDayState.SELECTED;
                    if (model.month === grid.month)
                        return Orvane.Style.ds4.calendarDayState.DEFAULT;
                    return Orvane.Style.ds4.calendarDayState.INACTIVE;
                }
                hasEvent: (calendar.store?.daysWithRecords ?? []).find(recorded => grid.equal(model.date, recorded)) !== undefined
            }
            // qmllint enable unqualified
            onClicked: date => calendar.selectedDate = date
        }
    }

    // A copy, so that a host that changes its date object in place does not move the selection.
    Component.onCompleted: selectedDate = new Date(shownDate.getTime())
}
