#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqml.h>

// The keys of Qt 6.4's non-native open dialog, seen before its own parts get them. That dialog
// gives its file list the keyboard focus with its first item current: Enter there opens that item,
// a file or folder the user never chose, and typed text goes nowhere; only Ctrl+L, which nothing
// mentions, shows a path field. Here text typed in the list goes to that path field, Enter there
// is told as the typed text, and Enter in the list opens an item only once the user has moved to
// one (with the arrow keys or the pointer) in the folder shown.
//
// The dialog is drawn inside the window on Linux: the object filters the window's events while it
// is given the open dialog's file list. Threads: GUI thread.
class OpenDialogKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The open dialog's file list and path field while it is shown; null otherwise.
    Q_PROPERTY(QQuickItem* fileList READ fileList WRITE setFileList NOTIFY fileListChanged FINAL)
    Q_PROPERTY(QQuickItem* pathField READ pathField WRITE setPathField NOTIFY pathFieldChanged FINAL)

public:
    using QObject::QObject;

    QQuickItem* fileList() const { return m_fileList; }
    void setFileList(QQuickItem* fileList);
    QQuickItem* pathField() const { return m_pathField; }
    void setPathField(QQuickItem* pathField);

    // The list shows another folder: none of its items is chosen yet.
    Q_INVOKABLE void startOver() { m_movedToItem = false; }

    // The local file that a path typed in `folder` names (Vestiq::typedFile, which the save
    // dialogs' names follow too).
    Q_INVOKABLE static QUrl typedFile(const QString& text, const QUrl& folder);

signals:
    void fileListChanged();
    void pathFieldChanged();
    // Text was typed in the file list, where it would have gone nowhere.
    void typed(QString text);
    // Enter was pressed in the path field, which holds `text`.
    void pathEntered(QString text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(QKeyEvent* event);
    bool inFileList(const QQuickItem* item) const;

    QPointer<QQuickItem> m_fileList;
    QPointer<QQuickItem> m_pathField;
    // The window whose events are filtered: the file list's, while there is one.
    QPointer<QQuickWindow> m_window;
    // The user has moved to an item of the folder shown, which Enter then opens.
    bool m_movedToItem = false;
};
