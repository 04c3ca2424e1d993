#pragma once

#include <QObject>
#include <QtQml/qqml.h>

// What assistive technology reads of a text field that masks its text, as a password field does:
// the masked text on screen and the password state, under the field's own accessible name. Qt
// 6.4 hands assistive technology the field's raw text, and its own password flag blanks the
// accessible name. Placed in a field's document, the first instance makes every accessible text
// field created from then on speak this way; a field that shows its text is read as before.
// Threads: GUI thread.
class MaskedTextAccessibility : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MaskedTextAccessibility(QObject* parent = nullptr);
};
