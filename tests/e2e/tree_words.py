"""What a screen reader would speak of the player, checked for words: the accessible tree as the bus
(AT-SPI) gives it, read the way Orca reads it. A name or description that is an identifier of the
code (an object name, a prefix of accessible names), an address (`qrc:`, `file:`), a control or a
dialog without a name, a description that repeats the name and the same words read twice in a row
(a child after its parent, a sibling after a sibling) are faults. Text that comes from the opened file (its name, its
camera names) is left out by where it comes from: the caller names it.

    faults = word_faults(application, "player page", exempt=["export.mp4"], identifiers=source_identifiers(qml))

Imported by the end-to-end scripts that walk the player; needs pyatspi.
"""
import os
import re

import pyatspi

# How the code writes an object name or the prefix of accessible names.
IDENTIFIER = re.compile(r"^_?[a-z0-9]+(_[a-z0-9]+)+$")
ADDRESS = re.compile(r"(qrc|file):", re.IGNORECASE)
# A name literal of the code that no sentence holds: with an underscore or an inner capital.
CODE_WORD = re.compile(r"^_?[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$|^[a-z]+[A-Z][A-Za-z0-9]*$")
LITERAL = re.compile(r"\b(?:objectName|accessiblePrefix)\s*:\s*\"([^\"]+)\"")
# Roles a user acts on or lands on, which say nothing without a name.
NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "link", "slider", "dialog", "menu item",
               "combo box", "page tab", "spin button"}


def source_identifiers(qml_root):
    """The object names and accessible prefixes that the documents under `qml_root` write as
    literals and that no sentence holds."""
    found = set()
    for folder, _, files in os.walk(qml_root):
        for name in files:
            if name.endswith(".qml"):
                with open(os.path.join(folder, name), encoding="utf-8") as document:
                    found.update(word for word in LITERAL.findall(document.read()) if CODE_WORD.match(word))
    return found


def shown_tree(accessible, depth=0):
    """Every object under `accessible` that shows, depth first, with its parent."""
    if accessible is None or depth > 60:
        return
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        if pyatspi.STATE_SHOWING not in child.getState().getStates():
            continue
        yield child, accessible
        yield from shown_tree(child, depth + 1)


def _spoken(name):
    """A name as it sounds: "Normal 1x" says "Normal" and more, so a text "Normal" after it is no
    repetition; only the same words are."""
    return " ".join(name.split()).casefold()


def _without(text, exempt):
    for words in sorted(exempt, key=len, reverse=True):
        if words:
            text = text.replace(words, " ")
    return text


def _identifier_in(text, identifiers):
    """The identifier of the code that `text` is or is built from, or None."""
    stripped = text.strip()
    if IDENTIFIER.match(stripped):
        return stripped
    for token in re.split(r"[\s,;:()\"'“”]+", stripped):
        if IDENTIFIER.match(token) or CODE_WORD.match(token):
            return token
        for identifier in identifiers:
            if identifier in token:
                return identifier
    return None


def word_faults(application, screen, exempt=(), identifiers=()):
    """Each fault of the shown tree under `application` as one line naming the screen, the object
    (role and name) and what is wrong; an empty list when the tree speaks only words."""
    faults = []

    def fault(accessible, what):
        faults.append("%s: %s %r: %s" % (screen, accessible.getRoleName(), accessible.name, what))

    for accessible, parent in shown_tree(application):
        role = accessible.getRoleName()
        name = accessible.name or ""
        description = accessible.description or ""
        for kind, text in (("name", name), ("description", description)):
            if not text:
                continue
            if ADDRESS.search(text):
                fault(accessible, "its %s holds an address: %r" % (kind, text))
                continue
            rest = _without(text, exempt)
            identifier = _identifier_in(rest, identifiers)
            if identifier:
                fault(accessible, "its %s is built from the identifier %r: %r" % (kind, identifier, text))
        if not name.strip() and role in NAMED_ROLES:
            fault(accessible, "a %s without a name" % role)
        # A field the user types into; the text inside a combo box shows the value that the box
        # reads.
        if not name.strip() and role == "text" and pyatspi.STATE_EDITABLE in accessible.getState().getStates() \
                and (parent is None or parent.getRoleName() != "combo box"):
            fault(accessible, "a field without a name")
        if name and description == name:
            fault(accessible, "its description repeats its name")
        if name and parent is not None and parent.name == name and parent.getRoleName() != "application":
            fault(accessible, "read twice: its parent (%s) has the same name" % parent.getRoleName())
        before = None
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is None or pyatspi.STATE_SHOWING not in child.getState().getStates():
                continue
            if before is not None and child.name and _spoken(child.name) == _spoken(before.name):
                fault(child, "read twice: the %s before it reads %r" % (before.getRoleName(), before.name))
            before = child
    return faults


def scroll_ranges(application):
    """The (minimum, value, maximum) that each shown scroll bar reads."""
    ranges = []
    for accessible, _ in shown_tree(application):
        if accessible.getRoleName() == "scroll bar":
            value = accessible.queryValue()
            ranges.append((value.minimumValue, value.currentValue, value.maximumValue))
    return ranges
