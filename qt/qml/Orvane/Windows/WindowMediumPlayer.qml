// The player's window size: at least 875 × 680.
import QtQuick
import Orvane.Windows as OrvaneWindows

OrvaneWindows.OrvaneWindow {
    minimumWidth: 875
    minimumHeight: 680
}
