// Runs the tests inside a QCoreApplication, so that translators, timers and
// queued events work as they do in the program.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "SanitizerSuppressions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
