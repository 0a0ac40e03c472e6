// Test main of the routines alone: a GUI application without widgets (the
// printouts measure text on fonts, which need the GUI part of Qt), on the
// offscreen platform, with the program's font substitutions in place.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "platform/Fonts.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    installFontSubstitutions();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
