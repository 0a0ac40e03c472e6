#pragma once
// The helpers every printed list and certificate shares: boxes, centred and
// right-aligned texts, grey bands, the logo and the head of a list page. They
// print on the current printer (platform/Printer.h) in its current font and
// take their text from WorkText, as it stands.
#include <QImage>
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Printer.h"
#include "platform/TextOrder.h"

struct ListPrintState {
    // The rectangle PrintBox draws, in mm; the bottom in whole millimetres.
    float BoxLeft = 0, BoxTop = 0, BoxRight = 0;
    std::int16_t BoxBottom = 0;

    // The pictures of the list heads: the emblem beside the head frame and
    // the narrow strip right of it. The print window may put its own in;
    // left null, the program's pictures are taken (LoadHeadPictures).
    QImage HeadEmblemPicture, HeadStripPicture;

    // The running list: ListPageHead counts the pages (0 before the first)
    // and, for the lists that want it, sets the row counter to 1.
    int PageNo = 0;
    double RowCounter = 0;

    // The club ticked and chosen in the print window (its record number,
    // whether the window is shown or not), else 0; the print window keeps it.
    int ChosenClub = 0;

    // The print jobs order their rows here (PrintSortList).
    SortedTextList SortList;
};

extern ListPrintState ListPrint;

// The four edges of BoxLeft, BoxTop, BoxRight, BoxBottom as black lines of
// the current DrawWidth: top left to right, right downwards, bottom right to
// left, left upwards.
void PrintBox();
// WorkText centred on the page / 7 mm right of the middle of the left half /
// 3 mm right of the middle of the right half, at the current y; then the
// position is on the next line.
void PrintCentred();
void PrintCentredLeftHalf();
void PrintCentredRightHalf();
// WorkText ending at the current x; afterwards CurrentX is that x again and
// CurrentY one line lower.
void PrintRightAligned();

// The item printed at (x, y) in the current font.
void PrintAt(double x, double y, const PrintItem &item, PrintEnd end = PrintEnd::NewLine);

// A column head of a list page.
struct ColumnHead {
    double x;
    QString text;
    double maxWidth = 0;    // 0: printed as it stands; else fitted to that width
                            // (made smaller, then cut in the middle)
};

// The column heads of a list page at y, bold and not italic in `size`
// points; bold is off afterwards.
void PrintColumnHeads(double size, double y, const std::vector<ColumnHead> &heads);

// A time as the lists print it (FormatHms); WorkText holds it as well.
QString PrintedTime(double seconds);

// Columns of numbers (times, ranks, start numbers, points) are right-aligned
// on their measured widths: a blank is narrower than a digit and a kerned
// pair of digits narrower than others, so numbers padded with blanks and
// printed from one x end apart.
//
// The text without its surrounding blanks, ending at `right` on the line at
// y in the current font (PrintRightAligned).
void PrintEndingAt(double right, double y, const QString &text);
// Where the numbers of a column printed from x end: where `widest` (its
// widest number, such as "000.") ends when printed there in the current font.
double NumberColumnEnd(double x, const QString &widest);
// The time of a column printed from x: it ends where FormatHms pads it to,
// HmsPaddedWidth to the right of x.
void PrintTimeColumn(double x, double y, double seconds);

// A class, group or team band: the rectangle filled solid in the colour,
// with FillStyle 4, FillColor the colour and DrawWidth 1 left set.
void GreyBand(double left, double top, double right, double bottom, double colour);

// The text as it fits into a cell of width mm in the current font: a text
// that fits stays as it is; a wider one is cut and ends with "." so that the
// reader sees it goes on: the longest beginning that fits with the "." after
// it, without the blanks, commas, hyphens and slashes before the cut. Empty
// when not even that fits. The character limits of the cells alone would let
// wide capitals run into the next column. The cost grows with the part that
// fits, not with the text, so a text of any length is cut quickly.
QString FitToWidth(const QString &text, double width);

// The first n characters of text, as the lists' character limits cut a name
// or a club: a cut leaves no blank, comma, hyphen or slash at its end.
QString FirstChars(const QString &text, qsizetype n);

// The text cut in the middle for a cell of width mm in the current font: a
// text that fits stays as it is; a wider one keeps its beginning and its end
// with "…" between them, so that texts that differ at their end (a class's
// "weiblich" and "männlich", numbered groups, a race's year) still print
// apart. The end kept reaches back past what the text has in common at its
// end with any of `apart` (the other texts of its kind on the page), where
// the room allows, so that no two of them print alike however narrow the
// cell. Empty when not even the mark fits.
QString FitToWidthMiddle(const QString &text, double width,
                         std::span<const QString> apart = {});

// The smallest sizes a text is set in before it is cut: a page's heading
// (the organisation, the race, a title), and a cell or band of a list (the
// size of the smallest title the result list prints in its rows).
constexpr double LegibleHeadSize = 8;
constexpr double LegibleCellSize = 6.5;

// Where a text that is still too wide at the smallest size is cut.
enum class CutMark {
    End,     // FitToWidth: names, clubs, headings
    Middle,  // FitToWidthMiddle: classes, groups, teams, races
};

// A text fitted to a cell, and the size it prints in.
struct FittedText {
    QString text;
    double size = 0;
};

// How text fits a cell of width mm in the current face, bold and italic,
// from the current size: as it is when it fits; else one point smaller at a
// time (the last step down to minSize) until it fits, and cut at minSize when
// it is still too wide. A current size below minSize is not made larger. The
// printer's FontSize is left as it was.
FittedText FitText(const QString &text, double width, double minSize,
                   CutMark cut = CutMark::End, std::span<const QString> apart = {});

// What a fitted text is.
enum class FitKind {
    // A page's heading, alone on its line: down to LegibleHeadSize, cut at
    // its end, its top where it is placed.
    Heading,
    // A class, group, team or race in a cell, head or band of a list: down
    // to LegibleCellSize, cut in the middle, made smaller on the baseline of
    // the texts beside it.
    Cell,
};

// FitText of that kind printed at (x, y) in its size; the size is set back
// afterwards, so the next text prints in the size set before.
void PrintFitted(double x, double y, const QString &text, double width, FitKind kind,
                 PrintEnd end = PrintEnd::NewLine, std::span<const QString> apart = {});

// FitText (cut at its end) centred on the page at y with PrintCentred;
// WorkText holds what was printed, and the size is set back afterwards.
void PrintCentredFitted(double y, const QString &text, double width, double minSize);

// The organisation's name at the head of a certificate and of the cover
// sheet: Times, 24 pt, at (20, 20), ending before the logo when there is one,
// else 20 mm inside the sheet's right edge; made smaller to fit as FitText
// does, down to LegibleHeadSize.
void PrintOrganisationName();

// The room kept free between a cell and the next column, in mm.
constexpr double CellGap = 1;

// The text cut as FitToWidth cuts it for a cell from x that ends before the
// column at nextX (keeping CellGap free).
inline QString FitToColumn(const QString &text, double x, double nextX)
{
    return FitToWidth(text, nextX - x - CellGap);
}

// The number of leading characters of text that are at most width mm wide
// in the current font (widths grow with the length): what is left when the
// text is cut one character at a time from its end until it fits.
qsizetype FittingLength(const QString &text, double width);

// The printer's FontSize for WorkText in the current face: 24 pt, one point
// less while the text is wider than the limit (a text exactly as wide stays),
// never below LegibleHeadSize; a text still too wide there is cut by the
// caller.
void FitRaceNameText(double limitMm);

// Logo.jpg of the data directory, 35 x 18 mm with its top-left corner at
// (x, y); nothing when the file is missing or is no picture.
void PrintLogo(double x, double y = 11);
// The picture PrintLogo paints; null when the file is missing or is no
// picture. Loaded once while the file stays the same.
const QImage &LogoPicture();

// Fills a null HeadEmblemPicture / HeadStripPicture with the program's own.
void LoadHeadPictures();

// What tells the list heads apart.
struct ListHeadStyle {
    QString Name;                   // the first line; empty: the race's name
    double NameY = 12;              // of the first line, at x 22
    QString Title;                  // 18 pt at (22, 22); none when empty
    double TitleEnd = 175;          // x the title ends before: the page number's
    QString Subtitle;               // 12 pt at (22, 30) under the title; none when empty
    double RaceNameLimit = 110;     // mm the first line is fitted to
    bool ShortNameFirst = false;    // RaceShortName instead of RaceName when it is not empty
    bool HeadPictures = false;      // strip, its box and the emblem
    double PageNumberX = 175;       // of the page number and the date
    double PageNumberSize = 8;      // points of "Seite - n"
    double DateY = 25;
    double FrameRight = 190, FrameBottom = 30;  // of the head frame from (20, 10)
    bool ProgramName = false;       // the program and its version, 7 pt at (174, 22)
    bool StartsRowCounter = false;  // RowCounter := 1
};

// The style of the participant, alphabetical and result lists: the short
// race name when there is one, in 98 mm, and the pictures.
ListHeadStyle PictureListHead(const QString &title);

// The head of a list page: page number + 1, race name (fitted), title,
// subtitle, page number, print date, the head frame and, when the style says
// so, the pictures and the program's name. Leaves DrawWidth 1, 6 pt, neither
// bold nor italic, face Arial.
void ListPageHead(const ListHeadStyle &style);
