#pragma once

// Fails the running QML test on every warning or error that it does not announce with
// TestCase.ignoreWarning or testHelper.expectError: without it a TypeError in a binding of the
// library passes silently. Qt 6.4's TestCase has no failOnWarning, and QTest::failOnWarning
// leaves errors (console.error) alone.
namespace UnexpectedMessages
{
    // Starts Qt Test's log and installs the check above Qt Test's own message handler; call it
    // before the first test document loads (QmlTestSetup::qmlEngineAvailable). Later calls do
    // nothing.
    void failTestsOnThem();
}
