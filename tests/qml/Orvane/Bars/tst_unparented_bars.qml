import QtQuick
import QtTest
import Orvane.Bars as OrvaneBars
import ZelvarTest

// Bars and cards created first and placed later, as a loader or a list does: nothing is logged
// while they have no parent, and once placed they take the parent's width.
TestHost {
    id: window

    Component { id: navBarDesktop; OrvaneBars.NavBarDesktop {} }
    Component { id: snackbar; OrvaneBars.Snackbar {} }
    Component { id: snackbarImportant; OrvaneBars.SnackbarImportant {} }

    TestCase {
        name: "UnparentedBars"
        when: windowShown

        function test_created_without_a_parent_data() {
            return [
                { tag: "NavBarDesktop", component: navBarDesktop },
                { tag: "Snackbar", component: snackbar },
                { tag: "SnackbarImportant", component: snackbarImportant }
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
