// One day cell of a month calendar: the day number on a round plate coloured by the cell's
// state, and a dot under it for a day with recorded events. A state other than the three
// known ones is drawn as the default state.
import QtQuick
import Orvane as Orvane

Item {
    id: calendarDay

    property var __version__: 4.14
    property var accessiblePrefix: ""
    property int calendarDayState: Orvane.Style.ds4.calendarDayState.DEFAULT
    property string day: ""
    property bool hasEvent: false

    width: 60
    height: 40

    Rectangle {
        anchors.centerIn: parent
        width: 32
        height: 32
        radius: 64
        color: calendarDay.calendarDayState === Orvane.Style.ds4.calendarDayState.SELECTED ? Orvane.Style.ds4.figure.interactive
                                                                                 : Orvane.Style.ds4.figure.transparent

        objectName: calendarDay.accessiblePrefix + "_day_area"
        Accessible.role: Accessible.Grouping

        Orvane.Text {
            anchors.centerIn: parent
            aStyle: Orvane.Style.ds4.text.body.LRegular
            horizontalAlignment: Text.AlignHCenter
            text: calendarDay.day
            color: {
                if (calendarDay.calendarDayState === Orvane.Style.ds4.calendarDayState.SELECTED)
                    return Orvane.Style.ds4.figure.inverted;
                if (calendarDay.calendarDayState === Orvane.Style.ds4.calendarDayState.INACTIVE)
                    return Orvane.Style.ds4.figure.disabled;
                return Orvane.Style.ds4.figure.base;
            }
            accessiblePrefix: calendarDay.accessiblePrefix + "_day"
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        width: 4
        height: 4
        radius: 4
        color: Orvane.Style.ds4.figure.interactive
        visible: calendarDay.hasEvent && calendarDay.calendarDayState !== Orvane.Style.ds4.calendarDayState.SELECTED

        objectName: calendarDay.accessiblePrefix + "_event_dot"
        Accessible.role: Accessible.Graphic
        Accessible.ignored: true
    }
}
