// Test entry for GUI tests: one QApplication on the offscreen platform for the whole run.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // ctest sets this too; the fallback keeps a bare run of the binary from aborting.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Talvoren");
    QApplication::setApplicationName("Kov editor");
    return RUN_ALL_TESTS();
}
