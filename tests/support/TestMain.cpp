#include "platform/MessageBox.h"
#include "platform/SystemFonts.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests never need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    velkari::MessageBox::setScripted(true);
    // Windows are measured with the fonts the program draws them in.
    velkari::mapSystemFonts();
    return RUN_ALL_TESTS();
}
