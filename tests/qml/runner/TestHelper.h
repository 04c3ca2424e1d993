#pragma once

#include <QObject>
#include <QString>

// What QML tests need beyond TestCase. TestCase.ignoreWarning does not match console.error
// output (a critical message), so expected errors are announced here.
class TestHelper : public QObject
{
    Q_OBJECT

public:
    // The next critical message must be exactly `text`, else the test fails.
    Q_INVOKABLE void expectError(const QString& text);
    // The next critical message must match the regular expression `pattern`.
    Q_INVOKABLE void expectErrorMatching(const QString& pattern);
};
