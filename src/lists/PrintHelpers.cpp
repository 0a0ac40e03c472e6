#include "PrintHelpers.h"

#include <QDateTime>
#include <algorithm>
#include <QFileInfo>

#include "core/NumberTimeText.h"
#include "core/ProgramPictures.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Pictures.h"
#include "platform/Printer.h"
#include "platform/Strings.h"

ListPrintState ListPrint;

namespace {

// The logo is painted on every page of a list: loaded once while the file
// stays the same, and kept as one image, so that a PDF holds it only once.
struct LogoCache {
    QString key;
    QImage picture;
};
LogoCache Logo;

const bool registered = registerStateReset([] {
    ListPrint = ListPrintState{};
    Logo = LogoCache{};
});

// Half a text width as the centring helpers subtract it: single precision.
double halfWidth(const QString &text)
{
    return double(float(printer().TextWidth(text) / 2));
}

} // namespace

namespace {

// The largest n of 0..size for which fits(n) holds, where fits holds for
// every n up to some bound and for none above it. Probing doubles n, so no
// measured piece is longer than twice what fits, whatever the size.
template <typename Fits>
qsizetype longestFitting(qsizetype size, Fits fits)
{
    qsizetype low = 0, high = 16;
    while (high < size && fits(high)) {
        low = high;
        high *= 2;
    }
    if (high >= size) {
        high = size;
        if (fits(high))
            return high;
    }
    // low fits (0 always counts as fitting), high does not.
    while (high - low > 1) {
        const qsizetype mid = low + (high - low) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid;
    }
    return low;
}

// What a cut never leaves next to its mark: it would read as part of the
// text ("Hofgastein-.", "Josef,.").
bool strayAtCut(QChar c)
{
    return c == u' ' || c == u',' || c == u'-' || c == u'/' || c == u';' || c == u':'
        || c == QChar(0x2013);
}

void chopStray(QString &text)
{
    while (!text.isEmpty() && strayAtCut(text.back()))
        text.chop(1);
}

// The number of trailing characters of text that are at most width mm wide.
qsizetype fittingTailLength(const QString &text, double width)
{
    const Printer &p = printer();
    qsizetype n = longestFitting(text.size(),
                                 [&](qsizetype k) { return p.TextWidth(text.right(k)) <= width; });
    // A character outside the basic plane is kept whole.
    if (n > 0 && n < text.size() && text.at(text.size() - n).isLowSurrogate())
        --n;
    return n;
}

const QString MiddleMark = QStringLiteral("\u2026");

} // namespace

qsizetype FittingLength(const QString &text, double width)
{
    const Printer &p = printer();
    qsizetype low = longestFitting(text.size(),
                                   [&](qsizetype n) { return p.TextWidth(text.left(n)) <= width; });
    // A character outside the basic plane is kept whole.
    if (low > 0 && text.at(low - 1).isHighSurrogate())
        --low;
    return low;
}

QString FitToWidth(const QString &text, double width)
{
    const Printer &p = printer();
    if (p.TextWidth(text) <= width)
        return text;
    // From what fits without the mark, a character or two go for it.
    QString cut = text.left(FittingLength(text, width));
    for (;;) {
        chopStray(cut);
        if (cut.isEmpty())
            return {};
        const QString marked = cut.endsWith(u'.') ? cut : cut + u'.';
        if (p.TextWidth(marked) <= width)
            return marked;
        cut.chop(1);
    }
}

QString FirstChars(const QString &text, qsizetype n)
{
    if (text.size() <= n)
        return text;
    QString cut = text.left(std::max<qsizetype>(n, 0));
    chopStray(cut);
    return cut;
}

QString FitToWidthMiddle(const QString &text, double width, std::span<const QString> apart)
{
    const Printer &p = printer();
    if (p.TextWidth(text) <= width)
        return text;
    const double room = width - p.TextWidth(MiddleMark);
    if (!(room > 0))
        return {};
    // The end gets half the room, or more where it must reach back to where
    // the text differs from another of its kind; the beginning gets what the
    // end leaves.
    qsizetype tailLength = fittingTailLength(text, room / 2);
    // Blanks at the text's end (a band's text carries one) are no part of
    // what it shares with the others.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    const QStringView own = QStringView(text).left(end);
    qsizetype apartLength = 0;
    for (const QString &other : apart) {
        if (own == other || other.isEmpty())
            continue;
        qsizetype common = 0;
        while (common < end && common < other.size()
               && own.at(end - 1 - common) == other.at(other.size() - 1 - common))
            ++common;
        apartLength = std::max(apartLength, std::min(text.size(), text.size() - end + common + 1));
    }
    if (apartLength > 0 && apartLength < text.size()
        && text.at(text.size() - apartLength).isLowSurrogate())
        ++apartLength;
    if (apartLength > tailLength && p.TextWidth(text.right(apartLength)) <= room)
        tailLength = apartLength;
    QString tail = text.right(tailLength);
    while (!tail.isEmpty() && tail.front() == u' ')
        tail.remove(0, 1);
    QString head = text.left(FittingLength(text, room - p.TextWidth(tail)));
    for (;;) {
        chopStray(head);
        const QString cut = head + MiddleMark + tail;
        // Kerning across the joins may widen it a little.
        if (p.TextWidth(cut) <= width)
            return cut;
        // A pair of surrogates goes as one character.
        if (head.isEmpty())
            tail.remove(0, tail.size() > 1 && tail.front().isHighSurrogate() ? 2 : 1);
        else
            head.chop(head.size() > 1 && head.back().isLowSurrogate() ? 2 : 1);
        if (head.isEmpty() && tail.isEmpty())
            return MiddleMark;
    }
}

FittedText FitText(const QString &text, double width, double minSize, CutMark cut,
                   std::span<const QString> apart)
{
    Printer &p = printer();
    const double before = p.FontSize;
    double size = before;
    for (;;) {
        p.FontSize = size;
        // Not "!(w <= width)": a width that is no number must not keep it going.
        if (size <= minSize || !(p.TextWidth(text) > width))
            break;
        size = std::max(minSize, size - 1);
    }
    FittedText fitted{text, double(p.FontSize)};
    if (p.TextWidth(text) > width)
        fitted.text = cut == CutMark::Middle ? FitToWidthMiddle(text, width, apart)
                                             : FitToWidth(text, width);
    p.FontSize = before;
    return fitted;
}

void PrintFitted(double x, double y, const QString &text, double width, FitKind kind,
                 PrintEnd end, std::span<const QString> apart)
{
    Printer &p = printer();
    const double before = p.FontSize;
    const double ascent = p.TextAscent();
    const bool cell = kind == FitKind::Cell;
    const FittedText fitted =
        cell ? FitText(text, width, LegibleCellSize, CutMark::Middle, apart)
             : FitText(text, width, LegibleHeadSize, CutMark::End, apart);
    p.FontSize = fitted.size;
    // A smaller cell stands on the line the others of its row stand on.
    PrintAt(x, cell ? y + ascent - p.TextAscent() : y, fitted.text, end);
    p.FontSize = before;
}

void PrintCentredFitted(double y, const QString &text, double width, double minSize)
{
    Printer &p = printer();
    const double before = p.FontSize;
    const FittedText fitted = FitText(text, width, minSize);
    p.FontSize = fitted.size;
    p.CurrentY = y;
    Work.WorkText = fitted.text;
    PrintCentred();
    p.FontSize = before;
}

void PrintOrganisationName()
{
    Printer &p = printer();
    p.FontName = QStringLiteral("Times");
    p.FontSize = 24;
    p.FontBold = false;
    p.FontItalic = false;
    // Ends before the logo, or 20 mm inside the sheet without one.
    const double width = LogoPicture().isNull() ? 170 : 150 - 2 - 20;
    PrintFitted(20, 20, App.OrganisationName, width, FitKind::Heading);
}

void PrintBox()
{
    Printer &p = printer();
    const double left = ListPrint.BoxLeft, top = ListPrint.BoxTop, right = ListPrint.BoxRight;
    const double bottom = ListPrint.BoxBottom;
    p.Line(left, top, right, top);
    p.Line(right, top, right, bottom);
    p.Line(right, bottom, left, bottom);
    p.Line(left, bottom, left, top);
}

void PrintCentred()
{
    Printer &p = printer();
    p.CurrentX = p.ScaleWidth() / 2 - halfWidth(Work.WorkText);
    p.Print(Work.WorkText);
}

void PrintCentredLeftHalf()
{
    Printer &p = printer();
    p.CurrentX = p.ScaleWidth() * 0.25 - halfWidth(Work.WorkText) + 7;
    p.Print(Work.WorkText);
}

void PrintCentredRightHalf()
{
    Printer &p = printer();
    p.CurrentX = p.ScaleWidth() * 0.75 - halfWidth(Work.WorkText) + 3;
    p.Print(Work.WorkText);
}

void PrintRightAligned()
{
    Printer &p = printer();
    const double x = p.CurrentX;
    p.CurrentX = x - p.TextWidth(Work.WorkText);
    p.Print(Work.WorkText);
    p.CurrentX = x;
}

void PrintAt(double x, double y, const PrintItem &item, PrintEnd end)
{
    Printer &p = printer();
    p.CurrentX = x;
    p.CurrentY = y;
    p.Print(item, end);
}

void PrintColumnHeads(double size, double y, const std::vector<ColumnHead> &heads)
{
    Printer &p = printer();
    p.FontSize = size;
    p.FontBold = true;
    p.FontItalic = false;
    // Heads that may be cut are kept apart from each other.
    std::vector<QString> fitted;
    for (const ColumnHead &h : heads)
        if (h.maxWidth > 0)
            fitted.push_back(h.text);
    for (const ColumnHead &h : heads) {
        if (h.maxWidth > 0)
            PrintFitted(h.x, y, h.text, h.maxWidth, FitKind::Cell, PrintEnd::NewLine, fitted);
        else
            PrintAt(h.x, y, h.text);
    }
    p.FontBold = false;
}

QString PrintedTime(double seconds)
{
    Work.HmsInput = seconds;
    SecondsToHms();
    FormatHms();
    return Work.WorkText;
}

void PrintEndingAt(double right, double y, const QString &text)
{
    Printer &p = printer();
    Work.WorkText = trimBlanks(text);
    p.CurrentX = right;
    p.CurrentY = y;
    PrintRightAligned();
}

double NumberColumnEnd(double x, const QString &widest)
{
    return x + printer().TextWidth(widest);
}

void PrintTimeColumn(double x, double y, double seconds)
{
    PrintEndingAt(x + HmsPaddedWidth, y, PrintedTime(seconds));
}

void GreyBand(double left, double top, double right, double bottom, double colour)
{
    Printer &p = printer();
    p.FillStyle = fillstyle::UpwardDiagonal;
    p.FillColor = colour;
    p.DrawWidth = 1;
    p.Line(left, top, right, bottom, colour, LineShape::FilledBox);
}

void FitRaceNameText(double limitMm)
{
    Printer &p = printer();
    p.FontSize = 24;
    p.FontSize = FitText(Work.WorkText, limitMm, LegibleHeadSize).size;
}

const QImage &LogoPicture()
{
    const QFileInfo file(QStringLiteral("Logo.jpg"));
    if (!file.isFile()) {
        Logo = LogoCache{};
        return Logo.picture;
    }
    const QString key = file.absoluteFilePath() + QLatin1Char('|')
        + QString::number(file.size()) + QLatin1Char('|')
        + QString::number(file.lastModified().toMSecsSinceEpoch());
    if (key != Logo.key) {
        Logo.key = key;
        Logo.picture = loadPicture(file.filePath());
    }
    return Logo.picture;
}

void PrintLogo(double x, double y)
{
    // A file that is no picture is passed over like a missing one.
    const QImage &picture = LogoPicture();
    if (picture.isNull())
        return;
    printer().PaintPicture(picture, x, y, 35, 18);
}

void LoadHeadPictures()
{
    if (ListPrint.HeadEmblemPicture.isNull())
        ListPrint.HeadEmblemPicture = ProgramPicture(QStringLiteral("emblem.png"));
    if (ListPrint.HeadStripPicture.isNull())
        ListPrint.HeadStripPicture = ProgramPicture(QStringLiteral("strip.png"));
}

ListHeadStyle PictureListHead(const QString &title)
{
    ListHeadStyle style;
    style.Title = title;
    style.RaceNameLimit = 98;
    style.ShortNameFirst = true;
    style.HeadPictures = true;
    return style;
}

void ListPageHead(const ListHeadStyle &style)
{
    Printer &p = printer();
    ListPrint.PageNo += 1;
    if (style.StartsRowCounter)
        ListPrint.RowCounter = 1;
    p.FontName = QStringLiteral("Arial");

    Work.WorkText = style.Name.isEmpty() ? Rec.RaceName : style.Name;
    if (style.Name.isEmpty() && style.ShortNameFirst && !trimBlanks(Rec.RaceShortName).isEmpty())
        Work.WorkText = Rec.RaceShortName;
    p.CurrentX = 22;
    p.CurrentY = style.NameY;
    p.FontBold = true;
    p.FontItalic = true;
    FitRaceNameText(style.RaceNameLimit);
    // Even at the smallest size a text of any length stays in its room.
    p.Print(FitToWidth(Work.WorkText, style.RaceNameLimit));
    p.FontBold = false;

    if (!style.Title.isEmpty()) {
        p.FontSize = 18;
        PrintFitted(22, 22, style.Title, style.TitleEnd - 22 - CellGap, FitKind::Heading);
    }
    if (!style.Subtitle.isEmpty()) {
        p.FontSize = 12;
        PrintFitted(22, 30, style.Subtitle, style.TitleEnd - 22 - CellGap, FitKind::Heading);
    }

    p.CurrentX = style.PageNumberX;
    p.CurrentY = 12;
    p.FontSize = style.PageNumberSize;
    p.Print(QStringLiteral("Seite -"), PrintEnd::StayOnLine);
    p.Print(ListPrint.PageNo);

    p.CurrentX = style.PageNumberX;
    p.CurrentY = style.DateY;
    p.FontSize = 7;
    p.Print(dates::germanDateText(dates::oleFromDate(sysclock::today())));

    p.DrawWidth = 5;
    ListPrint.BoxLeft = 20;
    ListPrint.BoxTop = 10;
    ListPrint.BoxRight = float(style.FrameRight);
    ListPrint.BoxBottom = std::int16_t(style.FrameBottom);
    PrintBox();

    if (style.HeadPictures) {
        LoadHeadPictures();
        p.PaintPicture(ListPrint.HeadStripPicture, 191, 11, 5.5, 18);
        ListPrint.BoxLeft = 190.5f;
        ListPrint.BoxTop = 10;
        ListPrint.BoxRight = 197;
        ListPrint.BoxBottom = 30;
        PrintBox();
        p.PaintPicture(ListPrint.HeadEmblemPicture, 4, 10, 15.5, 20);
    }

    p.DrawWidth = 1;
    p.FontSize = 6;
    p.FontBold = false;
    if (style.ProgramName) {
        // In the title's italics.
        p.CurrentX = 174;
        p.CurrentY = 22;
        p.FontSize = 7;
        p.Print(App.ProductName + QStringLiteral("  V") + App.VersionText);
        p.FontSize = 6;
    }
    p.FontItalic = false;
}
