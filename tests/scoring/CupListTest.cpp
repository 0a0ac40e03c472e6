// The printed cup standings on the recording printer: the landscape page
// head, class headings and rows, page breaks and continuation headings,
// clubs, drop marks and status words, and cups of more than five columns.
#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "CupFixture.h"
#include "PageCheck.h"
#include "lists/PrintHelpers.h"
#include "platform/Printer.h"
#include "core/NumberTimeText.h"
#include "platform/Colours.h"
#include "platform/RecordingPrinter.h"
#include "platform/Strings.h"
#include "scoring/CupList.h"

namespace {

// One race column of a test row. A dropped cell keeps its time and status, but addRow stores 0
// points for it and leaves those points out of the total.
struct Cell {
    double time = 0;
    int status = 0;
    int points = 0;
    bool dropped = false;
};

// The cup is printed from CupTable rows and List4 keys that are filled in directly, without
// running an evaluation. So each test controls exactly which places, statuses and totals reach the
// printout.
class CupListTest : public CupTest {
protected:
    // Order matters here: the recording printer is installed first, and race 1 is written before
    // openCup, which reads that race's header and files.
    void SetUp() override
    {
        CupTest::SetUp();
        rec = &useRecordingPrinter();
        // A race with no entries is written only so that the cup window has a current race to open
        // from.
        addRace(1, QStringLiteral("Eins"), {});
        f = &openCup();
        f->Text4.setText(QStringLiteral("Talcup"));
        // With no evaluation run, the class headings would have no names unless they are set here.
        CupTable.CupClassNames[YouthCell] = QStringLiteral("Jugend");
        CupTable.CupClassNames[AdultCell] = QStringLiteral("Allgemein");
    }

    // A participant row of the last evaluation, with its key in List4.
    int addRow(int athlete, int cell, const std::vector<Cell> &cells)
    {
        // Rows are numbered from 1, as rowOf in the fixture expects. A test that rebuilds its rows
        // must reset this counter together with List4.
        const int row = ++rows;
        CupTable.CupAthleteNo[row] = athlete;
        CupTable.CupClassCell[row] = cell;
        // Each call overwrites the column count, so the last row added sets how many columns every
        // row is printed with.
        CupTable.CupRaceCount = int(cells.size());
        int total = 0;
        for (int c = 1; c <= int(cells.size()); ++c) {
            const Cell &k = cells[c - 1];
            CupTable.CombiTimes[row][c] = k.time;
            CupTable.CupStatus[row][c] = k.status;
            // Example: cells {41.5, 0, 20} and {42, 0, 15, true} give points 20 and 0, drop marks
            // 0 and 1, and a total of 20.
            CupTable.CupPoints[row][c] = k.dropped ? 0 : k.points;
            CupTable.CupDropped[row][c] = k.dropped ? 1 : 0;
            total += CupTable.CupPoints[row][c];
        }
        CupTable.CupPoints[row][0] = total;
        // The athlete record is read so the key carries the stored name. Keys go into List4 in the
        // order of the calls.
        Rec.CurrentAthleteId = athlete;
        ReadAthleteRecord();
        f->List4.AddItem(CupRankingKey(row, trimBlanks(Rec.AthleteName)));
        return row;
    }

    // n participants of one class, totals falling, names in that order.
    void addClass(int cell, int n, const QString &prefix)
    {
        // The number is padded to three digits ("J 001", "A 036"), so the names sort in the same
        // order as the numbers. The totals fall as 99, 98, … and are held at 0 from i = 100 on.
        for (int i = 1; i <= n; ++i) {
            const int id = addAthlete(QStringLiteral("%1 %2").arg(prefix).arg(i, 3, 10, QLatin1Char('0')));
            addRow(id, cell, {{40.0 + i, 0, std::max(0, 100 - i)}});
        }
    }

    // Returns the first recorded text on that page whose start point matches within 1e-6.
    // Left-aligned cells are found this way.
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
    // The cell of a right-aligned number column that ends at `right`, in
    // the last job.
    const PrintOp *endingAt(double right, double y, int page = 1) const
    {
        // Right-aligned cells are found by their right edge. The search is limited to the last
        // job, so a test that prints twice checks only its latest printout.
        return TextEndingAt(*rec, right, y, page, rec->jobCount());
    }
    QString trimmedEndingAt(double right, double y, int page = 1) const
    {
        return TrimmedTextEndingAt(*rec, right, y, page, rec->jobCount());
    }
    // Where ranks, times, points and totals end (five columns or fewer).
    static double rankEnd() { return NumberColumnEndIn(25, QStringLiteral("000"), 9, true); }
    // Right edge of the time in column c when the cup has at most five columns. Example: column 1
    // ends at 82 + 28 + 14 = 124, and column 2 at 152.
    static double timeEnd(int c) { return 82 + 28 * c + 14; }
    // The points of column c are right-aligned in a 9-point cell that starts at 100 + 28c. That is
    // 128 for column 1, where the "Pkte" head stands.
    static double pointsEnd(int c) { return NumberColumnEndIn(100 + 28 * c, QStringLiteral("000"), 9); }
    // The total column starts at 265 and has the same three-digit width and type size as the
    // points.
    static double totalEnd() { return NumberColumnEndIn(265, QStringLiteral("000"), 9); }

    // Every text op whose text matches exactly, in recording order and across all pages and jobs.
    std::vector<const PrintOp *> all(const QString &text) const
    {
        std::vector<const PrintOp *> found;
        for (const PrintOp &op : rec->ops)
            if (op.kind == PrintOp::Kind::Text && op.text == text)
                found.push_back(&op);
        return found;
    }
    // Row step r sits at 40 + 4r mm. The first row is at rowY(2.7) = 50.8 and the second at
    // rowY(3.7) = 54.8.
    static double rowY(double r) { return 40 + 4 * r; }

    // 70 participants of the widest names in two classes, a cup of the
    // given number of columns; the clubs of every second one have no short
    // name.
    void addWideCup(int columns)
    {
        // A small solid-colour JPEG is saved as Logo.jpg in the working folder, so the wide cup is
        // printed with that file present.
        QImage logo(70, 36, QImage::Format_RGB32);
        logo.fill(QColor(0, 80, 160));
        ASSERT_TRUE(logo.save(QStringLiteral("Logo.jpg"), "jpg"));
        f->Text4.setText(WidestText(QStringLiteral("Talcup "), 80));
        CupTable.CupClassNames[YouthCell] = WidestText(QStringLiteral("Jugend "), 60);
        CupTable.CupClassNames[AdultCell] = WidestText(QStringLiteral("Allgemeine Klasse "), 60);
        // Odd i takes the club without a short name (index 1), and even i takes the wide "WSV"
        // club.
        const int clubs[] = {addClub(WidestText(QStringLiteral("WSV "), 40)), addClub(QString())};
        // The key list and the row counter are reset, so each call builds a fresh cup starting at
        // row 1.
        f->List4.Clear();
        rows = 0;
        for (int i = 1; i <= 70; ++i) {
            const int id = addAthlete(WidestText(QStringLiteral("%1 ").arg(i), 50), 1990, clubs[i % 2]);
            std::vector<Cell> cells;
            for (int c = 1; c <= columns; ++c)
                cells.push_back({3600.0 + i + c, c == 2 && i % 4 == 0 ? 2 : 0, 100 - i, c == 3});
            // The first 45 participants are youths and the remaining 25 are adults, so both
            // classes run over page breaks.
            addRow(id, i <= 45 ? YouthCell : AdultCell, cells);
        }
    }

    // Reassigned whenever a test resets the printer and installs a new recording printer.
    RecordingPrinter *rec = nullptr;
    Form20 *f = nullptr;
    int rows = 0;
};

} // namespace

TEST_F(CupListTest, LandscapePageHeadWithTheColumnsOfTheCup)
{
    const int id = addAthlete(QStringLiteral("AMANN Alex"), 1990);
    addRow(id, AdultCell, {{41.5, 0, 20}, {42, 0, 15}});
    f->Command2.setEnabled(true);
    f->Command2.click();

    // Printing disables the print button again until the next evaluation.
    EXPECT_FALSE(f->Command2.Enabled());
    EXPECT_EQ(rec->jobCount(), 1);
    EXPECT_EQ(rec->pageCount(), 1);
    // Every recorded op is drawn in landscape (orientation 2), while the printer's own setting is
    // back to 1 afterwards.
    for (const PrintOp &op : rec->ops)
        EXPECT_EQ(op.orientation, 2);
    EXPECT_EQ(printer().Orientation, 1);

    const PrintOp *title = textAt(22, 15);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, QStringLiteral("Ergebnisliste Talcup"));
    EXPECT_TRUE(title->bold && title->italic);
    EXPECT_EQ(title->fontSize, 24);
    EXPECT_EQ(title->fontName, QStringLiteral("Arial"));

    // The page label at (260, 12) is followed by the page number " 1 ", which starts exactly where
    // the label's width ends.
    const PrintOp *pageText = textAt(260, 12);
    ASSERT_TRUE(pageText);
    EXPECT_EQ(pageText->text, QStringLiteral("Seite -"));
    EXPECT_EQ(pageText->fontSize, 8);
    EXPECT_TRUE(pageText->italic);
    EXPECT_FALSE(pageText->bold);
    ASSERT_TRUE(rec->findText(QStringLiteral(" 1 ")));
    EXPECT_NEAR(rec->findText(QStringLiteral(" 1 "))->x, 260 + pageText->width, 1e-6);
    ASSERT_TRUE(textAt(260, 25));
    EXPECT_EQ(textAt(260, 25)->fontSize, 7);

    // The head frame: four lines of width 5 round (20, 10)-(275, 30).
    int frame = 0;
    // Only lines of width 5 belong to the head frame. Each of them must run along one of the four
    // frame edges.
    for (const PrintOp &op : rec->ofKind(PrintOp::Kind::Line))
        if (op.drawWidth == 5) {
            ++frame;
            for (double v : {op.x, op.x2})
                EXPECT_TRUE(v == 20 || v == 275) << v;
            for (double v : {op.y, op.y2})
                EXPECT_TRUE(v == 10 || v == 30) << v;
        }
    EXPECT_EQ(frame, 4);

    // Heads of column c stand at 113 + 28(c − 1) for the run and 128 + 28(c − 1) for the points,
    // and the total head stands at 255.
    const struct {
        double x;
        const char *text;
    } heads[] = {{22, "Rang"},     {36, "Name / Klasse"}, {96, "Jahrg."}, {113, "1. Lauf"},
                 {128, "Pkte"},    {141, "2. Lauf"},      {156, "Pkte"},  {255, "Ges. Pkte"}};
    for (const auto &h : heads) {
        const PrintOp *op = textAt(h.x, 32);
        ASSERT_TRUE(op) << h.text;
        EXPECT_EQ(op->text, QString::fromUtf8(h.text));
        EXPECT_EQ(op->fontSize, 11);
        EXPECT_FALSE(op->bold || op->italic);
    }
}

TEST_F(CupListTest, FirstHeadingAt44AndItsFirstRowAt50_8)
{
    const int club = addClub(QStringLiteral("SC Berg"));
    const int id = addAthlete(QStringLiteral("AMANN Alex"), 1990, club);
    const int absent = addAthlete(QStringLiteral("BAUER Ben"), 0);
    // Column 2 is status 1 and dropped, so it shows "naS" and X. Column 3 is status 3 and not
    // dropped, so it shows "dis" and 0 points.
    addRow(id, AdultCell, {{65.32, 0, 20}, {0, 1, 0, true}, {42, 3, 0}});
    // Year 0 prints as 1900. A zero time with status 0 prints a dash. The dropped column 2 still
    // shows its 58 seconds.
    addRow(absent, AdultCell, {{0, 0, 0}, {58, 0, 15, true}, {0, 2, 0}});
    f->Command2_Click();

    const PrintOp *heading = textAt(36, 44);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text, QStringLiteral("Allgemein"));
    EXPECT_EQ(heading->fontSize, 12);
    EXPECT_TRUE(heading->bold);

    // The first row of the first class sits at 50.8 = rowY(2.7), below the heading at 44.
    const double y = 50.8;
    const PrintOp *rank = endingAt(rankEnd(), y);
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->text, QStringLiteral("1"));
    EXPECT_TRUE(rank->bold);
    EXPECT_EQ(rank->fontSize, 9);
    EXPECT_EQ(trimmedAt(36, y), QStringLiteral("AMANN Alex, SC Berg"));
    EXPECT_FALSE(textAt(36, y)->bold);
    EXPECT_EQ(trimmedAt(96, y), QStringLiteral("1990"));
    EXPECT_EQ(trimmedEndingAt(timeEnd(1), y), QStringLiteral("1:05,32"));
    EXPECT_EQ(trimmedEndingAt(pointsEnd(1), y), QStringLiteral("20"));
    // Not in race 2: its status word, and X for the dropped points.
    EXPECT_EQ(trimmedAt(147, y), QStringLiteral("naS"));
    EXPECT_EQ(trimmedEndingAt(pointsEnd(2), y), QStringLiteral("X"));
    EXPECT_EQ(trimmedAt(175, y), QStringLiteral("dis"));
    EXPECT_EQ(trimmedEndingAt(pointsEnd(3), y), QStringLiteral("0"));
    EXPECT_EQ(trimmedEndingAt(totalEnd(), y), QStringLiteral("20"));

    // Row frame in dark grey, width 2.
    bool framed = false;
    // The row frame starts 0.4 mm above the text line and ends 4 mm lower. It spans 23 to 272.
    for (const PrintOp &op : rec->ofKind(PrintOp::Kind::Box))
        if (std::abs(op.y - 50.4) < 1e-6) {
            framed = true;
            EXPECT_NEAR(op.x, 23, 1e-6);
            EXPECT_NEAR(op.x2, 272, 1e-6);
            EXPECT_NEAR(op.y2, 54.4, 1e-6);
            EXPECT_EQ(op.drawWidth, 2);
            EXPECT_EQ(op.colour, colourValue(80, 80, 80));
        }
    EXPECT_TRUE(framed);

    // Second row: no birth date is 1900, a zero time a dash, a dropped
    // result keeps its time.
    const double y2 = 54.8;
    EXPECT_EQ(trimmedAt(36, y2), QStringLiteral("BAUER Ben"));
    EXPECT_EQ(trimmedAt(96, y2), QStringLiteral("1900"));
    EXPECT_EQ(trimmedEndingAt(timeEnd(1), y2), QStringLiteral("-"));
    EXPECT_EQ(trimmedEndingAt(timeEnd(2), y2), QStringLiteral("58,00"));
    EXPECT_EQ(trimmedEndingAt(pointsEnd(2), y2), QStringLiteral("X"));
    EXPECT_EQ(trimmedAt(175, y2), QStringLiteral("niZ"));
}

TEST_F(CupListTest, NumberColumnsEndAtOneXWhateverTheirDigits)
{
    // Kerned "11" is narrower than other digits and a blank narrower than a
    // digit: ranks, times, points and totals of every width end at their
    // column's one right edge, in a cup of three columns and in one of eight
    // (smaller type). One time is over five hours, wider than 14 mm.
    const std::vector<double> times = {5.5, 65.55, 131.3, 65.99, 71.11, 131.98, 111.11, 18000.55};
    // Row k takes its values from index (3k + c) mod 8, so rows are shifted by three. Its points
    // are divided by k + 1 (integer division): 100 becomes 50 for row 1.
    const std::vector<int> points = {100, 80, 60, 10, 9, 1, 5, 0};
    // Three columns use the fixed five-column positions. Eight columns use the compact layout with
    // smaller type.
    for (int columns : {3, 8}) {
        SCOPED_TRACE(columns);
        // The recorder, the keys and the row counter are all cleared, so the second pass neither
        // sees nor adds to the first pass's rows.
        rec->clear();
        f->List4.Clear();
        rows = 0;
        for (int k = 0; k < 3; ++k) {
            std::vector<Cell> cells;
            for (int c = 0; c < columns; ++c)
                cells.push_back({times[std::size_t((3 * k + c) % 8)], 0,
                                 points[std::size_t((3 * k + c) % 8)] / (k + 1)});
            addRow(addAthlete(QStringLiteral("L%1").arg(k)), AdultCell, cells);
        }
        f->Command2_Click();

        // The layout object gives the expected cell size, whether the layout is compact, and the x
        // positions of times and points for this number of columns.
        const CupColumnLayout layout(columns);
        const double size = layout.cellSize;
        // The rows by falling totals.
        std::vector<std::pair<int, int>> order;
        for (int k = 0; k < 3; ++k) {
            int total = 0;
            for (int c = 0; c < columns; ++c)
                total += points[std::size_t((3 * k + c) % 8)] / (k + 1);
            // Sorting on the negated total puts the highest total first. Equal totals would fall
            // back to k.
            order.push_back({-total, k});
        }
        std::sort(order.begin(), order.end());
        for (int line = 0; line < 3; ++line) {
            const int k = order[std::size_t(line)].second;
            SCOPED_TRACE(k);
            const double y = 50.8 + 4 * line;
            EXPECT_EQ(trimmedEndingAt(rankEnd(), y), QString::number(line + 1));
            int total = 0;
            for (int c = 1; c <= columns; ++c) {
                const double time = times[std::size_t((3 * k + c - 1) % 8)];
                const int p = points[std::size_t((3 * k + c - 1) % 8)] / (k + 1);
                total += p;
                // Compact layouts end their times at the layout's cell ends. Otherwise the end is
                // the same as timeEnd.
                const double timeEnd = layout.compact ? layout.cellEndX(c) : 82 + 28 * c + 14;
                // The expected time text is made by the program's own conversion, from seconds
                // through hours, minutes and seconds to WorkText, so it matches the printed
                // format. For example, 65.55 gives a text with a minute part.
                Work.HmsInput = time;
                SecondsToHms();
                FormatHms();
                EXPECT_EQ(trimmedEndingAt(timeEnd, y), trimBlanks(Work.WorkText)) << c;
                EXPECT_EQ(trimmedEndingAt(NumberColumnEndIn(layout.pointsX(c), QStringLiteral("000"), size), y),
                          QString::number(p))
                    << c;
            }
            EXPECT_EQ(trimmedEndingAt(totalEnd(), y), QString::number(total));
        }
        // Checks the page as a whole, beyond the single cells checked above.
        EXPECT_TRUE(PagesAreClean(*rec));
    }
}

// The first club is printed when it names one, otherwise the third. The second club is never
// printed: "AC Zweiter" has only a second club and prints no club.
TEST_F(CupListTest, TheFirstClubElseTheThirdIsPrinted)
{
    const int berg = addClub(QStringLiteral("SC Berg"));
    const int tal = addClub(QStringLiteral("  WSV Tal  "));
    const int nameless = addClub(QString());
    // 39 characters, too wide for the name cell even without a club.
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL");   // 39
    const struct {
        QString name;
        int clubs[3];
        QString printed;   // whole, or what the cut text is a beginning of
        bool cut;
    } cases[] = {
        {QStringLiteral("AA Erster"), {berg, tal, tal}, QStringLiteral("AA Erster, SC Berg"), false},
        {QStringLiteral("AB Dritter"), {0, berg, tal}, QStringLiteral("AB Dritter, WSV Tal"), false},
        {QStringLiteral("AC Zweiter"), {0, tal, 0}, QStringLiteral("AC Zweiter"), false},
        {QStringLiteral("AD Weg"), {9, 0, berg}, QStringLiteral("AD Weg, SC Berg"), false},
        // Cut where the year's column begins, the club first.
        {QStringLiteral("AE 34 Zeichen langer Name xxxxxxxx"), {tal, 0, 0},
         QStringLiteral("AE 34 Zeichen langer Name xxxxxxxx, WSV Tal"), true},
        // A club without a short name prints nothing, not even the separator.
        {QStringLiteral("AF Namenlos"), {nameless, 0, 0}, QStringLiteral("AF Namenlos"), false},
        // A name too wide for the cell by itself is cut too.
        {longName, {berg, 0, 0}, longName, true},
    };
    // n numbers the rows and gives falling points of 50, 49, …, so the printed order is the order
    // of the cases.
    int n = 0;
    for (const auto &c : cases) {
        const int id = addAthlete(c.name, 1990, c.clubs[0], c.clubs[1], c.clubs[2]);
        addRow(id, AdultCell, {{40, 0, 50 - n++}});
    }
    f->Command2_Click();
    for (int k = 0; k < n; ++k) {
        // Case k is on row step 2.7 + k.
        const PrintOp *op = textAt(36, rowY(2.7 + k));
        ASSERT_NE(op, nullptr) << k;
        if (cases[k].cut)
            EXPECT_TRUE(IsMarkedCutOf(op->text, cases[k].printed, 20)) << op->text.toStdString();
        else
            EXPECT_EQ(op->text, cases[k].printed) << k;
        // Whether cut or not, the text must end before the year column at 96.
        EXPECT_LE(op->x + op->width, 95 + 1e-9) << k;
    }
}

TEST_F(CupListTest, AClubOfWhichNothingFitsIsLeftOutWithItsSeparator)
{
    const int club = addClub(QStringLiteral("USC Bad Hofgastein-Dorfgastein"));
    // A name that fits the cell when alone, but not with ", U." after it.
    Printer &p = printer();
    p.FontName = QStringLiteral("Arial");
    p.FontSize = 9;
    p.FontBold = false;
    p.FontItalic = false;
    // The room a name cell offers between x 36 and the year column at 96, less the gap between
    // cells.
    const double room = 96 - 36 - CellGap;
    QString name = QStringLiteral("ÖLLINGER Josef-");
    // The loop stops once name + "i, U." no longer fits. One more i then makes name + ", U." too
    // wide, while the name alone, as asserted, still fits.
    while (p.TextWidth(name + QStringLiteral("i, U.")) <= room)
        name += u'i';
    name += u'i';
    ASSERT_LE(p.TextWidth(name), room);
    addRow(addAthlete(name, 1990, club), AdultCell, {{40, 0, 50}});
    // And one whose cut falls inside the club.
    const QString other = QStringLiteral("EGGER Wilhelmine-Marie");
    // A shorter name, so the cut falls inside the club's long name.
    addRow(addAthlete(other, 1990, club), AdultCell, {{40, 0, 40}});
    f->Command2_Click();

    const PrintOp *alone = textAt(36, rowY(2.7));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->text, name);
    const PrintOp *cut = textAt(36, rowY(3.7));
    ASSERT_NE(cut, nullptr);
    // The printed text must be a marked cut of the full name and club that keeps more than the
    // name and its ", ".
    EXPECT_TRUE(IsMarkedCutOf(cut->text, other + QStringLiteral(", USC Bad Hofgastein-Dorfgastein"),
                              other.size() + 3))
        << cut->text.toStdString();
    EXPECT_TRUE(PagesAreClean(*rec));
}

TEST_F(CupListTest, EqualTotalsPrintRanks1224)
{
    for (const auto &[name, points] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("A"), 30}, {QStringLiteral("B"), 20}, {QStringLiteral("C"), 20},
             {QStringLiteral("D"), 10}, {QStringLiteral("E"), 10}, {QStringLiteral("F"), 5}})
        addRow(addAthlete(name), AdultCell, {{40, 0, points}});
    // The rank counts again in the next class.
    addRow(addAthlete(QStringLiteral("Y")), YouthCell, {{40, 0, 7}});
    f->Command2_Click();
    QStringList ranks;
    const double end = rankEnd();
    // Ranks are the texts whose right edge lies within 0.05 of the rank column's end, below the
    // head. The youth class comes first, so its "1" leads.
    for (const PrintOp &op : rec->texts())
        if (std::abs(op.x + op.width - end) <= 0.05 && op.y > 40)
            ranks << op.text;
    // Equal totals share a rank, and the next rank skips the shared places: 30, 20, 20, 10, 10, 5
    // give 1, 2, 2, 4, 4, 6.
    EXPECT_EQ(ranks, QStringList({"1", "1", "2", "2", "4", "4", "6"}));
}

TEST_F(CupListTest, NewClassGoesToANewPageAfter30RowStepsOr10WithSeparatePages)
{
    const struct {
        const char *name;
        bool separatePages;
        int firstClassRows;
        int pages;
    } cases[] = {{"31.7 steps", false, 29, 2}, {"29.7 steps", false, 27, 1},
                 {"separate, 11.7 steps", true, 9, 2}, {"separate, 9.7 steps", true, 7, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        rec->clear();
        f->List4.Clear();
        rows = 0;
        // Check1 is the page choice. With it set, the limit is 10 steps instead of 30.
        f->Check1.setValue(c.separatePages ? 1 : 0);
        addClass(YouthCell, c.firstClassRows, QStringLiteral("J"));
        addClass(AdultCell, 2, QStringLiteral("A"));
        f->Command2_Click();
        EXPECT_EQ(rec->pageCount(rec->jobCount()), c.pages);
        const PrintOp *second = rec->findText(QStringLiteral("Allgemein"));
        ASSERT_TRUE(second);
        EXPECT_EQ(second->page, c.pages);
        if (c.pages == 2)
            EXPECT_NEAR(second->y, 44, 1e-6);
        else
            EXPECT_NEAR(second->y, rowY(2.7 + c.firstClassRows + 1), 1e-6);
    }
}

TEST_F(CupListTest, AClassRunningOverAPageContinuesUnderItsName)
{
    addClass(AdultCell, 40, QStringLiteral("A"));
    f->Command2_Click();
    ASSERT_EQ(rec->pageCount(), 2);
    // 36 rows on the first page, then the heading again with its note.
    EXPECT_EQ(trimmedAt(36, rowY(2.7 + 35)), QStringLiteral("A 036"));
    const PrintOp *again = textAt(36, 44, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, QStringLiteral("Allgemein"));
    EXPECT_TRUE(again->bold);
    const PrintOp *note = rec->findText(QStringLiteral("  - Fortsetzung"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->page, 2);
    EXPECT_FALSE(note->bold);
    // The note follows the repeated heading directly, at the heading's own height.
    EXPECT_NEAR(note->x, 36 + again->width, 1e-6);
    EXPECT_NEAR(note->y, 44, 1e-6);
    EXPECT_EQ(trimmedAt(36, 50.8, 2), QStringLiteral("A 037"));
    // Ranks continue across the page: the first row of page 2 is rank 37.
    EXPECT_EQ(trimmedEndingAt(rankEnd(), 50.8, 2), QStringLiteral("37"));
    // The second page has its own head.
    EXPECT_EQ(textAt(22, 15, 2)->text, QStringLiteral("Ergebnisliste Talcup"));
    EXPECT_TRUE(rec->findText(QStringLiteral(" 2 ")));
}

TEST_F(CupListTest, APageBreakAtTheEndOfAClassPrintsNoContinuation)
{
    // Thirty-six youth rows fill page 1 exactly. The adult class then opens page 2 with a plain
    // heading.
    addClass(YouthCell, 36, QStringLiteral("J"));
    addClass(AdultCell, 3, QStringLiteral("A"));
    f->Command2_Click();
    EXPECT_EQ(rec->pageCount(), 2);
    EXPECT_FALSE(rec->findText(QStringLiteral("  - Fortsetzung")));
    const PrintOp *heading = rec->findText(QStringLiteral("Allgemein"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->page, 2);
    EXPECT_NEAR(heading->y, 44, 1e-6);
}

TEST_F(CupListTest, ACupWithoutParticipantsPrintsTheHeadOnly)
{
    CupTable.CupRaceCount = 0;
    f->Command2_Click();
    EXPECT_EQ(rec->jobCount(), 1);
    EXPECT_EQ(rec->pageCount(), 1);
    // With no participants, every text stays inside the page head above y 40.
    for (const PrintOp &op : rec->texts())
        EXPECT_LT(op.y, 40) << op.text.toStdString();
}

TEST_F(CupListTest, MoreThanFiveColumnsStayInsideTheFrame)
{
    for (int columns : {6, 8, 10}) {
        SCOPED_TRACE(columns);
        rec->clear();
        f->List4.Clear();
        rows = 0;
        std::vector<Cell> cells;
        for (int c = 1; c <= columns; ++c)
            cells.push_back({3600.0 + 59.99, c == 2 ? 1 : 0, 100, c == 3});
        addRow(addAthlete(QStringLiteral("AMANN Alex")), AdultCell, cells);
        f->Command2_Click();
        // Every head and every cell of a column ends before the next begins,
        // and the last before the total.
        for (double y : {32.0, 50.8}) {
            std::vector<const PrintOp *> line;
            for (const PrintOp &op : rec->ops)
                if (op.kind == PrintOp::Kind::Text && std::abs(op.y - y) < 1e-6 && op.x > 100
                    && op.x < 250)
                    line.push_back(&op);
            std::sort(line.begin(), line.end(), [](auto *a, auto *b) { return a->x < b->x; });
            // Between x 100 and 250, each column gives exactly two texts on the head line and on
            // the row line: the run or time, and the points.
            ASSERT_EQ(line.size(), std::size_t(2 * columns));
            for (std::size_t k = 0; k + 1 < line.size(); ++k)
                EXPECT_LE(line[k]->x + line[k]->width, line[k + 1]->x)
                    << line[k]->text.toStdString() << " / " << line[k + 1]->text.toStdString();
            // The last cell must end before the total at 255.
            EXPECT_LE(line.back()->x + line.back()->width, 255);
        }
    }
}

TEST_F(CupListTest, PrintsTheStandingsOfAnEvaluation)
{
    const int a = addAthlete(QStringLiteral("AMANN Alex"), 1990);
    const int b = addAthlete(QStringLiteral("BAUER Ben"), 1991);
    addRace(2, QStringLiteral("Zwei"), {{a, 40}, {b, 41}});
    addRace(3, QStringLiteral("Drei"), {{b, 40}, {a, 41}});
    // The cup window opened anew sees the new races.
    f->Unload();
    destroyUnloadedWindows();
    FillRaceList();
    Form20 &cup = openCup();
    cup.Text4.setText(QStringLiteral("Talcup"));
    mark(cup, {2, 3});
    cup.Text3.setText(QStringLiteral("0"));
    cup.Command1.click();
    ASSERT_TRUE(cup.Command2.Enabled());
    cup.Command2.click();
    EXPECT_EQ(trimmedAt(36, 44), QStringLiteral("Allgemein"));
    // Both totals are 35 (20 + 15). They share rank 1, and AMANN comes first by name.
    EXPECT_EQ(trimmedAt(36, 50.8), QStringLiteral("AMANN Alex"));
    EXPECT_EQ(trimmedAt(36, 54.8), QStringLiteral("BAUER Ben"));
    EXPECT_EQ(trimmedEndingAt(rankEnd(), 54.8), QStringLiteral("1"));
    EXPECT_EQ(trimmedEndingAt(totalEnd(), 50.8), QStringLiteral("35"));
    EXPECT_EQ(trimmedEndingAt(timeEnd(1), 50.8), QStringLiteral("40,00"));
    EXPECT_EQ(trimmedEndingAt(timeEnd(2), 50.8), QStringLiteral("41,00"));
}

TEST_F(CupListTest, WidestNames_NothingOverlapsOrLeavesTheSheet)
{
    for (int columns : {3, 8}) {
        SCOPED_TRACE(columns);
        // The printer is reset and a new recorder installed, so each pass checks only its own
        // pages.
        resetPrinter();
        rec = &useRecordingPrinter();
        addWideCup(columns);
        f->Command2_Click();
        // Seventy rows need at least two pages.
        ASSERT_GE(rec->pageCount(), 2);
        EXPECT_TRUE(PagesAreClean(*rec));
        // The club without a short name leaves no bare separator.
        for (const PrintOp &op : rec->texts())
            EXPECT_FALSE(op.text.endsWith(QStringLiteral(", "))) << op.text.toStdString();
    }
}

// The window hands over its cup name, its keys in list order and its page
// choice: printed from those values, the standings are the window's
// printout, whatever the window shows by then.
TEST_F(CupListTest, TheStandingsHandedOverAreTheWindowsPrintout)
{
    // Nine youth rows make 11.7 steps, above the limit of 10 for separate pages, so the adult
    // class goes to page 2.
    addClass(YouthCell, 9, QStringLiteral("J"));
    addClass(AdultCell, 2, QStringLiteral("A"));
    f->Check1.setValue(1);
    f->Command2.setEnabled(true);
    f->Command2.click();
    EXPECT_FALSE(f->Command2.Enabled());
    ASSERT_EQ(rec->jobCount(), 1);
    ASSERT_EQ(rec->pageCount(1), 2);
    // The window's own printout is copied before the window is changed and the printer reset.
    const std::vector<PrintOp> windowPages = rec->ops;

    // The request takes the window's cup name, its keys in list order and its page choice.
    // Everything changed after this point must not reach the printout.
    CupListRequest request;
    request.cupName = f->Text4.Text();
    for (int k = 0; k < f->List4.ListCount(); ++k)
        request.keys.append(f->List4.List(k));
    request.separatePages = true;
    f->Text4.setText(QStringLiteral("Anderer Cup"));
    f->Check1.setValue(0);
    f->List4.Clear();
    resetPrinter();
    rec = &useRecordingPrinter();
    PrintCupList(request);
    EXPECT_TRUE(SameDrawing(rec->ops, windowPages));
}

// Not run by default: the wide cup on the PDF printer, copied into the
// folder ZIRPA_PDF_OUT names.
TEST_F(CupListTest, DISABLED_WidestNamesAsPdf)
{
    const QString out = qEnvironmentVariable("ZIRPA_PDF_OUT");
    ASSERT_FALSE(out.isEmpty());
    QDir().mkpath(out);
    for (int columns : {3, 8}) {
        addWideCup(columns);
        resetPrinter();
        // Each pass expects exactly one PDF in the PDF folder. Moving it out below leaves the
        // folder empty for the next pass.
        ASSERT_TRUE(selectPrinter(pdfPrinterName()));
        f->Command2_Click();
        const QStringList files = QDir(QStringLiteral("PDF")).entryList({QStringLiteral("*.pdf")});
        ASSERT_EQ(files.size(), 1);
        const QString target = out + QStringLiteral("/cup%1.pdf").arg(columns);
        QFile::remove(target);
        ASSERT_TRUE(QFile::rename(QStringLiteral("PDF/") + files.first(), target));
    }
}
