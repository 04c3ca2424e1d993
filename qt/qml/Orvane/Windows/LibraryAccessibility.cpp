#include "LibraryAccessibility.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <algorithm>

namespace Orvane
{
    namespace
    {
        // Qt's interface of an item, with the disabled state of a library item whose `isEnabled`
        // is false: a screen reader says "dimmed", and Tab, which the item leaves, is not offered.
        class LibraryItemAccessible final : public QAccessibleQuickItem
        {
        public:
            using QAccessibleQuickItem::QAccessibleQuickItem;

            QAccessible::State state() const override
            {
                // The interface outlives its item for a moment: a screen reader may ask while the
                // item goes.
                const QQuickItem* const shown = item();
                if (!shown)
                {
                    QAccessible::State gone;
                    gone.invalid = true;
                    return gone;
                }
                QAccessible::State state = QAccessibleQuickItem::state();
                if (!shown->property("isEnabled").toBool())
                {
                    state.disabled = true;
                    state.focusable = false;
                }
                return state;
            }

            // A button, check box or option reads as its name alone: its label and picture are
            // parts of it, which a screen reader would otherwise read again after the name.
            int childCount() const override { return readsAsItsName() ? 0 : QAccessibleQuickItem::childCount(); }

            QAccessibleInterface* child(int index) const override
            {
                return readsAsItsName() ? nullptr : QAccessibleQuickItem::child(index);
            }

            int indexOfChild(const QAccessibleInterface* child) const override
            {
                return readsAsItsName() ? -1 : QAccessibleQuickItem::indexOfChild(child);
            }

            QAccessibleInterface* childAt(int x, int y) const override
            {
                return readsAsItsName() ? nullptr : QAccessibleQuickItem::childAt(x, y);
            }

        private:
            bool readsAsItsName() const
            {
                if (!item())
                    return false;
                const QAccessible::Role shown = role();
                return shown == QAccessible::Button || shown == QAccessible::CheckBox
                    || shown == QAccessible::RadioButton;
            }
        };

        // Qt's interface of an item reads a value from properties that a scroll bar does not have,
        // so every scroll bar read 0 of 0..0 while it scrolled. Its value is where the top of the
        // view stands, from 0 to the part of the content that is out of view.
        class ScrollBarAccessible final : public QAccessibleQuickItem
        {
        public:
            using QAccessibleQuickItem::QAccessibleQuickItem;

            QVariant currentValue() const override { return item() ? item()->property("position") : QVariant(); }
            QVariant minimumValue() const override { return 0.0; }

            QVariant maximumValue() const override
            {
                return item() ? std::max(0.0, 1.0 - item()->property("size").toDouble()) : 0.0;
            }

            QVariant minimumStepSize() const override { return item() ? item()->property("stepSize") : QVariant(); }
        };

        // Qt's interface of a window gives its title as every text: a screen reader would read the
        // title twice, as the name and again as the description.
        class LibraryWindowAccessible final : public QAccessibleQuickWindow
        {
        public:
            using QAccessibleQuickWindow::QAccessibleQuickWindow;

            QString text(QAccessible::Text text) const override
            {
                return text == QAccessible::Description ? QString() : QAccessibleQuickWindow::text(text);
            }
        };

        QAccessibleInterface* libraryItemFactory(const QString& /*className*/, QObject* object)
        {
            if (auto* window = qobject_cast<QQuickWindow*>(object))
                return new LibraryWindowAccessible(window);
            auto* item = qobject_cast<QQuickItem*>(object);
            if (!item || !QQuickItemPrivate::get(item)->isAccessible)
                return nullptr;
            if (item->inherits("QQuickScrollBar"))
                return new ScrollBarAccessible(item);
            if (item->property("isEnabled").metaType().id() != QMetaType::Bool)
                return nullptr;
            return new LibraryItemAccessible(item);
        }
    }

    void installLibraryAccessibility()
    {
        // Consulted before Qt Quick's own factory, which the window's construction has installed.
        QAccessible::installFactory(libraryItemFactory);
    }
}
