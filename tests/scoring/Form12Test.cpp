// The club, team and group results window through its controls: who counts,
// the three kinds of score, the result and member lines, the state of
// "drucken" and the lists on opening.
#include <vector>

#include "PrivatePrintServer.h"
#include "TeamFixture.h"
#include "core/Form1.h"
#include "core/Form4.h"
#include "core/RaceFiles.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "platform/Strings.h"
#include "race/Form13.h"
#include "scoring/Form12.h"
#include "scoring/ScoringWindows.h"
#include "scoring/TeamScoring.h"

namespace {

enum Kind { Best, Average, Sum };

// Fixture whose helpers drive the results window the way a user does: tick a category, choose a
// kind and N, filter by sex, press the scoring button, then read the result lines, the member
// lines and the counted slots back out.
class Form12Test : public TeamRaceTest {
protected:
    // The printer is reset before the base teardown so that a recording printer chosen by one test
    // is not still selected in the next.
    void TearDown() override
    {
        resetPrinter();
        TeamRaceTest::TearDown();
    }

    // Ticks the category box, chooses the kind (and N), the sex filter, and
    // starts the scoring.
    Form12 &evaluate(CheckBox Form12::*category, Kind kind, int n = 2, int sexFilter = 0)
    {
        // The same window instance is returned on each call, so a test may keep `f` and call
        // evaluate again; the second scoring replaces the lines of the first.
        Form12 &f = form<Form12>();
        (f.*category).setValue(1);
        // Best ticks Option1, Average ticks Option2 and Sum ticks Option3; the option buttons of
        // the window untick one another.
        if (kind == Best)
            f.Option1.setValue(true);
        else if (kind == Average)
            f.Option2.setValue(true);
        else
            f.Option3.setValue(true);
        // The N list starts at " 2", so N maps to index N - 2: N = 2 gives 0, N = 5 gives 3 and N
        // = 10 gives 8, the last of the nine entries.
        f.Combo2.setListIndex(n - 2);
        // Index 0 is "gemischt" and keeps everyone; 1 keeps athletes of sex 1 and 2 keeps those of
        // sex 0, and sex 2 passes both filters.
        f.Combo3.setListIndex(sexFilter);
        // Command2 is the scoring button: it fills List2 and enables printing with Command3.
        f.Command2.click();
        return f;
    }

    // The scores of the result list, in list order, with the names.
    static QStringList scores(const Form12 &f)
    {
        // The score is the first ten characters of a line, right-aligned; the name starts at
        // character 11, and the last six characters, which carry the index, are cut off before
        // trimming, so "    121,00 Berg" followed by blanks and " 1" becomes "121,00 Berg".
        QStringList out;
        for (const QString &line : lines(f.List2))
            out << trimBlanks(leftChars(line, 10)) + u' '
                    + trimBlanks(line.mid(11, line.size() - 11 - 6));
        return out;
    }

    // The member names of result line `row`, in member-list order.
    QStringList members(Form12 &f, int row)
    {
        // Clearing the selection first means that choosing `row` is a change of selection even
        // when that row was already selected, which the repeated calls after a change of Combo1
        // rely on.
        f.List2.setListIndex(-1);
        f.List2.setListIndex(row);
        QStringList out;
        for (const QString &line : lines(f.List5)) {
            // Each member line carries its slot; the name is taken from the athlete record of that
            // slot and trimmed, so a stored "  MAIER Hans" comes back as "MAIER Hans".
            const int slot = SlotOfMemberLine(line);
            Rec.CurrentAthleteId = Race.SlotAthleteId[slot];
            ReadAthleteRecord();
            out << trimBlanks(Rec.AthleteName);
        }
        return out;
    }

    // Collects, in ascending slot order, the slots whose SlotCounted flag is 1, which is where the
    // sum scoring marks the members it added up.
    static std::vector<int> counted()
    {
        std::vector<int> marked;
        for (int s = 1; s <= MaxSlots; ++s)
            if (TeamScoring.SlotCounted[s] == 1)
                marked.push_back(s);
        return marked;
    }
};

TEST_F(Form12Test, Opening_FillsTheControlsAndTheListsOfTheRace)
{
    addClub(QStringLiteral("SC Berg"));
    addClub(QStringLiteral("WSV Tal"));
    Race.TeamNames[1] = QStringLiteral("Berg I");
    Race.TeamNames[2] = QStringLiteral("Berg II");   // no entries: not listed
    Race.TeamNames[12] = QStringLiteral("Tal");
    Race.GroupNames[3] = QStringLiteral("Eltern");
    add({.name = QStringLiteral("A"), .team = 1, .club = 2});
    add({.name = QStringLiteral("B"), .team = 1, .club = 1});
    add({.name = QStringLiteral("C"), .team = 12, .club = 2});

    // Opening the window alone fills the controls and the lists; nothing has been scored yet.
    Form12 &f = form<Form12>();
    EXPECT_EQ(f.Caption(), QStringLiteral("Mannschafts-, Vereins- und Gruppen - Ergebnisse"));
    EXPECT_EQ(f.Label1.Caption(), QStringLiteral("Vereinsmeisterschaft"));
    // The club category starts ticked and the team and group boxes unticked, with best time as the
    // kind.
    EXPECT_EQ(f.Check1.Value(), 1);
    EXPECT_EQ(f.Check2.Value() + f.Check3.Value(), 0);
    EXPECT_TRUE(f.Check2.Enabled());
    EXPECT_TRUE(f.Option1.Value());
    // The N list stays disabled until the sum kind is chosen, and printing stays disabled until a
    // scoring has been made.
    EXPECT_FALSE(f.Combo2.Enabled());
    EXPECT_FALSE(f.Command3.Enabled());
    EXPECT_EQ(f.Combo3.Text(), QStringLiteral("gemischt"));
    EXPECT_EQ(f.Combo3.ListCount(), 3);
    EXPECT_EQ(f.Combo1.Text(), QStringLiteral("nach Zeit"));
    EXPECT_EQ(f.Combo1.List(2), QStringLiteral("nach Klassen"));
    ASSERT_EQ(f.Combo2.ListCount(), 9);
    EXPECT_EQ(f.Combo2.List(0), QStringLiteral(" 2"));
    EXPECT_EQ(f.Combo2.List(8), QStringLiteral(" 10"));
    EXPECT_EQ(f.List2.FontName(), QStringLiteral("Monospac821 BT"));

    // Clubs in the order met in the slots, short names as stored.
    EXPECT_EQ(lines(f.List1),
              (QStringList{fitLeft(u"WSV Tal", 40), fitLeft(u"SC Berg", 40)}));
    // RaceClubList maps a club index, numbered in the order the clubs are met in the slots, to the
    // club record: slot 1 has club 2 and gets index 1, and slot 2 has club 1 and gets index 2.
    EXPECT_EQ(TeamScoring.RaceClubList[1], 2);
    EXPECT_EQ(TeamScoring.RaceClubList[2], 1);
    EXPECT_EQ(TeamScoring.SlotClubIndex[1], 1);
    EXPECT_EQ(TeamScoring.SlotClubIndex[2], 2);
    EXPECT_EQ(lines(f.List3),
              (QStringList{QStringLiteral("  2 Berg I") + blanks(12) + QStringLiteral(" 1"),
                           QStringLiteral("  1 Tal") + blanks(12) + QStringLiteral(" 12")}));
    // Eltern is listed although no entry has group 3, unlike a team without entries.
    EXPECT_EQ(lines(f.List4), QStringList{QStringLiteral("Eltern")});
    // The ranking window is not left behind.
    EXPECT_FALSE(isLoaded<Form13>());

    // Activating the window names the current printer.
    useRecordingPrinter();
    // With the recording printer selected, activating the window puts that printer's name into
    // Label3.
    ASSERT_TRUE(showAndActivate(f));
    EXPECT_EQ(f.Label3.Caption(), QStringLiteral("Aufzeichnung"));
}

TEST_F(Form12Test, Label3_ShowsTheDefaultPrinterAtOnceAndFollowsTheServersAnswer)
{
    // Opened before the print server has answered: the PDF printer for
    // now, then the server's default when its answer comes.
    PrivateServer server;
    // An empty reason means the private server started; any other text is the reason the test is
    // skipped.
    const QString why = server.start();
    if (!why.isEmpty())
        GTEST_SKIP() << "no print server of the test's own: " << why.toStdString();
    ASSERT_TRUE(server.addQueue(QStringLiteral("Halle")));
    // lpadmin -d makes Halle the default destination of that server.
    ASSERT_TRUE(server.admin(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("Halle")}));
    resetPrinter();
    Form12 &f = form<Form12>();
    ASSERT_TRUE(showAndActivate(f));
    // Waits for at most 15000 ms until the printer names are no longer pending, then expects the
    // caption to have taken up the server's default.
    EXPECT_TRUE(waitUntil([] { return !printerNamesPending(); }, 15000));
    EXPECT_EQ(f.Label3.Caption(), QStringLiteral("Halle"));
}

TEST_F(Form12Test, ClubOfAnEntry_FollowsItsSelectorAndTheClubFile)
{
    addClub(QStringLiteral("SC Berg"));
    addClub(QStringLiteral("WSV Tal"));
    addClub(QStringLiteral("SV Schnee"));
    // The selector picks one of the entry's three club numbers: 1 to 3 pick the first to the
    // third, 0 and 4 give no club, as do a picked club number missing from the club file (4, with
    // three clubs) and -1.
    const struct {
        int selector;
        std::array<int, 3> clubs;
        int club;   // expected SlotClubNo
    } cases[] = {
        {1, {2, 3, 1}, 2}, {2, {2, 3, 1}, 3}, {3, {2, 3, 1}, 1},
        {0, {2, 3, 1}, 0}, {4, {2, 3, 1}, 0}, {1, {4, 0, 0}, 0}, {2, {1, -1, 0}, 0},
    };
    // Entries are added in the order of the cases, so case i lands in slot i + 1.
    for (const auto &c : cases)
        add({.name = QStringLiteral("X"), .selector = c.selector, .clubs = c.clubs});
    // Opening the window computes SlotClubNo; no scoring is needed.
    form<Form12>();
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(TeamScoring.SlotClubNo[i + 1], cases[i].club) << "slot " << i + 1;
}

TEST_F(Form12Test, TimeSum_SumsTheBestNAndCountsTheMissingOnes)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[1] = QStringLiteral("Berg");
    Race.TeamNames[2] = QStringLiteral("Leer");   // named, no finisher
    Race.TeamNames[3] = QStringLiteral("Tal");
    const int a = add({.name = QStringLiteral("A"), .t1 = 62, .team = 1});
    const int b = add({.name = QStringLiteral("B"), .t1 = 60, .team = 1});
    const int c = add({.name = QStringLiteral("C"), .t1 = 61, .team = 1});
    add({.name = QStringLiteral("D"), .t1 = 70, .team = 2, .status1 = 1});
    const int e = add({.name = QStringLiteral("E"), .t1 = 50.004, .team = 3});

    // With N = 2, Berg sums its two best times, 60 + 61 = 121; Tal has one finisher, 50, plus one
    // missing member at 100000, giving 100050; Leer has no finisher (D has status 1) and gets 2 ×
    // 100000.
    Form12 &f = evaluate(&Form12::Check2, Sum, 2);
    EXPECT_EQ(f.Check1.Value(), 0);
    EXPECT_TRUE(f.Combo2.Enabled());
    EXPECT_TRUE(f.Command3.Enabled());
    EXPECT_EQ(scores(f), (QStringList{QStringLiteral("121,00 Berg"),
                                      QStringLiteral("100050,00 Tal"),
                                      QStringLiteral("200000,00 Leer")}));
    // Only the members added up are marked: B and C for Berg and E for Tal, but not A, Berg's
    // third time.
    EXPECT_EQ(counted(), (std::vector<int>{b, c, e}));
    EXPECT_EQ(f.List2.List(0), QStringLiteral("    121,00 Berg") + blanks(5) + QStringLiteral(" 1"));
    // The sum is of the times as shown, to the hundredth.
    EXPECT_DOUBLE_EQ(TeamScoring.TeamTimeSum[3], 50);
    // The sort lines of the last team scored stay until a line is clicked.
    EXPECT_EQ(lines(f.List5),
              QStringList{QStringLiteral("     50,00") + blanks(10) + QString::number(e)});

    // With N = 5, Berg has 60 + 61 + 62 = 183 plus two missing members, giving 200183; Tal has 50
    // plus four missing, giving 400050; Leer has five missing, giving 500000.
    evaluate(&Form12::Check2, Sum, 5);
    EXPECT_EQ(scores(f), (QStringList{QStringLiteral("200183,00 Berg"),
                                      QStringLiteral("400050,00 Tal"),
                                      QStringLiteral("500000,00 Leer")}));
    EXPECT_EQ(counted(), (std::vector<int>{a, b, c, e}));

    // Back to N = 2: only the two best again; best time and average mark nobody.
    evaluate(&Form12::Check2, Sum, 2);
    EXPECT_EQ(counted(), (std::vector<int>{b, c, e}));
    // Best time marks no slot, and a team without a finisher gets no line: Leer drops out and Berg
    // shows its best time, 60.
    evaluate(&Form12::Check2, Best);
    EXPECT_TRUE(counted().empty());
    // Without a finisher a team is not listed in best-time and average scoring.
    EXPECT_EQ(scores(f), (QStringList{QStringLiteral("50,00 Tal"), QStringLiteral("60,00 Berg")}));
    // The average takes all finishers, (60 + 61 + 62) / 3 = 61, and not only the best N, which
    // would give 60,50.
    evaluate(&Form12::Check2, Average);
    EXPECT_TRUE(counted().empty());
    EXPECT_EQ(scores(f), (QStringList{QStringLiteral("50,00 Tal"), QStringLiteral("61,00 Berg")}));
}

TEST_F(Form12Test, WhoCounts_OnlyFinishersWithBothRunsOk)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[1] = QStringLiteral("Berg");
    // With two runs, an athlete counts only when both runs have a time and neither run has a
    // status; the score is the sum of the two runs.
    Rec.TwoRuns = 1;
    add({.name = QStringLiteral("OK"), .t1 = 60, .t2 = 61, .team = 1});
    const struct {
        const char *name;
        double t1, t2;
        int status1, status2;
    } out[] = {
        {"NAS1", 50, 50, 1, 0}, {"NIZ1", 50, 50, 2, 0}, {"DIS1", 50, 50, 3, 0},
        {"NAS2", 50, 50, 0, 1}, {"NIZ2", 50, 50, 0, 2}, {"DIS2", 50, 50, 0, 3},
        {"OHNEZEIT", 0, 0, 0, 0}, {"OHNEZWEI", 40, 0, 0, 0},
    };
    for (const auto &o : out)
        add({.name = QString::fromUtf8(o.name), .t1 = o.t1, .t2 = o.t2, .team = 1,
             .status1 = o.status1, .status2 = o.status2});

    // For each kind only OK counts: its two runs give 60 + 61 = 121, and the sum with N = 3 adds
    // two missing members, giving 200121.
    for (Kind kind : {Best, Average, Sum}) {
        Form12 &f = evaluate(&Form12::Check2, kind, 3);
        ASSERT_EQ(f.List2.ListCount(), 1);
        const QString expected = kind == Sum ? QStringLiteral("200121,00 Berg")
                                             : QStringLiteral("121,00 Berg");
        EXPECT_EQ(scores(f), QStringList{expected}) << kind;
        EXPECT_EQ(members(f, 0), QStringList{QStringLiteral("OK")}) << kind;
    }
}

TEST_F(Form12Test, SexFilter_AnAthleteWithoutSexPassesBoth)
{
    addClub(QStringLiteral("SC Berg"));
    Race.GroupNames[4] = QStringLiteral("Familie");
    add({.name = QStringLiteral("MANN"), .t1 = 70, .group = 4, .sex = 1});
    add({.name = QStringLiteral("FRAU"), .t1 = 80, .group = 4, .sex = 0});
    add({.name = QStringLiteral("OFFEN"), .t1 = 90, .group = 4, .sex = 2});
    const struct {
        int filter;
        const char *average;
        QStringList members;
    } cases[] = {
        {0, "80,00 Familie", {"MANN", "FRAU", "OFFEN"}},
        {1, "80,00 Familie", {"MANN", "OFFEN"}},
        {2, "85,00 Familie", {"FRAU", "OFFEN"}},
    };
    // Worked averages: mixed gives (70 + 80 + 90) / 3 = 80; filter 1 keeps MANN and OFFEN, giving
    // (70 + 90) / 2 = 80; filter 2 keeps FRAU and OFFEN, giving (80 + 90) / 2 = 85.
    for (const auto &c : cases) {
        Form12 &f = evaluate(&Form12::Check3, Average, 2, c.filter);
        EXPECT_EQ(scores(f), QStringList{QString::fromUtf8(c.average)}) << c.filter;
        EXPECT_EQ(members(f, 0), c.members) << c.filter;
    }
}

TEST_F(Form12Test, ResultLines_EqualScoresByNameThenIndex)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[5] = QStringLiteral("Zebra");
    Race.TeamNames[6] = QStringLiteral("Adler");
    Race.TeamNames[7] = QStringLiteral("Ein sehr langer Mannschaftsname");
    add({.name = QStringLiteral("A"), .t1 = 60, .team = 5});
    add({.name = QStringLiteral("B"), .t1 = 60, .team = 6});
    add({.name = QStringLiteral("C"), .t1 = 59.5, .team = 7});
    // Adler and Zebra tie at 60,00 and are ordered by name; the long name is cut to its first 20
    // characters, and the trailing number is the team number.
    Form12 &f = evaluate(&Form12::Check2, Best);
    EXPECT_EQ(lines(f.List2),
              (QStringList{QStringLiteral("     59,50 Ein sehr langer Mann") + blanks(5)
                               + QStringLiteral(" 7"),
                           QStringLiteral("     60,00 Adler") + blanks(5) + QStringLiteral(" 6"),
                           QStringLiteral("     60,00 Zebra") + blanks(5) + QStringLiteral(" 5")}));
}

TEST_F(Form12Test, ClubResult_NamesAreTheStoredShortNames)
{
    addClub(QStringLiteral("SC Berg"));
    addClub(QStringLiteral("WSV Tal"));
    add({.name = QStringLiteral("A"), .t1 = 65, .club = 2});
    add({.name = QStringLiteral("B"), .t1 = 61, .club = 1});
    add({.name = QStringLiteral("C"), .t1 = 60, .club = 2});
    // Club names are padded to 20 characters, and the trailing number is the club index, not the
    // record number.
    Form12 &f = evaluate(&Form12::Check1, Best);
    // WSV Tal was met first: index 1, although its record is number 2.
    EXPECT_EQ(lines(f.List2),
              (QStringList{QStringLiteral("     60,00 ") + fitLeft(u"WSV Tal", 20) + blanks(5)
                               + QStringLiteral(" 1"),
                           QStringLiteral("     61,00 ") + fitLeft(u"SC Berg", 20) + blanks(5)
                               + QStringLiteral(" 2")}));
    // The members of the WSV Tal line are ordered by time, C at 60 before A at 65; B belongs to
    // the other club.
    EXPECT_EQ(members(f, 0), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
}

TEST_F(Form12Test, Members_InTheChosenOrder)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[1] = QStringLiteral("Berg");
    const int s1 = add({.name = QStringLiteral("  MAIER Hans"), .t1 = 62.5, .team = 1,
                        .classOrder = 12});
    add({.name = QStringLiteral("HUBER Eva"), .t1 = 61, .team = 1, .classOrder = 5});
    add({.name = QStringLiteral("BAUER Max"), .t1 = 63, .team = 1, .classOrder = 12});
    // Order 0 is by time; order 1 is by name, where MAIER's leading blanks do not count; order 2
    // is by class, and BAUER comes before MAIER within class 12 although MAIER is faster and was
    // entered first.
    Form12 &f = evaluate(&Form12::Check2, Best);

    const struct {
        int order;
        QStringList names;
    } cases[] = {
        {0, {"HUBER Eva", "MAIER Hans", "BAUER Max"}},
        {1, {"BAUER Max", "HUBER Eva", "MAIER Hans"}},
        {2, {"HUBER Eva", "BAUER Max", "MAIER Hans"}},
    };
    for (const auto &c : cases) {
        f.Combo1.setListIndex(c.order);
        // Changing the order does not disable printing.
        EXPECT_TRUE(f.Command3.Enabled());
        EXPECT_EQ(members(f, 0), c.names) << c.order;
    }
    f.Combo1.setListIndex(0);
    members(f, 0);
    // A member line in time order holds the time, the name and the slot number.
    EXPECT_EQ(f.List5.List(1), QStringLiteral("   62,50   MAIER Hans") + blanks(7)
                                   + QStringLiteral(" ") + QString::number(s1));
    f.Combo1.setListIndex(2);
    members(f, 0);
    // In class order the line starts with the class order, 5 for HUBER, and still ends with the
    // slot.
    EXPECT_EQ(f.List5.List(0), QStringLiteral("  5   HUBER Eva") + blanks(7) + QStringLiteral(" 2"));
}

TEST_F(Form12Test, Choices_UntickTheOthersAndDisablePrinting)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[1] = QStringLiteral("Berg");
    add({.name = QStringLiteral("A"), .team = 1});
    Form12 &f = form<Form12>();

    const std::function<void()> changes[] = {
        [&] { f.Check2.setValue(1); },
        [&] { f.Check2.setValue(0); },
        [&] { f.Option2.setValue(true); },
        [&] { f.Option3.setValue(true); },
        [&] { f.Option1.setValue(true); },
        [&] { f.Combo2.setListIndex(3); },
        [&] { f.Combo3.setListIndex(2); },
    };
    int i = 0;
    for (const auto &change : changes) {
        // Each change is made right after a fresh scoring, so every change is seen to disable
        // printing on its own.
        f.Command2.click();
        ASSERT_TRUE(f.Command3.Enabled());
        change();
        EXPECT_FALSE(f.Command3.Enabled()) << "change " << i++;
    }
    // "Zeitsumme der besten" enabled the number, and nothing disables it again.
    EXPECT_TRUE(f.Combo2.Enabled());

    // Ticking groups unticks clubs and teams, and ticking clubs unticks groups.
    f.Check3.setValue(1);
    EXPECT_EQ(f.Check1.Value() + f.Check2.Value(), 0);
    f.Check1.setValue(1);
    EXPECT_EQ(f.Check3.Value(), 0);

    // Nothing ticked: nothing scored, whichever kind.
    f.Check1.setValue(0);
    // At this point all three category boxes are unticked, so no kind produces a line.
    for (OptionButton *kind : {&f.Option1, &f.Option2, &f.Option3}) {
        kind->setValue(true);
        f.Command2.click();
        EXPECT_EQ(f.List2.ListCount(), 0) << kind->Name().toStdString();
    }
}

TEST_F(Form12Test, MembersFollowTheScoredCategoryNotALaterTick)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[1] = QStringLiteral("Berg");
    add({.name = QStringLiteral("CLUBONLY"), .t1 = 60, .team = 0});
    add({.name = QStringLiteral("TEAM"), .t1 = 61, .team = 1, .club = 0});
    // TEAM has no club, so the club scoring gives one line, which holds only CLUBONLY.
    Form12 &f = evaluate(&Form12::Check1, Best);
    // The club line is shown; ticking teams afterwards must not turn its
    // members into those of team 1.
    f.Check2.setValue(1);
    EXPECT_EQ(members(f, 0), QStringList{QStringLiteral("CLUBONLY")});
}

TEST_F(Form12Test, RaceWithoutTeams_LeavesTeamScoringDisabled)
{
    addClub(QStringLiteral("SC Berg"));
    Race.TeamNames[1] = QStringLiteral("Berg");   // named, but nobody in it
    // A has no team, so no team has entries even though Berg is named.
    add({.name = QStringLiteral("A")});
    Form12 &f = form<Form12>();
    EXPECT_EQ(f.List3.ListCount(), 0);
    EXPECT_FALSE(f.Check2.Enabled());
}

TEST_F(Form12Test, MoreThan100Clubs_TheFurtherOnesGetNoIndex)
{
    // Club c's athlete runs 200 - c, so clubs 101 and 102 (99 and 98) would be fastest; as they
    // get no index, the best line is club 100's time, 100,00.
    for (int c = 1; c <= 102; ++c) {
        addClub(QStringLiteral("Club %1").arg(c));
        add({.name = QStringLiteral("A%1").arg(c), .t1 = 200.0 - c, .club = c});
    }
    Form12 &f = evaluate(&Form12::Check1, Best);
    // Only 100 clubs get an index and a list line; RaceClubList[100] is the 100th club met.
    EXPECT_EQ(f.List1.ListCount(), 100);
    EXPECT_EQ(TeamScoring.RaceClubList[100], 100);
    EXPECT_EQ(TeamScoring.SlotClubIndex[101], 0);
    EXPECT_EQ(TeamScoring.SlotClubIndex[102], 0);
    EXPECT_EQ(f.List2.ListCount(), 100);
    EXPECT_EQ(trimBlanks(leftChars(f.List2.List(0), 10)), QStringLiteral("100,00"));
}

TEST_F(Form12Test, RaceWindowLauncher_ListsOnlyTheClubsOfTheRaceOpened)
{
    addClub(QStringLiteral("SC Berg"));
    addClub(QStringLiteral("WSV Tal"));
    Rec.RaceName = QStringLiteral("Rennen A");
    Rec.RaceRecordNo = 1;
    // Two race headers are written and the race count is set to 2, so the launcher can open either
    // race.
    WriteRaceHeader();
    Rec.RaceName = QStringLiteral("Rennen B");
    Rec.RaceRecordNo = 2;
    WriteRaceHeader();
    Rec.RaceCount = 2;
    WriteSettingsFile();
    Race.ActiveRaceNo = 1;
    add({.name = QStringLiteral("A"), .club = 1});
    add({.name = QStringLiteral("B"), .club = 2});
    ASSERT_TRUE(WriteRaceFiles());
    // The in-memory race and the slot counter are reset so that race 2 starts empty and holds only
    // C.
    Race = RaceState{};
    lastSlot = 0;
    Race.ActiveRaceNo = 2;
    add({.name = QStringLiteral("C"), .club = 2});
    ASSERT_TRUE(WriteRaceFiles());

    InstallScoringWindows();
    Form4 &races = form<Form4>();
    ASSERT_TRUE(showAndActivate(races));
    races.Text1.setText(QStringLiteral("1"));
    // Command11 opens the results window for the race typed into Text1 and hides the race window,
    // which comes back once the results window is closed and destroyed.
    races.Command11.click();
    ASSERT_TRUE(isLoaded<Form12>());
    EXPECT_FALSE(races.Visible());
    EXPECT_TRUE(form<Form12>().Visible());
    EXPECT_EQ(form<Form12>().List1.ListCount(), 2);
    form<Form12>().Command1.click();
    destroyUnloadedWindows();
    EXPECT_TRUE(races.Visible());

    races.Text1.setText(QStringLiteral("2"));
    races.Command11.click();
    EXPECT_EQ(lines(form<Form12>().List1), QStringList{fitLeft(u"WSV Tal", 40)});
    form<Form12>().Command1.click();
    destroyUnloadedWindows();
}

// Opening ranks the race; without a ranking window open none is built, so
// none is closed and no position of it is stored. One the user has open
// stays open.
TEST_F(Form12Test, Opening_BuildsNoRankingWindowAndKeepsAnOpenOne)
{
    addClub(QStringLiteral("SC Berg"));
    add({.name = QStringLiteral("A"), .team = 1});
    form<Form12>();
    EXPECT_FALSE(isLoaded<Form13>());
    // No position is recorded for window 13, as no ranking window was built.
    EXPECT_FALSE(App.WindowLeftSet[13]);
    unload<Form12>();

    form<Form13>().Show();
    form<Form12>();
    EXPECT_TRUE(isLoaded<Form13>());
}

// A ranking window left open shows each ranking the window makes: on
// opening and on every scoring.
TEST_F(Form12Test, ARankingWindowLeftOpenShowsTheRankingsItMakes)
{
    addClub(QStringLiteral("SC Berg"));
    add({.name = QStringLiteral("A"), .t1 = 61, .team = 1});
    add({.name = QStringLiteral("B"), .t1 = 60, .team = 1});
    Form13 &ranking = form<Form13>();
    ranking.Show();
    ASSERT_EQ(ranking.List2.ListCount(), 0);

    Form12 &f = form<Form12>();
    // The window's own ranking fills the open ranking window: an empty line, the header, then B at
    // 60 before A at 61.
    ASSERT_EQ(ranking.List2.ListCount(), 4);   // an empty line, the header, B, A
    EXPECT_TRUE(ranking.List2.List(2).contains(u'B'));
    EXPECT_EQ(lines(ranking.List1), Ranking.SortLines);

    // A time changed meanwhile: the scoring ranks again and shows it.
    Race.SlotTime1[1] = 59;
    evaluate(&Form12::Check1, Best);
    ASSERT_EQ(ranking.List2.ListCount(), 4);
    EXPECT_TRUE(ranking.List2.List(2).contains(u'A'));
    EXPECT_EQ(f.List2.ListCount(), 1);
}

} // namespace
