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

    // Takes the focus when a test leaves the field.
    Item {
        id: elsewhere
        y: 400
        width: 10
        height: 10
    }

    Component {
        id: inputComponent
        OrvaneControls.InputSingleLine { accessiblePrefix: "name" }
    }

    Component {
        id: boundInputComponent
        OrvaneControls.InputSingleLine { atomInput.text: window.hostText }
    }

    TestCase {
        name: "InputSingleLine"
        when: windowShown

        // The error texts in English, as the application's translator gives them.
        function initTestCase() {
            testHelper.useTranslation("en");
        }

        function cleanupTestCase() {
            testHelper.useTranslation("");
        }

        function makeInput(properties) {
            return createTemporaryObject(inputComponent, host, properties || {});
        }

        // The 1-pixel line under the field.
        function underlineOf(input) {
            return window.findItem(input, item => item.height === 1 && item.color !== undefined);
        }

        function part(input, name) {
            const found = window.findNamed(input, name);
            verify(found, name);
            return found;
        }

        function type(input, text) {
            mouseClick(input.atomInput);
            verify(input.atomInput.activeFocus);
            for (const character of text)
                keyClick(character);
        }

        function leave() {
            elsewhere.forceActiveFocus();
        }

        function test_heights_data() {
            return [
                { tag: "bare", properties: {}, error: "", height: 53 },
                { tag: "with a label", properties: { labelText: "Name" }, error: "", height: 77 },
                { tag: "with a one-line error", properties: {}, error: "Taken", height: 73 },
                { tag: "with a label and an error", properties: { labelText: "Name" }, error: "Taken", height: 97 },
                { tag: "with a hidden error line", properties: { showCommentError: false }, error: "Taken", height: 53 }
            ];
        }

        function test_heights(data) {
            const input = makeInput(data.properties);
            input.errorText = data.error;
            tryCompare(input, "height", data.height);
            compare(input.width, 400);
            compare(input.isValid, data.error === "");
            const underline = underlineOf(input);
            compare(underline.height, 1);
            compare(underline.color, Qt.color(data.error !== "" ? Orvane.Style.ds3.figure.attention : Orvane.Style.ds3.figure.disabled));
            if (data.error !== "" && data.properties.showCommentError !== false) {
                const line = part(input, "name_input_single_line_error_text");
                compare(line.color, Qt.color(Orvane.Style.ds4.figure.attention));
                compare(line.font.pixelSize, 12);
            }
        }

        function test_validation_rules_data() {
            return [
                { tag: "only spaces are blank", text: "   ", required: true, regex: undefined, validatorError: "", error: "Field cannot be blank" },
                { tag: "the empty rule wins over the pattern", text: "", required: true, regex: /\d+/, validatorError: "Digits", error: "Field cannot be blank" },
                { tag: "empty and not required", text: "", required: false, regex: undefined, validatorError: "", error: "" },
                { tag: "empty against a pattern", text: "", required: false, regex: /.+/, validatorError: "", error: "Incorrect value" },
                { tag: "empty against a pattern with an own error", text: "", required: false, regex: /.+/, validatorError: "Fill it in", error: "Fill it in" },
                { tag: "a matching text", text: "Front door", required: true, regex: /[A-Za-z ]+/, validatorError: "", error: "" }
            ];
        }

        function test_validation_rules(data) {
            const input = makeInput({ regex: data.regex, validatorError: data.validatorError });
            input.atomInput.isRequired = data.required;
            input.atomInput.text = data.text;
            compare(input.checkValid(), data.error === "");
            compare(input.errorText, data.error);
            compare(input.isValid, data.error === "");
            compare(input.isEmpty, data.text.trim() === "");
        }

        function test_pattern_while_typing_data() {
            return [
                { tag: "checked while typing", onFocusLost: false, typed: "12a", kept: "12" },
                { tag: "checked when leaving", onFocusLost: true, typed: "12a", kept: "12a" }
            ];
        }

        function test_pattern_while_typing(data) {
            const input = makeInput({ regex: /\d{3}/, hasValidationOnFocusLost: data.onFocusLost });
            type(input, data.typed);
            compare(input.atomInput.text, data.kept);
            compare(input.errorText, "", "no error while typing");
            leave();
            compare(input.errorText, "Incorrect value");
            if (data.onFocusLost) {
                compare(input.atomInput.validator.regularExpression, /.*/, "typing is free again");
                input.atomInput.text = "12ab";
                compare(input.errorText, "Incorrect value", "the error stays until the next edit");
            }
            type(input, "3");
            compare(input.errorText, "", "an edit clears the error");
        }

        // The host changes the pattern while the field has the focus; typing then follows the
        // pattern the input has now, whatever it had before.
        function test_typing_follows_the_present_pattern_data() {
            return [
                { tag: "a new pattern refuses at once", onFocusLost: false, regex: /[a-z]+/, newRegex: /\d+/, kept: "12", error: "" },
                { tag: "a new pattern keeps free typing free", onFocusLost: true, regex: /[a-z]+/, newRegex: /\d+/, kept: "1a2", error: "Incorrect value" },
                { tag: "a removed pattern takes every text", onFocusLost: false, regex: /\d+/, newRegex: undefined, kept: "1a2", error: "" }
            ];
        }

        function test_typing_follows_the_present_pattern(data) {
            const input = makeInput({ regex: data.regex, hasValidationOnFocusLost: data.onFocusLost });
            type(input, "");
            input.regex = data.newRegex;
            type(input, "1a2");
            compare(input.atomInput.text, data.kept);
            leave();
            compare(input.errorText, data.error);
        }

        function test_return_leaves_only_an_acceptable_text() {
            const input = makeInput({ regex: /\d{3}/ });
            type(input, "12");
            keyClick(Qt.Key_Return);
            verify(input.atomInput.activeFocus, "the field does not report Return for an unacceptable text");
            compare(input.errorText, "");
            keyClick("3");
            keyClick(Qt.Key_Return);
            verify(!input.atomInput.activeFocus);
            verify(input.isValid);
        }

        function test_program_text_keeps_the_error() {
            const input = makeInput();
            input.checkValid();
            compare(input.errorText, "Field cannot be blank");
            input.atomInput.text = "Set by the host";
            compare(input.errorText, "Field cannot be blank");
        }

        function test_host_binding_gives_the_first_text_only() {
            window.hostText = "first";
            const input = createTemporaryObject(boundInputComponent, host);
            compare(input.atomInput.text, "first");
            window.hostText = "second";
            compare(input.atomInput.text, "first");
        }

        function test_up_and_down_move_the_caret() {
            const input = makeInput();
            input.atomInput.text = "Camera";
            mouseClick(input.atomInput, 20, input.atomInput.height / 2);
            keyClick(Qt.Key_Down);
            compare(input.atomInput.cursorPosition, 6);
            keyClick(Qt.Key_Up);
            compare(input.atomInput.cursorPosition, 0);
        }

        function test_underline_colours_data() {
            const figure = Orvane.Style.ds3.figure;
            return [
                { tag: "resting", focus: false, readOnly: false, enabled: true, colour: figure.disabled },
                { tag: "focused", focus: true, readOnly: false, enabled: true, colour: figure.secondary },
                { tag: "read-only and focused", focus: true, readOnly: true, enabled: true, colour: figure.disabled },
                { tag: "disabled", focus: false, readOnly: false, enabled: false, colour: figure.secondary }
            ];
        }

        function test_underline_colours(data) {
            const input = makeInput({ isEnabled: data.enabled });
            input.atomInput.readOnly = data.readOnly;
            if (data.focus)
                input.atomInput.forceActiveFocus();
            const field = part(input, "name_input_single_line_field");
            compare(underlineOf(input).color, Qt.color(data.colour));
            compare(field.parent.opacity, data.enabled ? 1 : Orvane.Style.disabledOpacity);
            leave();
        }

        function test_plate_colour_follows_the_focus() {
            const input = makeInput({ radius: 8 });
            const plate = window.plateOf(input);
            compare(plate.radius, 8);
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.highest));
            input.atomInput.forceActiveFocus();
            compare(plate.color, Qt.color(Orvane.Style.ds4.bg.high));
            leave();
        }

        function test_right_icon() {
            const input = makeInput({ iconSource: Orvane.Style.icons.Search.M });
            const spy = window.signalSpy(input, "rightIconClicked");
            const icon = part(input, "name_input_single_line_icon");
            const field = part(input, "name_input_single_line_field");
            compare(icon.mapToItem(input, 0, 0).x, 400 - 56 + 16);
            compare(field.width, 400 - 16 - 56);
            mouseClick(input, 400 - 28, input.height / 2);
            compare(spy.count, 1);
            input.Accessible.pressAction();
            compare(spy.count, 2);
            input.isEnabled = false;
            mouseClick(input, 400 - 28, input.height / 2);
            input.Accessible.pressAction();
            compare(spy.count, 2, "a disabled input reports nothing");
            compare(icon.opacity, Orvane.Style.disabledOpacity);
            input.isEnabled = true;
            input.atomInput.readOnly = true;
            verify(icon.visible);
            compare(field.width, 400 - 32, "a read-only field reaches under the icon");
            mouseClick(input, 400 - 28, input.height / 2);
            compare(spy.count, 2, "the icon of a read-only field takes no clicks");
        }

        function test_accessibility() {
            const input = makeInput({ labelText: "Name" });
            compare(input.objectName, "name_input_single_line_area");
            compare(input.Accessible.role, Accessible.EditableText);
            verify(input.Accessible.checkable);
            compare(part(input, "name_input_single_line_label_text").text, "Name");
            input.isEnabled = false;
            verify(!input.Accessible.checkable);
        }
    }
}
