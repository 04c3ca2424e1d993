#include <LibraryAccessibility.h>
#include <MaskedTextAccessibility.h>

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <memory>

// The library's accessible interfaces of real Qt Quick items, asked as a screen reader asks them.
class LibraryAccessibilityTest : public QObject
{
    Q_OBJECT

private:
    MaskedTextAccessibility m_maskedText;

private slots:
    void initTestCase() { Orvane::installLibraryAccessibility(); }

    void askedWhileItsItemGoes_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<int>("role");

        QTest::newRow("a library item that is not enabled")
            << QByteArray("import QtQuick\nItem { property bool isEnabled: false }") << int(QAccessible::Button);
        QTest::newRow("a masked text field")
            << QByteArray("import QtQuick\nTextInput { echoMode: TextInput.Password; text: \"secret\" }")
            << int(QAccessible::EditableText);
    }

    // The interface outlives its item for a moment: asked while the item goes, it answers that
    // it is gone instead of reading a freed item.
    void askedWhileItsItemGoes()
    {
        QFETCH(QByteArray, document);
        QFETCH(int, role);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(document, QUrl());
        std::unique_ptr<QObject> made(component.create());
        auto* item = qobject_cast<QQuickItem*>(made.get());
        QVERIFY2(item, qPrintable(component.errorString()));

        QAccessibleInterface* accessible = nullptr;
        QAccessibleTextInterface* text = nullptr;
        bool asked = false;
        QAccessible::State stateWhileGoing;
        QString textWhileGoing;
        connect(item, &QObject::destroyed, this, [&] {
            asked = true;
            stateWhileGoing = accessible->state();
            if (!text)
                return;
            int start = -1;
            int end = -1;
            textWhileGoing = accessible->text(QAccessible::Value) + text->text(0, 3)
                + QString::number(text->characterCount())
                + text->textAtOffset(1, QAccessible::CharBoundary, &start, &end);
        });
        // Made accessible only now, so that the accessibility cache, which lets the interface go
        // when its item is destroyed, hears of that after this connection.
        QVERIFY(QQmlProperty(item, "Accessible.role", engine.contextForObject(item)).write(role));
        accessible = QAccessible::queryAccessibleInterface(item);
        QVERIFY(accessible);
        // Only the masked field is read as text.
        text = accessible->textInterface();
        const QAccessible::State shown = accessible->state();
        QVERIFY(shown.disabled || (shown.passwordEdit && text));
        QVERIFY(!shown.invalid);

        made.reset();
        QVERIFY(asked);
        QVERIFY(stateWhileGoing.invalid);
        QVERIFY(!stateWhileGoing.disabled && !stateWhileGoing.passwordEdit);
        QCOMPARE(textWhileGoing, text ? QStringLiteral("0") : QString());
    }

    // A scroll bar reads where the view stands within the part of the content out of view, where
    // Qt's interface read 0 of 0..0; a button reads as its name alone, not its label again.
    void readsWhatTheItemShows()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls.Basic\nItem {\n"
            "  property alias bar: bar\n  property alias button: button\n"
            "  ScrollBar { id: bar; size: 0.25; position: 0.5; Accessible.role: Accessible.ScrollBar }\n"
            "  Item { id: button; property bool isEnabled: true\n"
            "    Accessible.role: Accessible.Button; Accessible.name: \"Open\"\n"
            "    Text { text: \"Open\"; Accessible.role: Accessible.StaticText; Accessible.name: text } } }",
            QUrl());
        std::unique_ptr<QObject> made(component.create());
        QVERIFY2(made, qPrintable(component.errorString()));

        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(made->property("bar").value<QObject*>());
        QVERIFY(bar && bar->valueInterface());
        QCOMPARE(bar->valueInterface()->currentValue().toDouble(), 0.5);
        QCOMPARE(bar->valueInterface()->minimumValue().toDouble(), 0.0);
        QCOMPARE(bar->valueInterface()->maximumValue().toDouble(), 0.75);

        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(made->property("button").value<QObject*>());
        QVERIFY(button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Open"));
        QCOMPARE(button->childCount(), 0);
        QCOMPARE(button->child(0), nullptr);
    }
};

QTEST_MAIN(LibraryAccessibilityTest)
#include "tst_libraryaccessibility.moc"
