/*
 * Prints the cup result list in landscape: a page head with one heading pair per cup column, then
 * a bold heading for each class cell and one framed row per participant. Rows follow the order of
 * request.keys. PrintCupList holds the athlete file open while a CupListJob runs. The job reads
 * athlete and club records into Rec and tracks its vertical position in r, counted in line units
 * from each page head. CupColumnLayout narrows the columns and their fonts once there are more
 * than five race columns.
 */
#include "CupList.h"

#include <QDate>
#include <algorithm>

#include "CupEvaluation.h"
#include "core/NumberTimeText.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "lists/CupTable.h"
#include "lists/ListRows.h"
#include "lists/PrintHelpers.h"
#include "platform/Colours.h"
#include "platform/DateText.h"
#include "platform/NumberText.h"
#include "platform/Printer.h"
#include "platform/Redraw.h"
#include "platform/Strings.h"

CupColumnLayout::CupColumnLayout(int columns)
{
    // With five or fewer columns, the default layout is kept. Beyond that, the 144 units are
    // shared out; for example, 8 columns give step 18, headSize 11*18/28 ≈ 7.07, and cellSize
    // 9*18/28 ≈ 5.79, which is raised to 6.
    if (columns <= 5)
        return;
    compact = true;
    step = 144.0 / columns;
    headSize = std::clamp(11 * step / 28, 6.0, 11.0);
    cellSize = std::clamp(9 * step / 28, 6.0, 9.0);
}

double CupColumnLayout::timeEndX(int c) const
{
    // In the compact layout, times end at the cell's end. Otherwise they end at a fixed time width
    // after timeX.
    return compact ? cellEndX(c) : timeX(c) + HmsPaddedWidth;
}

namespace {

// Where the name and the club of a row begin, and the column after them.
constexpr double NameX = 36, YearX = 96;
// The title ends before the logo at x 205.
constexpr double TitleLimit = 205 - 22 - CellGap;
// Class headings end inside the rows' frames.
constexpr double FrameRight = 272;

// Runs one print of the list. r counts line units since the page head, and y() turns it into a
// position on the page.
class CupListJob {
public:
    explicit CupListJob(const CupListRequest &request)
        : request(request), layout(CupTable.CupRaceCount)
    {
        // Clamping keeps every column loop inside the table's columns.
        columns = std::clamp(CupTable.CupRaceCount, 0, CupColumns);
    }
    void run();

private:
    // For example, r = 2.7 places a line at 40 + 10.8 = 50.8.
    double y() const { return 40 + 4 * r; }
    void pageHead();
    void classHeading(int cell, bool continued);
    void row(int i, int rank);
    // The name and the club as they fit before the year column.
    QString nameAndClub() const;

    const CupListRequest &request;
    Printer &p = printer();
    CupColumnLayout layout;
    int columns = 0;
    double r = 0;
};

void CupListJob::run()
{
    const HourglassWhile hourglass;
    OpenAthleteAndClubFilesIfClosed();
    // Landscape applies for the whole job and is set back to 1 once the document has ended.
    p.Orientation = 2;
    p.setJobTitle(QStringLiteral("Ergebnisliste ") + request.cupName);
    ListPrint.PageNo = 0;
    pageHead();

    const int n = int(request.keys.size());
    int cell = -1;
    bool anyCell = false;
    int counter = 0, tieRank = 0, lastTotal = 0;
    for (int k = 0; k < n; ++k) {
        const int i = CupRowOfKey(request.keys[k]);
        // A key that names no row is skipped entirely.
        if (i == 0)
            continue;
        const int rowCell = CupTable.CupClassCell[std::size_t(i)];
        // A new class cell restarts the tie ranking. It starts a new page when separate pages were
        // asked for and more than 10 units are used, or in any case after 30 units.
        if (!anyCell || rowCell != cell) {
            anyCell = true;
            cell = rowCell;
            counter = 0;
            tieRank = 0;
            if ((request.separatePages && r > 10) || r > 30) {
                p.NewPage();
                letWindowSystemRedraw();
                pageHead();
            }
            classHeading(cell, false);
        }

        const int total = CupTable.CupPoints[std::size_t(i)][0];
        ++counter;
        // Equal totals share a rank: totals 40, 40, 35 get ranks 1, 1, 3.
        if (counter == 1 || total != lastTotal)
            tieRank = counter;
        lastTotal = total;
        row(i, tieRank);

        r += 1;
        // A full page breaks only if more keys follow. The heading is repeated as a continuation
        // only when the next key's row is in the same class cell.
        if (p.CurrentY > 160 && r > 38 && k < n - 1) {
            p.NewPage();
            letWindowSystemRedraw();
            pageHead();
            const int next = CupRowOfKey(request.keys[k + 1]);
            if (next != 0 && CupTable.CupClassCell[std::size_t(next)] == cell)
                classHeading(cell, true);
        }
    }

    p.EndDoc();
    letWindowSystemRedraw();
    p.Orientation = 1;
}

void CupListJob::pageHead()
{
    // Resetting r makes the rows start again at y 40 on every page.
    r = 0;
    // The cup's name in the race name's place, and no title under it.
    ListHeadStyle style;
    style.Name = QStringLiteral("Ergebnisliste ") + request.cupName;
    style.NameY = 15;
    style.RaceNameLimit = TitleLimit;
    style.PageNumberX = 260;
    style.FrameRight = 275;
    ListPageHead(style);

    PrintLogo(205, 11);

    p.FontSize = 11;
    auto head = [this](double x, const QString &text) {
        p.CurrentX = x;
        p.CurrentY = 32;
        p.Print(text);
    };
    head(22, QStringLiteral("Rang"));
    head(36, QStringLiteral("Name / Klasse"));
    head(96, QStringLiteral("Jahrg."));
    p.FontSize = layout.headSize;
    for (int c = 1; c <= columns; ++c) {
        head(layout.headX(c), QString::number(c) + QStringLiteral(". Lauf"));
        head(layout.pointsX(c), QStringLiteral("Pkte"));
    }
    p.FontSize = 11;
    head(255, QStringLiteral("Ges. Pkte"));
}

void CupListJob::classHeading(int cell, bool continued)
{
    // A class heading takes one unit before its line and 1.7 after it, so r becomes fractional.
    r += 1;
    p.CurrentX = 36;
    p.CurrentY = y();
    p.FontSize = 12;
    p.FontBold = true;
    if (continued) {
        // The suffix prints non-bold, so its width is measured non-bold and kept free on the
        // heading line, which stays open for it.
        const QString more = QStringLiteral("  - Fortsetzung");
        p.FontBold = false;
        const double moreWidth = p.TextWidth(more);
        p.FontBold = true;
        PrintFitted(NameX, y(), CupClassName(cell), FrameRight - moreWidth - NameX - CellGap,
                    FitKind::Cell, PrintEnd::StayOnLine, CupTable.CupClassNames);
        p.FontBold = false;
        p.Print(more);
    } else {
        PrintFitted(NameX, y(), CupClassName(cell), FrameRight - NameX - CellGap,
                    FitKind::Cell, PrintEnd::NewLine, CupTable.CupClassNames);
    }
    p.FontBold = false;
    r += 1.7;
}

QString CupListJob::nameAndClub() const
{
    const double width = YearX - NameX - CellGap;
    const QString name = trimBlanks(Rec.AthleteName);
    // The first club, else the third; the second does not count here.
    int club = Rec.AthleteClub1;
    if (club < 1 || club > Rec.ClubCount)
        club = Rec.AthleteClub3;
    if (club < 1 || club > Rec.ClubCount)
        return FitToWidth(name, width);
    Rec.CurrentClubNo = club;
    ReadClubRecord();
    const QString clubName = trimBlanks(Rec.ClubShortName);
    if (clubName.isEmpty())
        return FitToWidth(name, width);
    // The cell's width, not a count of characters, cuts the club first and,
    // when the name alone is too wide, the name. A club of which not a
    // character is left is left out, separator and all.
    const QString whole = name + QStringLiteral(", ") + clubName;
    const QString cut = FitToWidth(whole, width);
    // The cut is kept when the whole text fits, or when it is at least four characters longer than
    // the name. A five-character name, for example, needs a cut of nine or more characters;
    // otherwise the name is fitted alone.
    if (cut == whole || cut.size() >= name.size() + 4)
        return cut;
    return FitToWidth(name, width);
}

void CupListJob::row(int i, int rank)
{
    const auto row = std::size_t(i);
    const int athlete = CupTable.CupAthleteNo[row];
    // An athlete number outside the file clears the fields, so the previous row's name cannot
    // carry over.
    if (athlete >= 1 && athlete <= Rec.AthleteCount) {
        Rec.CurrentAthleteId = athlete;
        ReadAthleteRecord();
    } else {
        ClearAthleteFields();
    }

    // Ranks, times and points end where their widest number printed from
    // the column's x ends.
    const QString widestPoints = QStringLiteral("000");
    p.FontSize = 9;
    p.FontBold = true;
    // The rank ends where a three-digit number printed from x 25 would end.
    PrintEndingAt(NumberColumnEnd(25, widestPoints), y(), num::plainNumberText(rank));

    p.FontBold = false;
    p.CurrentX = NameX;
    p.CurrentY = y();
    p.Print(nameAndClub());

    // A birth date not given is 1.1.1900 and prints as 1900.
    const QDate birth = dates::dateFromOle(Rec.AthleteBirthDate);
    if (birth.isValid()) {
        p.CurrentX = 96;
        p.CurrentY = y();
        p.Print(QString::number(birth.year()));
    }

    p.FontSize = layout.cellSize;
    for (int c = 1; c <= columns; ++c) {
        const auto col = std::size_t(c);
        const int status = CupTable.CupStatus[row][col];
        const double time = CupTable.CombiTimes[row][col];
        // A run status prints its name, or its number when there is no name for it; a status of 0
        // prints the time, or "-" when the time is zero.
        if (status > 0) {
            const QString word = status < int(App.StatusNames.size())
                ? App.StatusNames[std::size_t(status)]
                : num::plainNumberText(status);
            if (layout.compact) {
                PrintEndingAt(layout.cellEndX(c), y(), word);
            } else {
                p.CurrentX = layout.statusX(c);
                p.CurrentY = y();
                p.Print(word);
            }
        } else {
            const QString text = time == 0 ? QStringLiteral("-") : PrintedTime(time);
            PrintEndingAt(layout.timeEndX(c), y(), text);
        }

        // A dropped column shows X in place of its points.
        PrintEndingAt(NumberColumnEnd(layout.pointsX(c), widestPoints), y(),
                      CupTable.CupDropped[row][col] == 1
                          ? QStringLiteral("X")
                          : num::plainNumberText(CupTable.CupPoints[row][col]));
    }

    p.FontSize = 9;
    PrintEndingAt(NumberColumnEnd(265, widestPoints), y(),
                  num::plainNumberText(CupTable.CupPoints[row][0]));

    p.DrawWidth = 2;
    // The box reaches from 0.4 above the row's y to 3.6 below it.
    p.Line(23, 39.6 + 4 * r, 272, 43.6 + 4 * r, colourValue(80, 80, 80), LineShape::Box);
}

} // namespace

void PrintCupList(const CupListRequest &request)
{
    // The read scope stays open for the whole print, because every row reads an athlete record.
    const RecordFile::ReadScope athletes(Channels.AthleteFile);
    CupListJob job(request);
    job.run();
}
