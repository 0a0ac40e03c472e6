// The printed club, team and group result on the recording printer: page
// head, bands, members, bold counted times, the run columns and the page
// breaks.
#include <QDir>
#include <QFile>
#include <QImage>
#include <cmath>
#include <vector>

#include "PageCheck.h"
#include "lists/PrintHelpers.h"
#include "TeamFixture.h"
#include "core/NumberTimeText.h"
#include "platform/Clock.h"
#include "platform/Colours.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "platform/Strings.h"
#include "scoring/Form12.h"
#include "scoring/TeamResultList.h"
#include "scoring/TeamScoring.h"

namespace {

void writeLogo()
{
    QImage picture(70, 36, QImage::Format_RGB32);
    picture.fill(QColor(0, 80, 160));
    ASSERT_TRUE(picture.save(QStringLiteral("Logo.jpg"), "jpg"));
}


class TeamResultListTest : public TeamRaceTest {
protected:
    void SetUp() override
    {
        TeamRaceTest::SetUp();
        sysclock::setFixedNow(QDateTime(QDate(2026, 2, 14), QTime(15, 0)));
        rec = &useRecordingPrinter();
        addClub(QStringLiteral("SC Berg"));
    }

    void TearDown() override
    {
        resetPrinter();
        TeamRaceTest::TearDown();
    }

    // Scores by the given category box and kind, then prints.
    Form12 &print(CheckBox Form12::*category, OptionButton Form12::*kind, int n = 2)
    {
        Form12 &f = form<Form12>();
        (f.*category).setValue(1);
        (f.*kind).setValue(true);
        f.Combo2.setListIndex(n - 2);
        f.Command2.click();
        EXPECT_TRUE(f.Command3.Enabled());
        f.Command3.click();
        return f;
    }

    // Closing the windows closes the record files (the race window goes
    // last); the next case starts a new race in them.
    void nextRace()
    {
        unloadAllForms();
        destroyUnloadedWindows();
        OpenClubFile();
        OpenAthleteFile();
        Race = RaceState{};
        Race.ActiveRaceNo = 1;
        lastSlot = 0;
    }

    // Each case its own recording, so that its job is job 1.
    void freshRecording()
    {
        resetPrinter();
        rec = &useRecordingPrinter();
    }

    const PrintOp *textAt(double x, double y, int page = 1) const
    {
        for (const PrintOp &op : rec->ops)
            if (op.kind == PrintOp::Kind::Text && op.page == page && std::abs(op.x - x) < 1e-6
                && std::abs(op.y - y) < 1e-6)
                return &op;
        return nullptr;
    }
    QString trimmedAt(double x, double y, int page = 1) const
    {
        const PrintOp *op = textAt(x, y, page);
        return op ? trimBlanks(op->text) : QStringLiteral("<none>");
    }
    // The operation printed right after the text at (x, y); null when none.
    const PrintOp *opAfter(double x, double y) const
    {
        for (std::size_t i = 0; i + 1 < rec->ops.size(); ++i) {
            const PrintOp &op = rec->ops[i];
            if (op.kind == PrintOp::Kind::Text && std::abs(op.x - x) < 1e-6
                && std::abs(op.y - y) < 1e-6)
                return &rec->ops[i + 1];
        }
        return nullptr;
    }
    // The text printed right after the one at (x, y) on the same line.
    QString textAfter(double x, double y) const
    {
        const PrintOp *op = opAfter(x, y);
        return op ? op->text : QStringLiteral("<none>");
    }
    // The cell of a right-aligned number column that ends at `right`.
    const PrintOp *endingAt(double right, double y) const { return TextEndingAt(*rec, right, y); }
    QString trimmedEndingAt(double right, double y) const
    {
        return TrimmedTextEndingAt(*rec, right, y);
    }
    // Where the ranks of the bands end.
    static double rankEnd() { return NumberColumnEndIn(20, QStringLiteral("000"), 10, true); }
    // The rows of a page: the ranks under the heads and the texts at x 60
    // (members), in print order.
    std::vector<PrintOp> rows(int page) const
    {
        const double rank = rankEnd();
        std::vector<PrintOp> out;
        for (const PrintOp &op : rec->textsOnPage(page))
            if ((std::abs(op.x + op.width - rank) <= 0.05 || std::abs(op.x - 60) < 1e-6)
                && op.y > 44)
                out.push_back(op);
        return out;
    }
    // The number printed after "Seite -" on a page.
    QString pageNumberOn(int page) const
    {
        const std::vector<PrintOp> texts = rec->textsOnPage(page);
        for (std::size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == QStringLiteral("Seite -"))
                return trimBlanks(texts[i + 1].text);
        return QStringLiteral("<none>");
    }
    static QString hms(double seconds)
    {
        Work.HmsInput = seconds;
        SecondsToHms();
        FormatHms();
        return trimBlanks(Work.WorkText);
    }

    // Twelve clubs, teams and groups of the widest names, with 1 to 9
    // members each: pages break inside them, before them and after their
    // first member.
    void addWideRace()
    {
        writeLogo();
        Rec.TwoRuns = 1;
        Rec.RaceName = WidestText(QStringLiteral("Vereinsmeisterschaft "), 80);
        const int sizes[] = {9, 1, 7, 2, 8, 3, 9, 1, 6, 4, 9, 2};
        int n = 0;
        for (int t = 1; t <= 12; ++t) {
            const int club = addClub(t == 3 ? QString() : WidestText(QStringLiteral("WSV %1 ").arg(t), 40),
                                     WidestText(QStringLiteral("Wintersportverein %1 ").arg(t), 80));
            Race.TeamNames[t] = WidestText(QStringLiteral("Team %1 ").arg(t), 50);
            Race.GroupNames[t] = WidestText(QStringLiteral("Gruppe %1 ").arg(t), 50);
            for (int m = 0; m < sizes[t - 1]; ++m) {
                ++n;
                add({.name = WidestText(QStringLiteral("%1 ").arg(n), 50), .t1 = 60.0 + n,
                     .t2 = 3650.0 + n, .team = t, .group = t, .club = club});
            }
        }
    }

    RecordingPrinter *rec = nullptr;
};

TEST_F(TeamResultListTest, FirstPage_HeadBandAndMembers)
{
    for (int twoRuns : {0, 1}) {
        freshRecording();
        Rec.TwoRuns = std::uint8_t(twoRuns);
        Rec.RaceShortName = QStringLiteral("VM 2026");
        Race.TeamNames[4] = QStringLiteral("Berg");
        const double second = twoRuns ? 30 : 0;
        add({.name = QStringLiteral("MAIER Hans"), .t1 = 31, .t2 = second, .team = 4});
        add({.name = QStringLiteral("HUBER Eva"), .t1 = 30, .t2 = second, .team = 4});
        add({.name = QStringLiteral("BAUER Max"), .t1 = 40, .t2 = second, .team = 4});
        print(&Form12::Check2, &Form12::Option3, 2);

        ASSERT_EQ(rec->jobCount(), 1);
        ASSERT_EQ(rec->pageCount(), 1);
        const PrintOp *name = textAt(22, 12);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text, QStringLiteral("VM 2026"));
        EXPECT_TRUE(name->bold && name->italic);
        EXPECT_EQ(name->fontSize, 24);
        EXPECT_EQ(name->fontName, QStringLiteral("Arial"));
        const PrintOp *title = textAt(22, 22);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text, QStringLiteral("Mannschaftswertung"));
        EXPECT_EQ(title->fontSize, 18);
        EXPECT_TRUE(title->italic);
        EXPECT_FALSE(title->bold);
        EXPECT_EQ(trimmedAt(22, 30), QStringLiteral("Auswertung nach: Zeitsumme der besten 2"));
        EXPECT_EQ(textAt(22, 30)->fontSize, 12);
        EXPECT_EQ(trimmedAt(175, 12), QStringLiteral("Seite -"));
        EXPECT_EQ(textAt(175, 12)->fontSize, 8);
        EXPECT_EQ(trimmedAt(175, 32), dates::germanDateText(dates::oleFromDate(QDate(2026, 2, 14))));
        EXPECT_EQ(textAt(175, 32)->fontSize, 7);
        EXPECT_EQ(textAt(174, 22)->fontSize, 7);

        // The head frame, heavy.
        int frameEdges = 0;
        for (const PrintOp &op : rec->ofKind(PrintOp::Kind::Line))
            if (op.drawWidth == 5 && std::min(op.y, op.y2) >= 10 && std::max(op.y, op.y2) <= 37
                && std::min(op.x, op.x2) >= 20 && std::max(op.x, op.x2) <= 190)
                ++frameEdges;
        EXPECT_EQ(frameEdges, 4);

        const struct {
            double x;
            const char *head;
        } heads[] = {{20, "Rang"}, {38, "Mannschaft"}, {60, "Läufer"}, {108, "Zeit"},
                     {144, "1.DG"}, {181, "2.DG"}};
        for (const auto &h : heads) {
            const bool runHead = h.x > 140;
            if (runHead && !twoRuns) {
                EXPECT_EQ(textAt(h.x, 43), nullptr) << h.head;
                continue;
            }
            ASSERT_TRUE(textAt(h.x, 43)) << h.head << twoRuns;
            EXPECT_EQ(textAt(h.x, 43)->text, QString::fromUtf8(h.head));
            EXPECT_TRUE(textAt(h.x, 43)->bold);
            EXPECT_EQ(textAt(h.x, 43)->fontSize, 10);
        }

        // The band on row 2 (y 51) in the team grey.
        const auto bands = rec->ofKind(PrintOp::Kind::FilledBox);
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_NEAR(bands[0].x, 20, 1e-9);
        EXPECT_NEAR(bands[0].y, 50.5, 1e-9);
        EXPECT_NEAR(bands[0].x2, 190, 1e-9);
        EXPECT_NEAR(bands[0].y2, 55.5, 1e-9);
        EXPECT_EQ(bands[0].colour, colourValue(208, 208, 208));
        ASSERT_TRUE(endingAt(rankEnd(), 51));
        EXPECT_EQ(endingAt(rankEnd(), 51)->text, QStringLiteral("1"));
        EXPECT_TRUE(endingAt(rankEnd(), 51)->bold);
        EXPECT_EQ(textAt(38, 51)->text, QStringLiteral("Berg"));
        EXPECT_EQ(textAt(100, 51)->text, QStringLiteral("Zeitsumme:"));
        EXPECT_EQ(trimBlanks(textAfter(100, 51)), hms(twoRuns ? 121 : 61));

        // Members by time, 0.3 + 1 rows under the band; the two summed bold.
        const double y1 = 42 + 4.5 * 3.3, y2 = 42 + 4.5 * 4.3, y3 = 42 + 4.5 * 5.3;
        const struct {
            double y;
            const char *name;
            double total, t1;
            bool bold;
        } members[] = {{y1, "HUBER Eva", 30, 30, true},
                       {y2, "MAIER Hans", 31, 31, true},
                       {y3, "BAUER Max", 40, 40, false}};
        for (const auto &m : members) {
            const PrintOp *op = textAt(60, m.y);
            ASSERT_TRUE(op) << m.name;
            EXPECT_EQ(op->text, QString::fromUtf8(m.name));
            EXPECT_EQ(op->fontSize, 8);
            EXPECT_EQ(op->bold, m.bold) << m.name;
            EXPECT_EQ(trimmedEndingAt(114, m.y), hms(m.total + second));
            EXPECT_EQ(endingAt(114, m.y)->bold, m.bold);
            if (twoRuns) {
                EXPECT_EQ(trimmedEndingAt(152, m.y), hms(m.t1));
                EXPECT_EQ(trimmedEndingAt(189, m.y), hms(second));
            } else {
                EXPECT_EQ(endingAt(152, m.y), nullptr);
                EXPECT_EQ(endingAt(189, m.y), nullptr);
            }
        }
        nextRace();
    }
}

TEST_F(TeamResultListTest, NumberColumnsEndAtOneXWhateverTheirDigits)
{
    // Kerned "11" is narrower than other digits: every time of a column,
    // the bands' scores and ranks among them, ends at one x. Ten teams, so
    // that the ranks have one and two digits; the last member's sum is over
    // ten hours, wider than the column's 14 mm, and so is the last band's
    // score.
    Rec.TwoRuns = 1;
    const double times[] = {5.5, 65.55, 65.99, 65.65, 71.11, 82.22, 111.11, 131.3, 131.98, 18000.55};
    for (int t = 1; t <= 10; ++t) {
        Race.TeamNames[t] = QStringLiteral("Team %1").arg(t);
        const double time = times[t - 1];
        add({.name = QStringLiteral("A %1").arg(t), .t1 = time, .t2 = time + 0.11, .team = t});
    }

    print(&Form12::Check2, &Form12::Option1);

    const std::vector<PrintOp> r = rows(1);
    int bands = 0, members = 0;
    double scoreEnd = 0;
    for (const PrintOp &op : r) {
        SCOPED_TRACE(op.text.toStdString());
        if (std::abs(op.x - 60) < 1e-6) {
            ++members;
            for (double right : {114.0, 152.0, 189.0})
                EXPECT_NE(endingAt(right, op.y), nullptr) << right;
            continue;
        }
        ++bands;
        // The score after its label, at the same x in every band.
        const PrintOp *label = textAt(100, op.y);
        ASSERT_NE(label, nullptr);
        const double end = label->x + label->width + 14;
        if (scoreEnd == 0)
            scoreEnd = end;
        EXPECT_NEAR(end, scoreEnd, 1e-9);
        if (op.text != QStringLiteral("10")) {
            EXPECT_NE(endingAt(end, op.y), nullptr);
        } else {
            // Wider than the 14 mm: right after the label, not over it.
            const PrintOp *score = opAfter(label->x, label->y);
            ASSERT_NE(score, nullptr);
            EXPECT_EQ(score->text, QStringLiteral("10:00:01,21"));
            EXPECT_NEAR(score->x, label->x + label->width, 1e-6);
        }
    }
    EXPECT_EQ(bands, 10);
    EXPECT_EQ(members, 10);
    EXPECT_TRUE(PagesAreClean(*rec));
}

TEST_F(TeamResultListTest, ScoreLabels_AndTheSumWithoutItsPenalty)
{
    Race.TeamNames[1] = QStringLiteral("Berg");
    add({.name = QStringLiteral("A"), .t1 = 65.5, .team = 1});
    add({.name = QStringLiteral("B"), .t1 = 75.5, .team = 1});
    const struct {
        OptionButton Form12::*kind;
        int n;
        const char *label, *head;
        double shown;
    } cases[] = {
        {&Form12::Option1, 2, "Bestzeit:", "Auswertung nach: Bestzeit", 65.5},
        {&Form12::Option2, 2, "Durchschnittszeit:", "Auswertung nach: Durchschnitt", 70.5},
        // Three of five missing: 141,00 + 300000 prints as 141,00.
        {&Form12::Option3, 5, "Zeitsumme:", "Auswertung nach: Zeitsumme der besten 5", 141},
    };
    for (const auto &c : cases) {
        freshRecording();
        print(&Form12::Check2, c.kind, c.n);
        EXPECT_EQ(trimmedAt(22, 30), QString::fromUtf8(c.head));
        EXPECT_EQ(textAt(100, 51)->text, QString::fromUtf8(c.label));
        EXPECT_EQ(trimBlanks(textAfter(100, 51)), hms(c.shown)) << c.label;
        // Only a time sum prints members bold.
        const bool sum = c.kind == &Form12::Option3;
        EXPECT_EQ(textAt(60, 42 + 4.5 * 3.3)->bold, sum);
        EXPECT_EQ(textAt(60, 42 + 4.5 * 4.3)->bold, sum);
    }
}

TEST_F(TeamResultListTest, ClubBand_ShowsTheClubOfTheLine)
{
    addClub(QStringLiteral("  WSV Tal "), QStringLiteral("Wintersportverein Tal"));
    addClub(QStringLiteral("SV Schnee"), QStringLiteral("Skiverein Schnee 1921"));
    add({.name = QStringLiteral("A"), .t1 = 70, .club = 3});
    add({.name = QStringLiteral("B"), .t1 = 60, .club = 2});
    add({.name = QStringLiteral("C"), .t1 = 80, .club = 1});
    Form12 &f = print(&Form12::Check1, &Form12::Option1);
    EXPECT_EQ(TeamScoring.RaceClubList[1], 3);
    // Ranks 1, 2, 3 on rows 2, 5.3 and 8.6.
    const struct {
        double row;
        const char *rank, *club;
    } bands[] = {{2, " 1", "WSV Tal     Wintersportverein Tal"},
                 {5.3, " 2", "SV Schnee     Skiverein Schnee 1921"},
                 {8.6, " 3", "SC Berg     SC Berg e.V."}};
    for (const auto &b : bands) {
        const double y = 42 + 4.5 * b.row;
        EXPECT_EQ(trimmedEndingAt(rankEnd(), y), trimBlanks(QString::fromUtf8(b.rank)));
        // The names end before the score at x 100, cut where they would not.
        const PrintOp *name = TextOnLine(*rec, 38, y);
        ASSERT_NE(name, nullptr);
        const QString club = QString::fromUtf8(b.club);
        EXPECT_TRUE(name->text == club || IsMiddleCutOf(name->text, club, 5))
            << name->text.toStdString();
        EXPECT_LE(name->x + name->width, 99 + 1e-9);
    }
    // Too wide at 10 pt: whole in a smaller size.
    const PrintOp *wide = TextOnLine(*rec, 38, 42 + 4.5 * 5.3);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->text, QStringLiteral("SV Schnee     Skiverein Schnee 1921"));
    EXPECT_LT(wide->fontSize, 10);
    EXPECT_GE(wide->fontSize, LegibleCellSize);
    EXPECT_EQ(textAt(38, 42 + 4.5 * 8.6)->text, QStringLiteral("SC Berg     SC Berg e.V."));
    EXPECT_EQ(trimmedAt(38, 43), QStringLiteral("Verein"));
    EXPECT_EQ(trimmedAt(22, 22), QStringLiteral("Vereinswertung"));
    // The printout leaves the last line selected with its members.
    EXPECT_EQ(f.List2.ListIndex(), 2);
    ASSERT_EQ(f.List5.ListCount(), 1);
    EXPECT_EQ(SlotOfMemberLine(f.List5.List(0)), 3);
}

TEST_F(TeamResultListTest, EqualScores_StillGetDistinctRanks)
{
    for (int t = 1; t <= 3; ++t) {
        Race.GroupNames[t] = QStringLiteral("Gruppe %1").arg(t);
        add({.name = QStringLiteral("A%1").arg(t), .t1 = 60, .group = t});
    }
    print(&Form12::Check3, &Form12::Option1);
    EXPECT_EQ(trimmedEndingAt(rankEnd(), 51), QStringLiteral("1"));
    EXPECT_EQ(trimmedEndingAt(rankEnd(), 42 + 4.5 * 5.3), QStringLiteral("2"));
    EXPECT_EQ(trimmedEndingAt(rankEnd(), 42 + 4.5 * 8.6), QStringLiteral("3"));
    EXPECT_EQ(trimmedAt(38, 51), QStringLiteral("Gruppe 1"));
}

TEST_F(TeamResultListTest, EmptyResult_PrintsTheHeadOnly)
{
    Race.TeamNames[1] = QStringLiteral("Berg");
    add({.name = QStringLiteral("A"), .t1 = 60, .team = 1, .status1 = 1});
    print(&Form12::Check2, &Form12::Option1);
    EXPECT_EQ(rec->jobCount(), 1);
    EXPECT_EQ(rec->pageCount(), 1);
    EXPECT_TRUE(rec->ofKind(PrintOp::Kind::FilledBox).empty());
    EXPECT_TRUE(rows(1).empty());
    EXPECT_EQ(trimmedAt(22, 22), QStringLiteral("Mannschaftswertung"));
}

TEST_F(TeamResultListTest, PageBreaks_OnlyBelow240AfterTenRows)
{
    const struct {
        const char *what;
        int teams, membersPerTeam;
    } cases[] = {
        // A team running on past 240 mm until the test before its next member.
        {"one big team", 1, 70},
        {"teams of four", 20, 4},
        {"teams of one", 40, 1},
    };
    for (const auto &c : cases) {
        freshRecording();
        for (int t = 1; t <= c.teams; ++t) {
            Race.TeamNames[t] = QStringLiteral("Team %1").arg(t, 2, 10, QLatin1Char('0'));
            for (int m = 1; m <= c.membersPerTeam; ++m)
                add({.name = QStringLiteral("L%1-%2").arg(t).arg(m, 2, 10, QLatin1Char('0')),
                     .t1 = 60.0 + t + m / 100.0, .team = t});
        }
        print(&Form12::Check2, &Form12::Option1);
        const int pages = rec->pageCount();
        ASSERT_GE(pages, 2) << c.what;

        int members = 0, newBands = 0;
        QString lastBand;
        for (int page = 1; page <= pages; ++page) {
            const std::vector<PrintOp> r = rows(page);
            ASSERT_FALSE(r.empty()) << c.what << page;
            // Every page begins with a band at y 51, clear of the column
            // heads: the team running on is named again.
            EXPECT_NEAR(r.front().y, 51, 1e-9) << c.what << page;
            EXPECT_NEAR(r.front().x + r.front().width, rankEnd(), 0.05) << c.what << page;
            for (std::size_t i = 0; i < r.size(); ++i) {
                const bool band = r[i].x < 30;
                members += band ? 0 : 1;
                const double bottom = r[i].y + r[i].height;
                // A page ends only when the print position is below 240 mm,
                // or when the band to come would end there.
                if (i + 1 < r.size()) {
                    EXPECT_LE(bottom, 240 + 1e-9) << c.what << page << " row " << i;
                } else if (page < pages) {
                    EXPECT_TRUE(bottom > 240 || r[i].y + 9 + r.front().height > 240)
                        << c.what << page << " ends at " << bottom;
                }
                EXPECT_FALSE(band && i + 1 == r.size()) << c.what << page << ": a band last";
            }
            EXPECT_EQ(pageNumberOn(page), QString::number(page));
        }
        // Each team's band once, and again on each page it runs on to.
        for (const PrintOp &op : rec->texts())
            if (std::abs(op.x - 38) < 1e-6 && op.y > 44 && op.text != lastBand) {
                ++newBands;
                lastBand = op.text;
            }
        EXPECT_EQ(newBands, c.teams) << c.what;
        EXPECT_EQ(members, c.teams * c.membersPerTeam) << c.what;

        nextRace();
    }
}

} // namespace

TEST_F(TeamResultListTest, WidestNames_NothingOverlapsAndEveryPageOpensWithABand)
{
    addWideRace();
    struct Category {
        const char *what;
        CheckBox Form12::*box;
    };
    for (const Category &c : {Category{"clubs", &Form12::Check1}, Category{"teams", &Form12::Check2},
                              Category{"groups", &Form12::Check3}}) {
        SCOPED_TRACE(c.what);
        freshRecording();
        Form12 &f = form<Form12>();
        for (CheckBox Form12::*other : {&Form12::Check1, &Form12::Check2, &Form12::Check3})
            (f.*other).setValue(0);
        print(c.box, &Form12::Option3, 3);
        ASSERT_GE(rec->pageCount(), 2);
        EXPECT_TRUE(PagesAreClean(*rec));
        for (int page = 2; page <= rec->pageCount(); ++page) {
            const std::vector<PrintOp> r = rows(page);
            ASSERT_FALSE(r.empty()) << page;
            EXPECT_NEAR(r.front().x + r.front().width, rankEnd(), 0.05) << page;
            EXPECT_NEAR(r.front().y, 51, 1e-9) << page;
        }
    }
}

// The window hands over each result line with the member lines it lists,
// in the order chosen there, and keeps the last line selected with its
// members listed. Printed from those values, the page is the window's
// printout, whatever the window shows by then.
TEST_F(TeamResultListTest, TheWindowHandsOverEachLineWithItsMembers)
{
    for (int t = 1; t <= 3; ++t) {
        Race.GroupNames[t] = QStringLiteral("Gruppe %1").arg(t);
        add({.name = QStringLiteral("ZANDER %1").arg(t), .t1 = 50.0 + t, .group = t});
        add({.name = QStringLiteral("AMANN %1").arg(t), .t1 = 60.0 + t, .group = t});
    }
    Form12 &f = form<Form12>();
    f.Combo1.setListIndex(1);   // alphabetical
    print(&Form12::Check3, &Form12::Option1);
    ASSERT_EQ(rec->jobCount(), 1);
    const std::vector<PrintOp> windowPage = rec->ops;
    EXPECT_EQ(trimmedAt(60, 42 + 4.5 * 3.3), QStringLiteral("AMANN 1"));
    EXPECT_EQ(trimmedAt(60, 42 + 4.5 * 4.3), QStringLiteral("ZANDER 1"));

    ASSERT_EQ(f.List2.ListCount(), 3);
    EXPECT_EQ(f.List2.ListIndex(), 2);
    EXPECT_EQ(TeamScoring.SelectedTeamIndex, TeamIndexOfLine(f.List2.List(2)));
    ASSERT_EQ(f.List5.ListCount(), 2);
    EXPECT_TRUE(f.List5.List(0).contains(QStringLiteral("AMANN 3")));

    TeamResultRequest request;
    for (int k = 0; k < f.List2.ListCount(); ++k) {
        f.List2.setListIndex(k);
        TeamResultLine &line = request.lines.emplace_back();
        line.line = f.List2.List(k);
        for (int m = 0; m < f.List5.ListCount(); ++m)
            line.memberLines.append(f.List5.List(m));
    }
    f.List2.Clear();
    f.List5.Clear();
    freshRecording();
    PrintTeamResults(request);
    EXPECT_TRUE(SameDrawing(rec->ops, windowPage));
}

// Not run by default: the club, team and group results of the wide race on
// the PDF printer, copied into the folder ZIRPA_PDF_OUT names.
TEST_F(TeamResultListTest, DISABLED_WidestNamesAsPdf)
{
    const QString out = qEnvironmentVariable("ZIRPA_PDF_OUT");
    ASSERT_FALSE(out.isEmpty());
    addWideRace();
    resetPrinter();
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    QDir().mkpath(out);
    const struct {
        const char *name;
        CheckBox Form12::*box;
    } categories[] = {{"verein", &Form12::Check1}, {"mannschaft", &Form12::Check2},
                      {"gruppe", &Form12::Check3}};
    for (const auto &c : categories) {
        Form12 &f = form<Form12>();
        for (CheckBox Form12::*other : {&Form12::Check1, &Form12::Check2, &Form12::Check3})
            (f.*other).setValue(0);
        print(c.box, &Form12::Option3, 3);
        const QStringList files = QDir(QStringLiteral("PDF")).entryList({QStringLiteral("*.pdf")});
        ASSERT_EQ(files.size(), 1) << c.name;
        const QString target = out + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.name));
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(QStringLiteral("PDF/") + files.first(), target));
    }
}
