import QtQuick
import QtTest
import Orvane.Screens as OrvaneScreens
import ZelvarTest

TestHost {
    id: window

    Component {
        id: pageComponent
        Item {
            property alias checker: checker
            property string name: "Camera"
            property int speed: 1
            property var options: ({ loop: true })
            OrvaneScreens.ChangesChecker {
                id: checker
                listeningValues: [name, speed, options]
            }
        }
    }

    Component {
        id: checkerComponent
        OrvaneScreens.ChangesChecker {}
    }

    // Two objects that refer to each other have no JSON text.
    QtObject {
        id: first
        property var other: second
    }
    QtObject {
        id: second
        property var other: first
    }

    TestCase {
        name: "ChangesChecker"
        when: windowShown

        function test_starts_without_changes() {
            const page = createTemporaryObject(pageComponent, window);
            verify(!page.checker.hasChanges);
            compare(page.checker.initialValues, ["Camera", 1, { loop: true }]);
        }

        function test_change_and_change_back() {
            const page = createTemporaryObject(pageComponent, window);
            page.speed = 2;
            verify(page.checker.hasChanges);
            page.speed = 1;
            verify(!page.checker.hasChanges);
        }

        function test_new_starting_point() {
            const page = createTemporaryObject(pageComponent, window);
            page.name = "Door";
            verify(page.checker.hasChanges);
            page.checker.changeInitialValues();
            verify(!page.checker.hasChanges);
            page.name = "Camera";
            verify(page.checker.hasChanges);
        }

        function test_starting_point_is_a_copy() {
            const page = createTemporaryObject(pageComponent, window);
            page.options.loop = false;
            compare(page.checker.initialValues[2].loop, true);
            page.options = page.options;
            verify(page.checker.hasChanges);
        }

        function test_comparison_as_json_data() {
            return [
                { tag: "another order is a change", from: [1, 2], to: [2, 1], changed: true },
                { tag: "another member order is a change", from: [{ a: 1, b: 2 }], to: [{ b: 2, a: 1 }], changed: true },
                { tag: "undefined reads as null", from: [null], to: [undefined], changed: false },
                { tag: "functions are left out", from: [{ a: 1 }], to: [{ a: 1, f: function () {} }], changed: false },
                { tag: "undefined members are left out", from: [{ a: 1 }], to: [{ a: 1, b: undefined }], changed: false }
            ];
        }

        function test_comparison_as_json(data) {
            const checker = createTemporaryObject(checkerComponent, window, { listeningValues: data.from });
            verify(!checker.hasChanges);
            checker.listeningValues = data.to;
            compare(checker.hasChanges, data.changed);
        }

        function test_values_without_json_count_as_a_change_data() {
            return [
                { tag: "undefined list", values: undefined },
                { tag: "objects that refer to each other", values: [first] }
            ];
        }

        function test_values_without_json_count_as_a_change(data) {
            failOnWarning(/.*/);
            const checker = createTemporaryObject(checkerComponent, window, { listeningValues: data.values });
            verify(checker.hasChanges, "at the start");
            checker.changeInitialValues();
            verify(checker.hasChanges, "after taking them as the starting point");
            checker.listeningValues = [1];
            verify(checker.hasChanges);
            checker.changeInitialValues();
            verify(!checker.hasChanges, "comparable values are compared again");
            checker.listeningValues = data.values;
            verify(checker.hasChanges);
        }

        function test_change_in_place_is_not_seen() {
            const checker = createTemporaryObject(checkerComponent, window, { listeningValues: [1, 2] });
            checker.listeningValues[0] = 5;
            verify(!checker.hasChanges);
        }
    }
}
