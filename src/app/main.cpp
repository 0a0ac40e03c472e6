/*
 * Sets up font substitution before the application object exists, hooks the beep to Qt's, installs
 * the race, list and scoring windows, then runs the main window's event loop.
 */
#include <QApplication>

#include "core/Form1.h"
#include "lists/ListWindows.h"
#include "platform/Beep.h"
#include "platform/Fonts.h"
#include "race/RaceWindows.h"
#include "scoring/ScoringWindows.h"

int main(int argc, char **argv)
{
    installFontSubstitutions();
    QApplication app(argc, argv);
    setBeepSound(&QApplication::beep);
    InstallRaceWindows();
    InstallListWindows();
    InstallScoringWindows();
    form<Form1>().Show();
    return app.exec();
}
