#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <cstdlib>

// Every test executable runs with a Qt application on the offscreen
// platform, so event loops, timers, fonts and painting work headless.
int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Tests find fixtures and reference images through this variable.
    setenv("BREVANE_SOURCE_DIR", BREVANE_SOURCE_DIR, 0);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
