import QtQuick
import QtTest
import Orvane as Orvane
import Orvane.Atoms as OrvaneAtoms
import ZelvarTest

TestHost {
    id: window

    Component {
        id: inputComponent
        OrvaneAtoms.AtomInput { accessiblePrefix: "name" }
    }

    Component {
        id: multiLineComponent
        OrvaneAtoms.AtomInputMultiLine { accessiblePrefix: "comment" }
    }

    Component {
        id: tabStopComponent
        Item { width: 20; height: 20; activeFocusOnTab: true }
    }


    TestCase {
        name: "InputAtoms"
        when: windowShown

        function test_single_line_height_and_alignment_data() {
            return [
                { tag: "with a label", label: "Name", height: 48, alignment: TextInput.AlignBottom },
                { tag: "without a label", label: "", height: 24, alignment: TextInput.AlignVCenter }
            ];
        }

        function test_single_line_height_and_alignment(data) {
            const input = createTemporaryObject(inputComponent, window, { label: data.label, text: "Camera" });
            compare(input.width, 300);
            compare(input.height, data.height);
            compare(input.verticalAlignment, data.alignment);
            compare(input.font.pixelSize, 16);
            compare(input.font.family, "Roboto");
            compare(input.color, Qt.color(Orvane.Style.ds4.figure.base));
            const label = window.findNamed(input, "name_label_text");
            compare(label.visible, data.label !== "");
            if (data.label !== "") {
                compare(label.color, Qt.color(Orvane.Style.ds4.figure.secondary));
                compare(label.font.pixelSize, 16);
            }
        }

        function test_multi_line_geometry_data() {
            return [
                { tag: "with a label", label: "Comment", labelHeight: 20, bottomPadding: 2.5, alignment: TextEdit.AlignBottom },
                { tag: "without a label", label: "", labelHeight: 0, bottomPadding: 0, alignment: TextEdit.AlignVCenter }
            ];
        }

        function test_multi_line_geometry(data) {
            const area = createTemporaryObject(multiLineComponent, window, { label: data.label, text: "One line" });
            compare(area.bottomPadding, data.bottomPadding);
            compare(area.verticalAlignment, data.alignment);
            compare(area.height, area.contentHeight + data.labelHeight + 5);
            const oneLine = area.height;
            area.text = "A comment long enough to wrap onto a second line inside three hundred pixels";
            verify(area.lineCount > 1);
            verify(area.height > oneLine);
            compare(area.labelItem.font.pixelSize, 14);
        }

        function test_long_text_returns_to_its_start() {
            const input = createTemporaryObject(inputComponent, window, {
                text: "A very long device name that does not fit into the three hundred pixels of the field"
            });
            compare(input.cursorPosition, 0, "a long initial text shows its beginning");
            mouseClick(input, 290, 12);
            verify(input.activeFocus);
            input.cursorPosition = input.length;
            verify(input.positionToRectangle(0).x < 0, "scrolled while focused");
            input.focus = false;
            compare(input.positionToRectangle(0).x, 0);
        }

        function test_tab_does_not_enter_the_single_line_atom() {
            const before = createTemporaryObject(tabStopComponent, window);
            const input = createTemporaryObject(inputComponent, window, { y: 40 });
            before.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(!input.activeFocus);
            mouseClick(input, 10, 12);
            verify(input.activeFocus, "a click does");
        }

        function test_return_gives_up_the_focus() {
            const input = createTemporaryObject(inputComponent, window, { text: "Camera" });
            mouseClick(input, 10, 12);
            verify(input.activeFocus);
            keyClick(Qt.Key_Return);
            verify(!input.activeFocus);
        }

        function test_password_keeps_cut_and_copy_from_the_keyboard_data() {
            return [
                { tag: "password", isPassword: true, clipboard: "known", text: "secret" },
                { tag: "plain", isPassword: false, clipboard: "secret", text: "" }
            ];
        }

        function test_password_keeps_cut_and_copy_from_the_keyboard(data) {
            window.putOnClipboard("known");
            const input = createTemporaryObject(inputComponent, window, { text: "secret", isPassword: data.isPassword });
            mouseClick(input, 10, 12);
            input.selectAll();
            keyClick(Qt.Key_C, Qt.ControlModifier);
            compare(window.clipboardText(), data.clipboard);
            window.putOnClipboard("known");
            input.selectAll();
            keyClick(Qt.Key_X, Qt.ControlModifier | Qt.ShiftModifier);
            keyClick(Qt.Key_X, Qt.ControlModifier);
            compare(input.text, data.text);
            input.text = "";
            keyClick(Qt.Key_V, Qt.ControlModifier);
            compare(input.text, data.isPassword ? "known" : data.clipboard, "paste reaches the field");
        }

        function test_password_is_masked_and_kept_from_assistive_technology_data() {
            return [
                { tag: "password", isPassword: true, shown: false },
                { tag: "password shown on purpose", isPassword: true, echoMode: TextInput.Normal, shown: true },
                { tag: "plain", isPassword: false, shown: true }
            ];
        }

        function test_password_is_masked_and_kept_from_assistive_technology(data) {
            const properties = { text: "secret", isPassword: data.isPassword, label: "Password" };
            if (data.echoMode !== undefined)
                properties.echoMode = data.echoMode;
            const input = createTemporaryObject(inputComponent, window, properties);
            compare(input.displayText === "secret", data.shown);
            compare(input.displayText.length, 6);
            compare(input.Accessible.description, data.shown ? "secret" : "");
            // A screen reader names the field in every case, knows a password field for one, and
            // reads no more of a password than the masked text on screen.
            const read = kind => testHelper.accessibleText(input, kind);
            const verifyRead = typed => {
                compare(read("name"), "Password");
                compare(read("description"), data.shown ? typed : "");
                compare(read("value"), input.displayText);
                compare(read("text"), input.displayText);
                compare(testHelper.accessiblePasswordEdit(input), !data.shown);
            };
            verifyRead("secret");
            mouseClick(input, 10, 12);
            input.cursorPosition = 6;
            keyClick(Qt.Key_1);
            compare(input.text, "secret1");
            verifyRead("secret1");
        }

        function test_length_limit_data() {
            return [
                { tag: "typing at the end of a full text", text: "0123456789", caret: 10, typed: "a", paste: "", result: "0123456789", caretAfter: 10 },
                { tag: "typing in the middle of a full text", text: "0123456789", caret: 4, typed: "a", paste: "", result: "0123456789", caretAfter: 4 },
                { tag: "pasting five into eight", text: "01234567", caret: 8, typed: "", paste: "abcde", result: "01234567ab", caretAfter: 10 },
                { tag: "pasting into the middle", text: "01234567", caret: 2, typed: "", paste: "abcde", result: "01ab234567", caretAfter: 4 },
                { tag: "an emoji into nine goes whole", text: "012345678", caret: 9, typed: "", paste: "\u{1F600}", result: "012345678", caretAfter: 9 },
                { tag: "an emoji into the middle of nine goes whole", text: "012345678", caret: 4, typed: "", paste: "\u{1F600}", result: "012345678", caretAfter: 4 },
                { tag: "a letter and an emoji into eight keep the letter", text: "01234567", caret: 8, typed: "", paste: "a\u{1F600}", result: "01234567a", caretAfter: 9 },
                { tag: "no limit", text: "0123456789", caret: 10, typed: "", paste: "abcde", result: "0123456789abcde", caretAfter: 15, limit: 0 }
            ];
        }

        function test_length_limit(data) {
            window.putOnClipboard(data.paste);
            const area = createTemporaryObject(multiLineComponent, window, {
                text: data.text, maximumLength: data.limit === undefined ? 10 : data.limit
            });
            mouseClick(area, 10, 10);
            area.cursorPosition = data.caret;
            if (data.typed)
                keyClick(data.typed);
            else
                keyClick(Qt.Key_V, Qt.ControlModifier);
            compare(area.text, data.result);
            compare(area.cursorPosition, data.caretAfter);
        }

        // The trim changes the text once more and is not re-entered by its own change.
        function test_trim_of_several_pasted_lines_ends_within_the_limit() {
            const lines = createTemporaryQmlObject("import QtQuick; TextEdit { text: \"ab\\ncd\\nef\\ngh\" }", window);
            lines.selectAll();
            lines.copy();
            const area = createTemporaryObject(multiLineComponent, window, { text: "0123", maximumLength: 10 });
            const texts = [];
            area.textChanged.connect(() => texts.push(area.text));
            mouseClick(area, 10, 10);
            area.cursorPosition = 4;
            keyClick(Qt.Key_V, Qt.ControlModifier);
            compare(area.text, "0123ab\ncd\n");
            compare(area.length, 10);
            compare(area.cursorPosition, 10);
            compare(texts, ["0123ab\ncd\n", "0123ab\ncd\n"], "the paste and the trim, both seen after the trim");
        }

        function test_text_set_from_outside_is_trimmed_to_the_limit() {
            const area = createTemporaryObject(multiLineComponent, window, { maximumLength: 5 });
            area.text = "0123456789";
            compare(area.length, 5);
            compare(area.text, "01234");
        }

        function test_spinner_in_the_lower_right_corner() {
            const area = createTemporaryObject(multiLineComponent, window, { text: "Uploading", hasSpinner: true });
            const spinner = window.findNamed(area, "comment_spinner");
            compare(spinner.width, 16);
            const corner = spinner.mapToItem(area, 16, 16);
            compare(corner, Qt.point(area.width - 4, area.height - 4));
            compare(area.rightPadding, 0, "the text is not indented for it");
            area.hasSpinner = false;
            verify(!window.findNamed(area, "comment_spinner"));
        }

        function test_disabled_atoms_data() {
            return [
                { tag: "single line", component: inputComponent },
                { tag: "multi-line", component: multiLineComponent }
            ];
        }

        function test_disabled_atoms(data) {
            const atom = createTemporaryObject(data.component, window, { text: "Fixed", isEnabled: false, label: "Label" });
            verify(!atom.enabled);
            compare(atom.color, Qt.color(Orvane.Style.ds4.figure.disabled));
            compare(atom.opacity, 1);
            mouseClick(atom, 10, atom.height - 10);
            verify(!atom.activeFocus);
            keyClick(Qt.Key_A);
            compare(atom.text, "Fixed");
            verify(!atom.Accessible.editable);
        }

        function test_accessible_names_data() {
            return [
                { tag: "single line", component: inputComponent, name: "name_field" },
                { tag: "multi-line", component: multiLineComponent, name: "comment_multiline_field" }
            ];
        }

        function test_accessible_names(data) {
            const atom = createTemporaryObject(data.component, window, { text: "Hello", label: "Note" });
            compare(atom.objectName, data.name);
            compare(atom.Accessible.name, "Note", "named by its label, never by its object name");
            compare(atom.Accessible.role, Accessible.EditableText);
            compare(atom.Accessible.description, "Hello");
            verify(atom.Accessible.editable);
            atom.text = "Bye";
            compare(atom.Accessible.description, "Bye");
        }
    }
}
