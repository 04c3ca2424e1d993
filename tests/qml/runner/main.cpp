// Entry point of every QML test executable, compiled once for all of them: an executable takes
// its own file name as the test name and reads the folder of test files that its build folder
// holds for it beside the executable ("<name>_files").
#include "QmlTestSetup.h"

#include <QtQuickTest>

#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    const std::filesystem::path executable = std::filesystem::absolute(argv[0]);
    const std::string name = executable.filename().string();
    const std::string testFiles = (executable.parent_path() / (name + "_files")).string();
    QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, name.c_str(), testFiles.c_str(), &setup);
}
