import QtQuick
import QtTest
import Orvane as Orvane
import ZelvarTest

TestHost {
    id: window
    Component { id: iconC; Orvane.Icon { iconSize: "24x24" } }
    Component { id: textC; Orvane.Text { text: "hi" } }
    Component { id: imgC; Orvane.Image { } }
    Component { id: svC; Orvane.ScrollView { width: 100; height: 100; Rectangle { width: 10; height: 300 } } }
    Component { id: spC; Orvane.Spinner { } }
    TestCase {
        name: "Smoke"
        when: windowShown
        function test_a() {
            verify(ui.ds3 === ui.ds4)
            const i = createTemporaryObject(iconC, window)
            compare(i.width, 24)
            const t = createTemporaryObject(textC, window)
            compare(t.height, 20)
            console.log(roboto.name, t.font.family, i.enabled, t.enabled)
            const im = createTemporaryObject(imgC, window)
            compare(im.width, 128)
            const sv = createTemporaryObject(svC, window)
            verify(sv.scrollBar.visible)
            const sp = createTemporaryObject(spC, window)
            compare(sp.width, 40)
        }
    }
}
