// Entry point of every QML test executable; the build names the test and its folder.
#include "QmlTestSetup.h"

#include <QtQuickTest>

int main(int argc, char** argv)
{
    QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, ZELVAR_QML_TEST_NAME, QUICK_TEST_SOURCE_DIR,
                                      &setup);
}
