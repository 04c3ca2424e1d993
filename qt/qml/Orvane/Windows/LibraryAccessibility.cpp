#include "LibraryAccessibility.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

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
        };

        QAccessibleInterface* libraryItemFactory(const QString& /*className*/, QObject* object)
        {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (!item || !QQuickItemPrivate::get(item)->isAccessible)
                return nullptr;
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
