/*
 * Filters the events of the window that holds the open dialog's file list. Setting the list moves
 * the filter to its window, and null takes it off. Mouse presses on items and movement keys set
 * one flag and pass through; that flag decides whether Enter reaches the list. Enter in the path
 * field and text typed in the list are consumed and leave as signals instead.
 */
#include "OpenDialogKeys.h"

#include <player/SavedFiles.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace
{
    bool isEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

    // The keys with which the list moves its current item.
    bool movesInList(const QKeyEvent* event)
    {
        switch (event->key())
        {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }

    // Text that a key types into a field: printable, and not part of a shortcut.
    bool typesText(const QKeyEvent* event)
    {
        const QString text = event->text();
        // Shift is not excluded, so capitals count as text. Backspace and Escape carry control
        // characters, which isPrint rejects; the empty test is needed because all_of is true for
        // no characters.
        return !text.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            && std::all_of(text.begin(), text.end(), [](QChar character) { return character.isPrint(); });
    }
}

void OpenDialogKeys::setFileList(QQuickItem* fileList)
{
    if (fileList == m_fileList)
        return;
    // Done before m_window changes, or the old window would keep sending its events here.
    if (m_window)
        m_window->removeEventFilter(this);
    m_fileList = fileList;
    m_movedToItem = false;
    m_window = fileList ? fileList->window() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
    emit fileListChanged();
}

void OpenDialogKeys::setPathField(QQuickItem* pathField)
{
    if (pathField == m_pathField)
        return;
    m_pathField = pathField;
    emit pathFieldChanged();
}

QUrl OpenDialogKeys::typedFile(const QString& text, const QUrl& folder) { return Vestiq::typedFile(text, folder); }

bool OpenDialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The list can be destroyed while the filter is still installed; the QPointer is null then.
    if (watched != m_window || !m_fileList)
        return false;
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
    {
        // A press on an item makes it the list's current one.
        const QPointF inList = m_fileList->mapFromScene(static_cast<QMouseEvent*>(event)->scenePosition());
        auto* content = m_fileList->property("contentItem").value<QQuickItem*>();
        if (content && m_fileList->contains(inList))
        {
            const QPointF inContent = m_fileList->mapToItem(content, inList);
            // Item positions are in the scrolled content's coordinates, hence the second mapping.
            // A press on blank space below the items finds no child and chooses nothing.
            if (content->childAt(inContent.x(), inContent.y()))
                m_movedToItem = true;
        }
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return filterKey(static_cast<QKeyEvent*>(event));
    default:
        return false;
    }
}

bool OpenDialogKeys::filterKey(QKeyEvent* event)
{
    const bool pressed = event->type() == QEvent::KeyPress;
    QQuickItem* focus = m_window->activeFocusItem();
    // Without the null test, no focus and no path field would compare equal.
    if (focus && focus == m_pathField)
    {
        // Qt's own handling reads a relative path from the process's current folder.
        if (!pressed || !isEnter(event))
            return false;
        emit pathEntered(m_pathField->property("text").toString());
        return true;
    }
    if (!inFileList(focus))
        return false;
    // Enter is withheld on press and release alike until the user has moved.
    if (pressed && movesInList(event))
        m_movedToItem = true;
    else if (isEnter(event))
        return !m_movedToItem;
    else if (pressed && typesText(event))
    {
        emit typed(event->text());
        return true;
    }
    return false;
}

bool OpenDialogKeys::inFileList(const QQuickItem* item) const
{
    return item && (item == m_fileList || m_fileList->isAncestorOf(item));
}
