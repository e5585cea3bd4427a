#include <QGuiApplication>

#include <gtest/gtest.h>

// Fonts and the painter on images need a GUI application; ctest chooses the offscreen platform.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
