/*
 * Shared helpers for the list printouts. They build slot orders through the shared sort list, load
 * a slot's athlete and club into Rec, print the usual columns, and page the rows. Most of them
 * read or overwrite Rec's current athlete and club, so ReadSlotAthlete must come before the
 * printing helpers that use Rec.AthleteName or the athlete's clubs. BandedRows advances a caller's
 * row counter by reference and puts class bands between the rows.
 */
#include "ListRows.h"

#include <QDate>

#include "PrintHelpers.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "platform/Colours.h"
#include "platform/DateText.h"
#include "platform/Redraw.h"
#include "platform/NumberText.h"
#include "platform/Printer.h"
#include "platform/Strings.h"
#include "race/ClassAssignment.h"

SortedTextList &PrintSortList()
{
    return ListPrint.SortList;
}

// Each key is the prefix, the trimmed name, three blanks and the slot number, so slot 12 of
// "Meier" ends in "   12". Slots without an athlete, refused by listed, or with an empty name are
// left out.
std::vector<int> SortedEntrySlots(const std::function<QString(int slot)> &keyPrefix,
                                  const std::function<bool(int slot)> &listed)
{
    SortedTextList &list = PrintSortList();
    list.clear();
    for (int slot = 1; slot <= MaxSlots; ++slot) {
        if (Race.SlotAthleteId[slot] == 0 || (listed && !listed(slot)))
            continue;
        ReadSlotAthlete(slot);
        if (Rec.AthleteName.isEmpty())
            continue;
        list.add(keyPrefix(slot) + Rec.AthleteName + blanks(3) + num::plainNumberText(slot));
    }
    letWindowSystemRedraw();
    letWindowSystemRedraw();

    std::vector<int> entries;
    entries.reserve(std::size_t(list.count()));
    for (const QString &line : list.lines())
        if (const int slot = SortLineSlot(line))
            entries.push_back(slot);
    return entries;
}

int SortLineSlot(const QString &line)
{
    // The last four characters always hold the slot: with three blanks before it, even a one-digit
    // slot leaves no name character in them.
    const int slot = num::toInt32(num::numericValue(rightChars(line, 4)));
    return slot >= 1 && slot <= MaxSlots ? slot : 0;
}

void ReadSlotAthleteRecord(int slot)
{
    Rec.CurrentAthleteId = Race.SlotAthleteId[slot];
    // An id outside 1..AthleteCount clears the fields instead, so the previous athlete's data is
    // not printed for this slot.
    if (Rec.CurrentAthleteId >= 1 && Rec.CurrentAthleteId <= Rec.AthleteCount)
        ReadAthleteRecord();
    else
        ClearAthleteFields();
}

void ReadSlotAthlete(int slot)
{
    ReadSlotAthleteRecord(slot);
    Rec.AthleteName = trimBlanks(Rec.AthleteName);
}

QString SlotGroupName(int slot)
{
    const int group = Race.SlotGroup[slot];
    return group >= 0 && group <= NameCount ? Race.GroupNames[group] : QString();
}

QString SlotClassOrGroup(int slot)
{
    return Rec.EvalByClass == 1 ? SlotCellDesignation(slot) : SlotGroupName(slot);
}

std::span<const QString> ClassOrGroupTexts()
{
    if (Rec.EvalByClass == 1)
        return Race.ClassDesignations;
    return Race.GroupNames;
}

QString StatusName(int status)
{
    return status >= 0 && status < int(App.StatusNames.size()) ? App.StatusNames[status]
                                                                : QString();
}

int SlotClubNo(int slot)
{
    // Picks one of the athlete's three clubs, so the athlete record must already be read; any
    // other value means no club.
    switch (Race.SlotClub[slot]) {
    case 1: return Rec.AthleteClub1;
    case 2: return Rec.AthleteClub2;
    case 3: return Rec.AthleteClub3;
    default: return 0;
    }
}

QString SlotClubText(int slot)
{
    const int club = SlotClubNo(slot);
    if (club < 1 || club > Rec.ClubCount)
        return {};
    Rec.CurrentClubNo = club;
    ReadClubRecord();
    const QString shortName = trimBlanks(Rec.ClubShortName);
    // The short name is preferred; the full name is used when the short name is blank.
    return shortName.isEmpty() ? trimBlanks(Rec.ClubFullName) : shortName;
}

void PrintBirthYear(double x, double y)
{
    // An invalid birth date prints nothing.
    const QDate birth = dates::dateFromOle(Rec.AthleteBirthDate);
    if (birth.isValid())
        PrintAt(x, y, birth.year());
}

void PrintNumberNameSexYear(int slot, double y, double sexX)
{
    PrintAt(20, y, Race.SlotStartNo[slot]);
    PrintAt(45, y, FitToColumn(Rec.AthleteName, 45, sexX));
    // Only 1 prints "m"; every other value prints "w".
    PrintAt(sexX, y, Rec.AthleteSex == 1 ? QStringLiteral("m") : QStringLiteral("w"));
    PrintBirthYear(sexX + 10, y);
}

void PrintNumberNameClub(int slot, double y, int clubChars, double clubEnd)
{
    // The start number is right-aligned in four characters: 7 becomes "   7".
    PrintAt(20, y, rightChars(blanks(4) + num::plainNumberText(Race.SlotStartNo[slot]), 4));
    PrintAt(34, y, FitToColumn(FirstChars(Rec.AthleteName, 26), 34, 79));
    const QString club = SlotClubText(slot);
    if (!club.isEmpty())
        PrintAt(79, y, FitToColumn(FirstChars(club, clubChars), 79, clubEnd));
}

void PrintClassCell(double x, double y, const QString &text, double nextX,
                    std::span<const QString> apart)
{
    PrintFitted(x, y, text, nextX - x - CellGap, FitKind::Cell, PrintEnd::NewLine, apart);
}

void PrintClassBand(int slot, double r, double left, double textX, double right)
{
    Printer &p = printer();
    // The band runs from 2.1 above to 2.5 below 42 + 4.5·r, so for r = 2 it spans 48.9 to 53.5.
    GreyBand(left, 42 + 4.5 * r - 2.1, right, 42 + 4.5 * r + 2.5, colourValue(192, 192, 192));
    p.FontSize = 11;
    p.FontBold = false;
    p.FontItalic = true;
    PrintFitted(textX, ListRowY(r), SlotClassOrGroup(slot) + u' ', right - textX - CellGap,
                FitKind::Cell, PrintEnd::StayOnLine, ClassOrGroupTexts());
    p.FontItalic = false;
}

std::vector<ColumnHead> NumberNameSexYearHeads(double sexX)
{
    return {{20, QStringLiteral("StartNr.")},
            {45, QStringLiteral("Name")},
            {sexX, QStringLiteral("m/w")},
            {sexX + 10, QStringLiteral("Jahr")}};
}

void PrintEntryRows(const std::vector<int> &entries,
                    const std::function<bool(double row)> &breaksPage, void (*pageHead)(),
                    void (*entryRow)(int slot, double row))
{
    double row = 0;
    for (const int slot : entries) {
        Work.CurrentSlot = slot;
        ReadSlotAthlete(slot);
        row += 1;
        // breaksPage judges the row about to be printed; after a break the page head is printed
        // and that entry becomes row 1.
        if (breaksPage(row)) {
            printer().NewPage();
            pageHead();
            row = 1;
        }
        entryRow(slot, row);
    }
}

BandedRows::BandedRows(double &row, std::function<void()> newPage,
                       std::function<void(int slot)> band)
    : row_(row), newPage_(std::move(newPage)), band_(std::move(band))
{
}

void BandedRows::next(int slot, bool opensClass, bool repeatBand)
{
    const Printer &p = printer();
    if (opensClass) {
        // Only the first band drops a row. From 0, row goes to −1, then +2 gives 1 for the band
        // and +1 gives 2 for the entry. Later bands add a blank row before themselves.
        if (bands_ == 0)
            row_ -= 1;
        ++bands_;
        row_ += 2;
        // A class is not opened low on the page (below 240), though only once more than ten rows
        // are filled.
        if (p.CurrentY > 240 && row_ > 10)
            newPage_();
        band_(slot);
    }
    row_ += 1;
    if (p.CurrentY > 265 && row_ > 10) {
        newPage_();
        // The band is repeated on the new page and takes a row of its own.
        if (repeatBand) {
            band_(slot);
            row_ += 1;
        }
    }
}
