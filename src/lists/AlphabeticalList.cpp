/*
 * Prints the current race's entries as an alphabetical list, sorted by name alone, with start
 * number, name, club and the class cell or group in a framed row. PrintAlphabeticalList keeps the
 * athlete file open for reading and sorts the entry slots. It then starts a new page count, prints
 * the head, and hands the rows to PrintEntryRows, which calls pageHead on each new page and
 * entryRow for each entry.
 */
#include "AlphabeticalList.h"

#include "ListRows.h"
#include "PrintHelpers.h"
#include "core/SharedState.h"
#include "platform/Printer.h"
#include "platform/Redraw.h"
#include "race/ClassAssignment.h"

namespace {

void pageHead()
{
    ListPageHead(PictureListHead(QStringLiteral("Alphabetische Teilnehmerliste")));

    // The fourth heading follows EvalByClass, which also decides the row's fourth cell.
    PrintColumnHeads(
        10, 38,
        {{20, QStringLiteral("St.Nr.")},
         {34, QStringLiteral("Name")},
         {79, QStringLiteral("Verein/Mannschaft")},
         {130, Rec.EvalByClass != 0 ? QStringLiteral("Klasse") : QStringLiteral("Gruppe")}});
}

void entryRow(int slot, double row)
{
    Printer &p = printer();
    const double y = ListRowY(row);
    p.FontName = QStringLiteral("Arial");
    p.FontBold = false;
    p.FontItalic = false;
    p.FontSize = 9;
    PrintNumberNameClub(slot, y, 25, 130);
    // Inside the row's frame.
    if (Rec.EvalByClass == 1)
        PrintClassCell(130, y, SlotCellDesignation(slot), 190, Race.ClassDesignations);
    else if (Rec.EvalByClass == 0)
        PrintClassCell(130, y, SlotGroupName(slot), 190, Race.GroupNames);

    // The row's frame; it leaves the position at its bottom-right corner,
    // where the next row's page test reads it.
    p.DrawWidth = 2;
    p.FillColor = App.ColourTable[8];
    // The frame of row n runs from 39.5 + 4.5·n mm down 4.5 mm: row 2 spans 48.5 to 53.
    p.Line(20, 39.5 + 4.5 * row, 190, 39.5 + 4.5 * (row + 1), 0, LineShape::Box);
}

} // namespace

void PrintAlphabeticalList()
{
    const RecordFile::ReadScope athletes(Channels.AthleteFile);
    const HourglassWhile hourglass;

    // By name alone.
    const std::vector<int> entries = SortedEntrySlots([](int) { return QString(); });

    Printer &p = printer();
    // Page numbers restart with each printout.
    ListPrint.PageNo = 0;
    p.setJobTitle(QStringLiteral("Alphabetische Teilnehmerliste"), Rec.RaceName);
    pageHead();
    // At least ten rows on a page.
    PrintEntryRows(
        entries, [&p](double row) { return p.CurrentY > 265 && row > 10; }, pageHead,
        entryRow);
    p.EndDoc();
}
