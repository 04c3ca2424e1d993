import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Controls as OrvaneControls
import ZelvarTest

TestHost {
    id: window

    property string hostText: "first"

    Item {
        id: host
        width: 400
        height: 300
    }

    Item {
        id: elsewhere
        y: 400
        width: 10
        height: 10
    }

    Component {
        id: inputComponent
        OrvaneControls.InputMultiLine { accessiblePrefix: "note" }
    }

    Component {
        id: boundInputComponent
        OrvaneControls.InputMultiLine { atomInputMultiLine.text: window.hostText }
    }

    TestCase {
        name: "InputMultiLine"
        when: windowShown

        // The error texts in English, as the application's translator gives them.
        function initTestCase() {
            testHelper.useTranslation("en");
        }

        function cleanupTestCase() {
            testHelper.useTranslation("");
        }

        function init() {
            host.enabled = true;
        }

        function makeInput(properties) {
            return createTemporaryObject(inputComponent, host, properties || {});
        }

        function area(input) {
            return input.atomInputMultiLine;
        }

        function underline(input) {
            return window.findItem(input, item => item.height === 1 && item.color !== undefined);
        }

        function test_layout() {
            const input = makeInput({ labelText: "Comment" });
            area(input).text = "One line";
            compare(input.width, 400);
            compare(area(input).x, 16);
            compare(area(input).width, 400 - 32);
            compare(area(input).mapToItem(input, 0, 0).y, 12);
            tryCompare(input, "height", 12 + area(input).height + 4 + 1 + 12);
            compare(window.findNamed(input, "note_input_multi_line_label_text").text, "Comment");
            const oneLine = input.height;
            input.errorText = "Too short";
            tryCompare(input, "height", oneLine + 4 + 16);
            const line = window.findNamed(input, "note_input_multi_line_error_text");
            compare(line.color, Qt.color(Orvane.Style.ds4.figure.attention));
            compare(underline(input).color, Qt.color(Orvane.Style.ds4.figure.attention));
            verify(!input.isValid);
        }

        function test_without_a_label() {
            failOnWarning(/.*/);
            const input = makeInput();
            compare(input.labelText, "");
            verify(!area(input).labelItem.visible);
            tryCompare(input, "height", 12 + area(input).height + 4 + 1 + 12);
        }

        function test_validation_on_focus_loss_data() {
            return [
                { tag: "several lines without a pattern", text: "Gate\nfront\n", regex: undefined, validatorError: "", error: "" },
                { tag: "only blanks and line breaks", text: " \n \t\n", regex: undefined, validatorError: "", error: "Field cannot be blank" },
                { tag: "the empty rule wins over the pattern", text: "\n", regex: /[a-z]+/, validatorError: "Letters", error: "Field cannot be blank" },
                { tag: "two lines against a one-line pattern", text: "gate\nfront", regex: /[a-z ]+/, validatorError: "", error: "Incorrect value" },
                { tag: "the host's own pattern error", text: "gate\nfront", regex: /[a-z ]+/, validatorError: "One line only", error: "One line only" },
                { tag: "one line against a one-line pattern", text: "gate front", regex: /[a-z ]+/, validatorError: "", error: "" },
                // Longer than the 32,767 characters a text field keeps by default: the whole text counts.
                { tag: "a long text invalid at its end", text: "a".repeat(40000) + "1", regex: /[a-z]+/, validatorError: "", error: "Incorrect value" },
                { tag: "a long text valid by its end", text: "a".repeat(40000) + "!", regex: /[a-z]+!/, validatorError: "", error: "" }
            ];
        }

        function test_validation_on_focus_loss(data) {
            const input = makeInput({ regex: data.regex, validatorError: data.validatorError });
            area(input).forceActiveFocus();
            area(input).text = data.text;
            verify(input.acceptableInput, "the open pattern applies while the area has focus");
            elsewhere.forceActiveFocus();
            compare(input.errorText, data.error);
            compare(input.isValid, data.error === "");
            compare(input.checkValid(), data.error === "");
        }

        function test_pattern_applies_from_the_first_check() {
            const input = makeInput({ regex: /\d+/ });
            area(input).text = "abc";
            verify(input.acceptableInput);
            verify(!input.checkValid());
            verify(!input.acceptableInput);
            compare(input.errorText, "Incorrect value");
            area(input).text = "abcd";
            compare(input.errorText, "", "a change by a program clears the error");
            verify(!input.acceptableInput, "the pattern stays until the area takes the focus");
            area(input).forceActiveFocus();
            verify(input.acceptableInput);
            elsewhere.forceActiveFocus();
        }

        // The host changes the pattern after a check: the next check, and the acceptable state
        // at once, follow the pattern the input has now.
        function test_checks_follow_the_present_pattern_data() {
            return [
                { tag: "a new pattern", regex: /[a-z]+/, newRegex: /\d+/, error: "Incorrect value" },
                { tag: "a removed pattern takes every text", regex: /\d+/, newRegex: undefined, error: "" }
            ];
        }

        function test_checks_follow_the_present_pattern(data) {
            const input = makeInput({ regex: data.regex });
            area(input).text = "gate";
            input.checkValid();
            input.regex = data.newRegex;
            compare(input.acceptableInput, data.error === "", "at once");
            compare(input.checkValid(), data.error === "");
            compare(input.errorText, data.error);
        }

        function test_typing_clears_the_error() {
            const input = makeInput();
            verify(!input.checkValid());
            mouseClick(area(input));
            keyClick("a");
            compare(input.errorText, "");
            verify(!input.isEmpty);
            elsewhere.forceActiveFocus();
        }

        function test_band_and_underline_data() {
            const figure = Orvane.Style.ds4.figure;
            return [
                { tag: "resting", focus: false, readOnly: false, band: Orvane.Style.ds4.bg.highest, line: figure.disabled },
                { tag: "focused", focus: true, readOnly: false, band: Orvane.Style.ds4.bg.high, line: figure.secondary },
                { tag: "read-only", focus: false, readOnly: true, band: Orvane.Style.ds4.bg.highest, line: figure.secondary },
                { tag: "read-only and focused", focus: true, readOnly: true, band: Orvane.Style.ds4.bg.highest, line: figure.secondary }
            ];
        }

        function test_band_and_underline(data) {
            const input = makeInput();
            area(input).text = "Text";
            area(input).readOnly = data.readOnly;
            if (data.focus)
                area(input).forceActiveFocus();
            compare(window.plateOf(input).color, Qt.color(data.band));
            compare(underline(input).color, Qt.color(data.line));
            elsewhere.forceActiveFocus();
        }

        function test_enabling() {
            const input = makeInput();
            area(input).text = "Text";
            input.isEnabled = false;
            verify(!input.Accessible.checkable);
            verify(area(input).enabled, "isEnabled does not reach the area");
            compare(area(input).parent.opacity, 1);
            input.isEnabled = true;
            verify(input.Accessible.checkable);
            host.enabled = false;
            compare(area(input).parent.opacity, Orvane.Style.disabledOpacity);
            compare(underline(input).color, Qt.color(Orvane.Style.ds4.figure.secondary));
        }

        function test_host_binding_gives_the_first_text_only() {
            window.hostText = "first";
            const input = createTemporaryObject(boundInputComponent, host);
            compare(input.atomInputMultiLine.text, "first");
            window.hostText = "second";
            compare(input.atomInputMultiLine.text, "first");
        }

        function test_accessible_names() {
            const input = makeInput();
            compare(input.objectName, "note_input_multi_line_area");
            compare(area(input).objectName, "note_input_multi_line_multiline_field");
        }
    }
}
