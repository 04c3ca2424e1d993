/*
 * Replaces Qt Quick's accessibility interface for text inputs, so that a field with a masking echo
 * mode reports only what it shows on screen. Constructing the QObject installs a process-wide
 * factory, which wraps each accessible text input in a MaskedTextAccessible. Every query there
 * takes one of three paths: an empty or invalid answer once the field is gone, Qt's own answer in
 * Normal echo mode, and otherwise a piece cut from displayText(). The echo mode is read at each
 * query, so a field that switches between hidden and shown text needs no new interface.
 */
#include "MaskedTextAccessibility.h"

#include <QAccessible>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktextinput_p.h>

namespace
{
    class MaskedTextAccessible : public QAccessibleQuickItem
    {
    public:
        // Accepting nothing but a QQuickTextInput is what makes the static_cast in input() valid.
        explicit MaskedTextAccessible(QQuickTextInput* input) : QAccessibleQuickItem(input) {}

        QAccessible::State state() const override
        {
            if (!input())
            {
                QAccessible::State gone;
                gone.invalid = true;
                return gone;
            }
            QAccessible::State state = QAccessibleQuickItem::state();
            // Set after the base call so that it replaces whatever Qt put there, in both
            // directions.
            state.passwordEdit = masked();
            return state;
        }

        QString text(QAccessible::Text kind) const override
        {
            if (!input())
                return {};
            // Only the value is replaced; the name and the other kinds still come from Qt.
            if (kind == QAccessible::Value && masked())
                return input()->displayText();
            return QAccessibleQuickItem::text(kind);
        }

        QString text(int startOffset, int endOffset) const override
        {
            if (!input())
                return {};
            if (!masked())
                return QAccessibleQuickItem::text(startOffset, endOffset);
            // shownPiece() writes both offsets unconditionally, so it needs somewhere to put them
            // even though this overload reports none.
            int start = 0;
            int end = 0;
            return shownPiece(startOffset, endOffset, &start, &end);
        }

        // A masked text has no words or lines to tell: a character is one mask character, any
        // other piece the whole masked text.
        QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
        {
            // Not a plain empty return: this call also sets both of the caller's offsets to 0.
            if (!input())
                return shownPiece(0, 0, startOffset, endOffset);
            if (!masked())
                return QAccessibleQuickItem::textAtOffset(offset, boundary, startOffset, endOffset);
            // With four characters shown, offset 2 gives the piece 2..3, and offset 4 an empty
            // piece at 4..4.
            if (boundary == QAccessible::CharBoundary)
                return shownPiece(offset, offset + 1, startOffset, endOffset);
            return shownPiece(0, characterCount(), startOffset, endOffset);
        }

        QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                 int* endOffset) const override
        {
            if (!input())
                return shownPiece(0, 0, startOffset, endOffset);
            if (!masked())
                return QAccessibleQuickItem::textBeforeOffset(offset, boundary, startOffset, endOffset);
            // Offset 3 gives 2..3; offset 0 asks for -1..0, which is clamped to an empty piece at
            // 0.
            if (boundary == QAccessible::CharBoundary)
                return shownPiece(offset - 1, offset, startOffset, endOffset);
            return shownPiece(0, 0, startOffset, endOffset);
        }

        QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                                int* endOffset) const override
        {
            if (!input())
                return shownPiece(0, 0, startOffset, endOffset);
            if (!masked())
                return QAccessibleQuickItem::textAfterOffset(offset, boundary, startOffset, endOffset);
            // With four characters shown, offset 1 gives 2..3, while offset 3 asks for 4..5 and
            // gets an empty piece at the end.
            if (boundary == QAccessible::CharBoundary)
                return shownPiece(offset + 1, offset + 2, startOffset, endOffset);
            return shownPiece(characterCount(), characterCount(), startOffset, endOffset);
        }

        int characterCount() const override
        {
            if (!input())
                return 0;
            // Counted on the shown text, because shownPiece() clamps offsets against that same
            // length.
            return masked() ? int(input()->displayText().size()) : QAccessibleQuickItem::characterCount();
        }

    private:
        // None once the field is gone: the interface outlives it for a moment, and a screen
        // reader may ask while the field goes.
        QQuickTextInput* input() const { return static_cast<QQuickTextInput*>(object()); }

        // Follows input() without a check, so callers must first make sure that the field still
        // exists.
        bool masked() const { return input()->echoMode() != QQuickTextInput::Normal; }

        // The shown text from `from` to `to`, both kept within it; nothing of a field that is gone.
        QString shownPiece(int from, int to, int* startOffset, int* endOffset) const
        {
            const QString shown = input() ? input()->displayText() : QString();
            *startOffset = qBound(0, from, int(shown.size()));
            *endOffset = qBound(*startOffset, to, int(shown.size()));
            return shown.mid(*startOffset, *endOffset - *startOffset);
        }
    };

    // Tried before Qt Quick's own factory, which is installed first; like it, only for items
    // that take part in accessibility.
    QAccessibleInterface* maskedTextFactory(const QString& /*className*/, QObject* object)
    {
        // Null for any object that is not a text input; returning null below lets QAccessible go
        // on to the next factory.
        auto* input = qobject_cast<QQuickTextInput*>(object);
        if (!input || !QQuickItemPrivate::get(input)->isAccessible)
            return nullptr;
        // QAccessible takes ownership of the returned interface.
        return new MaskedTextAccessible(input);
    }
}

MaskedTextAccessibility::MaskedTextAccessibility(QObject* parent) : QObject(parent)
{
    // A function-local static runs its initializer once per process, so later instances add
    // nothing. The factory stays installed after the instance that added it is destroyed.
    static const bool installed = [] {
        QAccessible::installFactory(&maskedTextFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
