import QtQuick
import QtTest
import Orvane.Screens as OrvaneScreens
import ZelvarTest

// Items created first and placed later, as a loader or a list does: nothing is logged while
// they have no parent, and once placed they take the parent's width.
TestHost {
    id: window

    Component { id: headerScreenItem; OrvaneScreens.HeaderScreenItem {} }
    Component { id: footerScreenItem; OrvaneScreens.FooterScreenItem {} }
    Component { id: popupStep; OrvaneScreens.ScreenItemPopupStep {} }

    TestCase {
        name: "UnparentedFrames"
        when: windowShown

        function test_created_without_a_parent_data() {
            return [
                { tag: "HeaderScreenItem", component: headerScreenItem },
                { tag: "FooterScreenItem", component: footerScreenItem },
                { tag: "ScreenItemPopupStep", component: popupStep }
            ];
        }

        function test_created_without_a_parent(data) {
            failOnWarning(/TypeError|ReferenceError/);
            const item = createTemporaryObject(data.component, null);
            verify(item);
            compare(item.width, 0);
            item.parent = window;
            compare(item.width, window.width);
        }
    }
}
