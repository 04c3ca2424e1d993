// A large window: at least 1352 wide, and 768 high below its title bar where the desktop is
// higher than that, else 680.
import QtQuick
import Orvane.Windows as OrvaneWindows

OrvaneWindows.OrvaneWindow {
    minimumWidth: 1352
    minimumHeight: (Screen.desktopAvailableHeight > 768 ? 768 : 680) + titleBarHeight
}
