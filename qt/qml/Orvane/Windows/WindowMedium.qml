// A window of fixed width 840, at least 528 high below its title bar.
import QtQuick
import Orvane.Windows as OrvaneWindows

OrvaneWindows.OrvaneWindow {
    id: window

    minimumWidth: 840
    maximumWidth: window.minimumWidth
    minimumHeight: 528 + titleBarHeight
}
