// The classes a race is ranked and listed by, through the windows as a race
// office goes: a second race created with "+" after a first one that merged
// two classes gets a class order of its own; an athlete without a birth date
// (in no class) is started, ranked and printed as a group of its own, never
// in class 1's first cell, whose code he is left with.
#include <QLineEdit>
#include <gmock/gmock.h>
#include <algorithm>
#include <map>

#include "PageCheck.h"
#include "WalkTest.h"
#include "core/Form1.h"
#include "core/Form17.h"
#include "core/Form4.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "lists/Form8.h"
#include "lists/ListWindows.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "platform/Strings.h"
#include "race/Form13.h"
#include "race/Form14.h"
#include "race/Form15.h"
#include "race/Form5.h"
#include "race/Form6.h"
#include "race/Form7.h"
#include "race/RaceWindows.h"

namespace {

// On 9 December 2026 (season 2027) the standard table holds 2017 in "Kinder
// U10" (class 5), 2016 in "Kinder U11" (6), 2021 to 2027 in "Bambini 1" (1)
// and reaches back to 1912 only ("AK 6"): a birth date not given (1.1.1900)
// is in no class.
constexpr int U10Cell = 32, U11Cell = 40;

class ClassGroupsWalkTest : public WalkTest {
protected:
    ClassGroupsWalkTest() : WalkTest({InstallRaceWindows, InstallListWindows}) {}

    void TearDown() override
    {
        WalkTest::TearDown();
        resetPrinter();
    }

    static void enterAll(Form4 &races, const QStringList &names)
    {
        clickWithMouse(races.Command4);   // "Teilnehmerliste erstellen"
        Form5 &f = form<Form5>();
        ASSERT_TRUE(showAndActivate(f));
        for (const QString &name : names)
            ASSERT_NO_FATAL_FAILURE(addFromOverview(f, name));
        clickWithMouse(f.Command1);   // "fertig"
        ASSERT_NO_FATAL_FAILURE(backInRaceWindow(races));
    }

    // The draw gives the entries 1, 2, 3, ... in slot order.
    static void drawStartNumbers(Form4 &races, int entries)
    {
        clickWithMouse(races.Command5);   // "Startnummern"
        Form6 &f = form<Form6>();
        ASSERT_TRUE(showAndActivate(f));
        clickWithMouse(f.Command2);   // "automatische Nummernvergabe"
        std::vector<double> values;
        for (int i = 0; i < entries; ++i)
            values.push_back(0.1 * (i + 1));
        rnd::queueValues(values);
        clickWithMouse(f.Command3);   // "LOS !"
        clickWithMouse(f.Command1);   // "fertig"
        ASSERT_NO_FATAL_FAILURE(backInRaceWindow(races));
    }

    // Walks the time-entry list from the top with the down key and types
    // each athlete's time of the run into the box the cursor lands in; a
    // class heading takes none.
    static void keyInRun(Form7 &f, int run, const std::map<QString, QString> &times)
    {
        TextBox &box = run == 1 ? f.Text1 : f.Text6;
        f.List2.SetFocus();
        for (int line = 0; line < f.List2.ListCount(); ++line) {
            QTest::keyClick(f.List2.widget(), Qt::Key_Down);
            if (!box.hasFocus())
                continue;
            const auto it = times.find(f.Label2.Caption());
            ASSERT_NE(it, times.end()) << f.Label2.Caption().toStdString();
            QTest::keyClicks(QApplication::focusWidget(), it->second);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(f.List2.hasFocus());
        }
    }

    static Form7 &openTimeEntry(Form4 &races)
    {
        clickWithMouse(races.Command6);   // "Zeitnehmung und Punktevergabe"
        EXPECT_TRUE(isLoaded<Form7>());
        Form7 &f = form<Form7>();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }

    static Form8 &openPrintWindow(Form4 &races)
    {
        clickWithMouse(races.Command8);   // "Listen und Urkunden - Einzelwertung"
        EXPECT_TRUE(isLoaded<Form8>());
        Form8 &f = form<Form8>();
        EXPECT_TRUE(showAndActivate(f));
        return f;
    }

    // The printed rows of page 1 below the column heads.
    static QStringList printRows(CommandButton &button)
    {
        RecordingPrinter &rec = useRecordingPrinter();
        clickWithMouse(button);
        EXPECT_EQ(rec.jobCount(), 1);
        EXPECT_THAT(PageFaults(rec), ::testing::IsEmpty());
        return PrintedRows(rec, 1, 38);
    }

    // A line of the time-entry list: start number, two blanks, name, 11
    // blanks, slot.
    static QString entryLine(int startNo, const char *name, int slot)
    {
        return QStringLiteral("%1  %2           %3")
            .arg(startNo, 4, 10, QLatin1Char('0'))
            .arg(QString::fromUtf8(name))
            .arg(slot);
    }

    static QString separator(const char *designation)
    {
        return QStringLiteral("----- ") + QString::fromUtf8(designation)
            + QStringLiteral(" -----------------------------------");
    }
};

TEST_F(ClassGroupsWalkTest, NewRaceAfterAMerge_RanksAndListsItsOwnClasses)
{
    Form1 &main = startProgram();
    ASSERT_NO_FATAL_FAILURE(createClubsAndAthletes(main, {{"HUBER Anna", true, "01.01.2017", 1},
                                                          {"MAIER Lisa", true, "15.03.2017", 2},
                                                          {"BERGER Eva", true, "20.05.2016", 1},
                                                          {"MOSER Ida", true, "01.02.2016", 2}}));
    Form4 &races = openRaceWindow(main);
    ASSERT_NO_FATAL_FAILURE(nameRace(races));

    // Race 1 merges "Kinder U11" into "Kinder U10": both get number 5.
    clickWithMouse(races.Command15);   // "Klassen-Start-Reihenfolge"
    {
        Form15 &f = form<Form15>();
        ASSERT_TRUE(showAndActivate(f));
        ASSERT_EQ(f.Label3(U10Cell).Caption(), QStringLiteral("5"));
        clickWithMouse(f.Label3(U11Cell));
        ASSERT_EQ(f.Text2.Text(), QStringLiteral("6"));
        typeInto(f.Text2, QStringLiteral("5"));
        clickWithMouse(f.Command2);   // "eintragen"
        EXPECT_EQ(f.Label3(U11Cell).Caption(), QStringLiteral("5"));
        clickWithMouse(f.Command1);   // "fertig"
    }
    ASSERT_NO_FATAL_FAILURE(backInRaceWindow(races));
    ASSERT_EQ(fileLines(QStringLiteral("K 1.lst")).value(6 * 11 - 8), QStringLiteral(" 5 "));

    // Race 2 made with "+", named, entered, drawn and timed without ever
    // opening its class order.
    clickWithMouse(races.Command3);   // "+"
    ASSERT_EQ(races.Text1.Text(), QStringLiteral("2"));
    typeInto(races.Text2, QStringLiteral("Zweites Rennen"));
    clickWithMouse(races.Command7);   // "eintragen"
    ASSERT_EQ(lines(races.List1),
              (QStringList{" 2    Zweites Rennen", " 1    Vereinsmeisterschaft"}));
    ASSERT_NO_FATAL_FAILURE(enterAll(races, {"HUBER Anna", "MAIER Lisa", "BERGER Eva", "MOSER Ida"}));
    ASSERT_NO_FATAL_FAILURE(drawStartNumbers(races, 4));
    {
        Form7 &f = openTimeEntry(races);
        ASSERT_EQ(f.Label1.Caption(), QStringLiteral("Zweites Rennen"));
        ASSERT_NO_FATAL_FAILURE(keyInRun(f, 1,
                                         {{"HUBER Anna", "50"},
                                          {"MAIER Lisa", "48"},
                                          {"BERGER Eva", "47"},
                                          {"MOSER Ida", "49"}}));
        clickWithMouse(f.Option3);   // "Klasse / Startnummer"
        EXPECT_EQ(lines(f.List2), (QStringList{separator("Kinder U10"),
                                               entryLine(1, "HUBER Anna", 1),
                                               entryLine(2, "MAIER Lisa", 2),
                                               separator("Kinder U11"),
                                               entryLine(3, "BERGER Eva", 3),
                                               entryLine(4, "MOSER Ida", 4)}));
        clickWithMouse(f.Command3);   // "exit"
    }
    ASSERT_NO_FATAL_FAILURE(backInRaceWindow(races));
    // Its own order, class by class, with the designations it was given.
    const QStringList k = fileLines(QStringLiteral("K 2.lst"));
    ASSERT_EQ(k.size(), 380);
    EXPECT_EQ(k[4 * 11 + 3], QStringLiteral(" 5 "));
    EXPECT_EQ(k[5 * 11 + 3], QStringLiteral(" 6 "));
    EXPECT_EQ(k[220 + U10Cell], QStringLiteral("Kinder U10"));
    EXPECT_EQ(k[220 + U11Cell], QStringLiteral("Kinder U11"));

    Form8 &print = openPrintWindow(races);
    EXPECT_EQ(printRows(print.Command3),   // "Ergebnisliste drucken"
              (QStringList{"Kinder U10",
                           "1. | 2 | MAIER Lisa | WSV Tal | 2017 | 48,00",
                           "2. | 1 | HUBER Anna | SC Alpenrose | 2017 | 50,00",
                           "Kinder U11",
                           "1. | 3 | BERGER Eva | SC Alpenrose | 2016 | 47,00",
                           "2. | 4 | MOSER Ida | WSV Tal | 2016 | 49,00"}));
}

TEST_F(ClassGroupsWalkTest, AthleteWithoutBirthDate_IsAGroupOfItsOwnEverywhere)
{
    Form1 &main = startProgram();
    ASSERT_NO_FATAL_FAILURE(createClubsAndAthletes(main, {{"KLEIN Mia", true, "01.01.2022", 1},
                                                          {"KLEIN Lea", true, "01.01.2023", 2},
                                                          {"ALT Otto", false, "", 1}}));
    ASSERT_EQ(Rec.AthleteBirthDate, NoBirthDate);
    Form4 &races = openRaceWindow(main);
    ASSERT_NO_FATAL_FAILURE(nameRace(races));
    ASSERT_NO_FATAL_FAILURE(enterAll(races, {"KLEIN Mia", "KLEIN Lea", "ALT Otto"}));
    clickWithMouse(races.Command14);   // "Auswertungskriterien"
    {
        Form14 &f = form<Form14>();
        ASSERT_TRUE(showAndActivate(f));
        clickWithMouse(f.Check3);   // "m/w"
        clickWithMouse(f.Check7);   // "zwei Durchgänge"
        clickWithMouse(f.Command1);
    }
    ASSERT_NO_FATAL_FAILURE(backInRaceWindow(races));
    ASSERT_NO_FATAL_FAILURE(drawStartNumbers(races, 3));

    // The fastest of the day: ranked first he would be, in the girls' class.
    {
        Form7 &f = openTimeEntry(races);
        ASSERT_NO_FATAL_FAILURE(
            keyInRun(f, 1, {{"KLEIN Mia", "40"}, {"KLEIN Lea", "42"}, {"ALT Otto", "30"}}));
        clickWithMouse(f.Option5);   // "2. Durchgang"
        EXPECT_EQ(lines(f.List2), (QStringList{separator("Bambini 1 weiblich"),
                                               entryLine(2, "KLEIN Lea", 2),
                                               entryLine(1, "KLEIN Mia", 1),
                                               separator("ohne Klasse"),
                                               entryLine(3, "ALT Otto", 3)}));
        ASSERT_NO_FATAL_FAILURE(
            keyInRun(f, 2, {{"KLEIN Mia", "41"}, {"KLEIN Lea", "40"}, {"ALT Otto", "31"}}));
        clickWithMouse(f.Option3);   // "Klasse / Startnummer"
        EXPECT_EQ(lines(f.List2), (QStringList{separator("Bambini 1 weiblich"),
                                               entryLine(1, "KLEIN Mia", 1),
                                               entryLine(2, "KLEIN Lea", 2),
                                               separator("ohne Klasse"),
                                               entryLine(3, "ALT Otto", 3)}));
        // The chosen entry names no class either.
        clickLine(f.List2, 4);
        EXPECT_EQ(f.Label2.Caption(), QStringLiteral("ALT Otto"));
        EXPECT_EQ(f.Label16.Caption(), QStringLiteral("ohne Klasse"));

        clickWithMouse(f.Check1);   // "vorläufiges Ergebnis"
        ASSERT_TRUE(isLoaded<Form13>());
        const QString header = QStringLiteral(
            "Rang--Name------------------Startnr.-Klasse----------Zeit1----Zeit2----Summe----Diff.");
        EXPECT_EQ(
            lines(form<Form13>().List2),
            (QStringList{
                "", header,
                "   1. KLEIN Mia                    1 Bambini 1 we    40,00    41,00    81,00     0,00",
                "   2. KLEIN Lea                    2 Bambini 1 we    42,00    40,00    82,00     1,00",
                "", header,
                "   1. ALT Otto                     3 ohne Klasse     30,00    31,00    61,00     0,00"}));
        ASSERT_TRUE(activateByUser(f));
        clickWithMouse(f.Command3);   // "exit"
    }
    ASSERT_NO_FATAL_FAILURE(backInRaceWindow(races));
    // The reminder still names him.
    ASSERT_TRUE(isLoaded<Form17>());
    EXPECT_EQ(lines(form<Form17>().List1), QStringList{"3   ALT Otto Geburtsdatum ?"});

    Form8 &print = openPrintWindow(races);
    // The finishers offered for certificates.
    const QStringList finishers = lines(print.List2);
    EXPECT_TRUE(std::any_of(finishers.cbegin(), finishers.cend(),
                            [](const QString &l) {
                                return l.contains(QStringLiteral("ALT Otto"))
                                    && l.contains(QStringLiteral("ohne Klasse"));
                            }))
        << finishers.join(u'\n').toStdString();
    EXPECT_EQ(printRows(print.Command3),   // "Ergebnisliste drucken"
              (QStringList{"Bambini 1 weiblich",
                           "1. | 1 | KLEIN Mia | SC Alpenrose | 2022 | 40,00 | 41,00 | 1:21,00",
                           "2. | 2 | KLEIN Lea | WSV Tal | 2023 | 42,00 | 40,00 | 1:22,00",
                           "ohne Klasse",
                           "1. | 3 | ALT Otto | SC Alpenrose | 1900 | 30,00 | 31,00 | 1:01,00"}));
    EXPECT_EQ(printRows(print.Command2),   // "Teilnehmerliste 2.Durchgang"
              (QStringList{"2 | KLEIN Lea | w | 2023 | Bambini 1 weiblich | ok",
                           "1 | KLEIN Mia | w | 2022 | Bambini 1 weiblich | ok",
                           "3 | ALT Otto | m | 1900 | ohne Klasse | ok"}));
    EXPECT_EQ(printRows(print.Command9),   // "alphabetische Liste mit Startnummern"
              (QStringList{"3 | ALT Otto | SC Alpenrose | ohne Klasse",
                           "2 | KLEIN Lea | WSV Tal | Bambini 1 weiblich",
                           "1 | KLEIN Mia | SC Alpenrose | Bambini 1 weiblich"}));
}

} // namespace
