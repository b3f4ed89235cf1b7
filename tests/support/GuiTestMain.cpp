// Runs the tests inside a QApplication. Widget tests draw offscreen unless the
// environment chooses another platform (tests that need X start their own Xvfb).
#include <QApplication>

#include <gtest/gtest.h>

#include "SanitizerSuppressions.h"

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
