/*
 * Checks recorded print operations for layout faults, and gives print tests helpers to find,
 * compare and measure what was printed. PageFaults groups a job's operations by job and page,
 * leaving out page breaks and document ends, and passes each page to checkPage. checkPage sorts
 * the page into texts, lines, outline boxes, filled bands and pictures, each kept with its drawing
 * index. It then tests sheet bounds, text overlaps, crossings, bands and pictures, and appends one
 * readable line per fault. The other helpers look up texts by position, recognise cut texts and
 * measure PDF pages rendered by pdftoppm.
 */
#include "PageCheck.h"

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/Printer.h"
#include "platform/Strings.h"

namespace {

// What counts as touching rather than overlapping, in mm.
constexpr double Eps = 1e-6;

// Edges in mm. Larger y lies lower on the sheet, as the sheet rectangle from (0, 0) and the band's
// "below" test show.
struct Rect {
    double left, top, right, bottom;
};

Rect textRect(const PrintOp &op)
{
    return {op.x, op.y, op.x + op.width, op.y + op.height};
}

// Orders the two corners, so a line from (50, 20) to (10, 5) gives the rectangle (10, 5)-(50, 20),
// as the reverse line does.
Rect boxRect(const PrintOp &op)
{
    return {std::min(op.x, op.x2), std::min(op.y, op.y2), std::max(op.x, op.x2),
            std::max(op.y, op.y2)};
}

Rect pictureRect(const PrintOp &op)
{
    return {op.x, op.y, op.x + op.width, op.y + op.height};
}

// Both axes must share more than Eps. Texts spanning x 0..10 and 10..20 share 0 mm and do not
// overlap, even when their y ranges coincide.
bool overlap(const Rect &a, const Rect &b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > Eps
        && std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > Eps;
}

// Lets each edge stray out by up to Eps, so a text ending exactly on the sheet edge stays inside.
bool inside(const Rect &inner, const Rect &outer)
{
    return inner.left >= outer.left - Eps && inner.right <= outer.right + Eps
        && inner.top >= outer.top - Eps && inner.bottom <= outer.bottom + Eps;
}

// Whether the segment runs through the inside of the rectangle (along an
// edge or ending on it is touching).
bool crosses(double x1, double y1, double x2, double y2, const Rect &r)
{
    // Shrinks the rectangle by Eps, so a segment along an edge or ending on it misses the shrunken
    // interior. A rectangle no more than 2·Eps across has no interior and is never crossed.
    const double left = r.left + Eps, right = r.right - Eps;
    const double top = r.top + Eps, bottom = r.bottom - Eps;
    if (left >= right || top >= bottom)
        return false;
    // Liang-Barsky: clip the segment to the rectangle.
    double t0 = 0, t1 = 1;
    // p and q hold the left, right, top and bottom boundaries, with t running from 0 at (x1, y1)
    // to 1 at (x2, y2).
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this boundary lies wholly outside when q < 0. Otherwise this
        // boundary puts no limit on t.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // p < 0 enters through this boundary and raises t0; p > 0 leaves through it and lowers t1.
        // A line from (0, 5) to (20, 5) against (5, 0)-(15, 10) gives t0 = 0.25 and t1 = 0.75, so
        // it crosses.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// A text that trims to empty, or has no width, is left out of every check.
bool blankText(const PrintOp &op)
{
    return trimBlanks(op.text).isEmpty() || op.width <= Eps;
}

QString describe(const PrintOp &op)
{
    return QStringLiteral("\"%1\" at (%2, %3) %4 x %5 mm")
        .arg(op.text)
        .arg(op.x, 0, 'f', 2)
        .arg(op.y, 0, 'f', 2)
        .arg(op.width, 0, 'f', 2)
        .arg(op.height, 0, 'f', 2);
}

QString describeBox(const char *kind, const Rect &r)
{
    return QStringLiteral("%1 (%2, %3)-(%4, %5)")
        .arg(QString::fromLatin1(kind))
        .arg(r.left, 0, 'f', 2)
        .arg(r.top, 0, 'f', 2)
        .arg(r.right, 0, 'f', 2)
        .arg(r.bottom, 0, 'f', 2);
}

void checkPage(const std::vector<const PrintOp *> &ops, QSizeF portraitSheet,
               const QString &where, std::vector<QString> &faults)
{
    // The index is the operation's position in the page's drawing order. The band check uses it to
    // tell texts drawn before a band from texts drawn after it.
    std::vector<std::pair<std::size_t, const PrintOp *>> texts, lines, boxes, bands, pictures;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const PrintOp *op = ops[i];
        switch (op->kind) {
        case PrintOp::Kind::Text:
            if (!blankText(*op))
                texts.emplace_back(i, op);
            break;
        case PrintOp::Kind::Line: lines.emplace_back(i, op); break;
        case PrintOp::Kind::Box: boxes.emplace_back(i, op); break;
        case PrintOp::Kind::FilledBox: bands.emplace_back(i, op); break;
        case PrintOp::Kind::Picture: pictures.emplace_back(i, op); break;
        case PrintOp::Kind::NewPage:
        case PrintOp::Kind::EndDoc: break;
        }
    }

    auto fault = [&](const QString &text) { faults.push_back(where + QStringLiteral(": ") + text); };

    // The sheet, turned for a landscape page.
    auto sheetOf = [&](const PrintOp &op) {
        // The sheet is chosen for each operation, so every operation is judged by its own
        // orientation.
        const QSizeF s = op.orientation == 2 ? portraitSheet.transposed() : portraitSheet;
        return Rect{0, 0, s.width(), s.height()};
    };
    // Every drawable operation must lie on the sheet, lines and filled boxes included.
    for (const PrintOp *op : ops) {
        Rect r{};
        QString what;
        switch (op->kind) {
        case PrintOp::Kind::Text:
            if (blankText(*op))
                continue;
            r = textRect(*op);
            what = describe(*op);
            break;
        case PrintOp::Kind::Line:
        case PrintOp::Kind::Box:
        case PrintOp::Kind::FilledBox:
            r = boxRect(*op);
            what = describeBox(op->kind == PrintOp::Kind::Line ? "line" : "box", r);
            break;
        case PrintOp::Kind::Picture:
            r = pictureRect(*op);
            what = describeBox("picture", r);
            break;
        default: continue;
        }
        if (!inside(r, sheetOf(*op)))
            fault(what + QStringLiteral(" leaves the sheet"));
    }

    // Each unordered pair is tested once, so an overlapping pair gives one fault.
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            if (overlap(textRect(*texts[a].second), textRect(*texts[b].second)))
                fault(describe(*texts[a].second) + QStringLiteral(" overlaps ")
                      + describe(*texts[b].second));

    // A line is tested as a segment, not by its bounding box, so a diagonal line passing beside a
    // text is no fault.
    for (const auto &[i, line] : lines)
        for (const auto &[j, text] : texts)
            if (crosses(line->x, line->y, line->x2, line->y2, textRect(*text)))
                fault(describe(*text) + QStringLiteral(" is crossed by ")
                      + describeBox("line", boxRect(*line)));

    // An outline is tested edge by edge, so a text wholly inside a box is fine. The break reports
    // a text once per box even when two edges cross it.
    for (const auto &[i, box] : boxes) {
        const Rect r = boxRect(*box);
        const double edges[4][4] = {{r.left, r.top, r.right, r.top},
                                    {r.right, r.top, r.right, r.bottom},
                                    {r.right, r.bottom, r.left, r.bottom},
                                    {r.left, r.bottom, r.left, r.top}};
        for (const auto &[j, text] : texts)
            for (const auto &e : edges)
                if (crosses(e[0], e[1], e[2], e[3], textRect(*text))) {
                    fault(describe(*text) + QStringLiteral(" is crossed by the edge of ")
                          + describeBox("box", r));
                    break;
                }
    }

    for (const auto &[i, band] : bands) {
        const Rect r = boxRect(*band);
        bool below = false;
        for (const auto &[j, text] : texts) {
            const Rect t = textRect(*text);
            // Any text starting at or below the band's bottom counts, whether or not it touches
            // the band.
            if (t.top >= r.bottom - Eps)
                below = true;
            if (!overlap(t, r))
                continue;
            // A text lying partly on a band is a fault whatever its order. A text wholly on the
            // band is a fault only when drawn before it (j < i).
            if (!inside(t, r))
                fault(describe(*text) + QStringLiteral(" lies partly on ")
                      + describeBox("band", r));
            else if (j < i)
                fault(describe(*text) + QStringLiteral(" is covered by ")
                      + describeBox("band", r));
        }
        // A band at y 250..255 with the page's lowest text at y 240 gets no later row and is
        // reported.
        if (!below)
            fault(describeBox("band", r) + QStringLiteral(" is the last row of the page"));
    }

    // Order does not matter here: any overlap with a picture is a fault.
    for (const auto &[i, picture] : pictures)
        for (const auto &[j, text] : texts)
            if (overlap(textRect(*text), pictureRect(*picture)))
                fault(describe(*text) + QStringLiteral(" lies under ")
                      + describeBox("picture", pictureRect(*picture)));
}

} // namespace

std::vector<QString> PageFaults(const std::vector<PrintOp> &jobOps, QSizeF portraitSheet)
{
    // The map orders pages by job, then page, so faults come out in that order. The pointers refer
    // into jobOps and are used only within this call.
    std::map<std::pair<int, int>, std::vector<const PrintOp *>> pages;
    for (const PrintOp &op : jobOps)
        if (op.kind != PrintOp::Kind::NewPage && op.kind != PrintOp::Kind::EndDoc)
            pages[{op.job, op.page}].push_back(&op);
    std::vector<QString> faults;
    for (const auto &[key, ops] : pages)
        checkPage(ops, portraitSheet,
                  QStringLiteral("job %1 page %2").arg(key.first).arg(key.second), faults);
    return faults;
}

std::vector<QString> PageFaults(const RecordingPrinter &rec)
{
    std::vector<QString> faults;
    // Jobs count from 1 to jobCount, each checked against the recording's portrait page size.
    for (int job = 1; job <= rec.jobCount(); ++job) {
        const std::vector<QString> more = PageFaults(JobOps(rec, job), rec.PortraitPageSize);
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

std::vector<PrintOp> JobOps(const RecordingPrinter &rec, int job)
{
    std::vector<PrintOp> ops;
    for (const PrintOp &op : rec.ops)
        if (op.job == job)
            ops.push_back(op);
    return ops;
}

::testing::AssertionResult SameDrawing(const std::vector<PrintOp> &a,
                                       const std::vector<PrintOp> &b)
{
    auto fields = [](const PrintOp &op) {
        // std::tie compares the listed fields, the job number not among them, in one equality
        // test.
        return std::tie(op.kind, op.page, op.x, op.y, op.x2, op.y2, op.width, op.height,
                        op.text, op.colour, op.fontName, op.fontSize, op.bold, op.italic,
                        op.drawWidth, op.fillStyle, op.fillColour, op.orientation,
                        op.pictureSize);
    };
    // Only the common length is compared, element by element. A size difference is reported only
    // when that prefix matches.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (fields(a[i]) != fields(b[i]))
            return ::testing::AssertionFailure()
                << "operation " << i << " differs: \"" << a[i].text.toStdString() << "\" at ("
                << a[i].x << ", " << a[i].y << ") against \"" << b[i].text.toStdString()
                << "\" at (" << b[i].x << ", " << b[i].y << ")";
    if (a.size() != b.size())
        return ::testing::AssertionFailure()
            << a.size() << " operations against " << b.size();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PagesAreClean(const RecordingPrinter &rec)
{
    const std::vector<QString> faults = PageFaults(rec);
    if (faults.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    // The fault count comes first, then each fault on its own indented line.
    result << faults.size() << " faults:";
    for (const QString &f : faults)
        result << "\n  " << f.toStdString();
    return result;
}

const PrintOp *TextEndingAt(const RecordingPrinter &rec, double right, double y, int page,
                            int job)
{
    // y must match within 1e-6 while the right end may miss by 0.05 mm. The first match in
    // recording order wins.
    for (const PrintOp &op : rec.ops)
        if (op.kind == PrintOp::Kind::Text && op.job == job && op.page == page
            && std::abs(op.y - y) < 1e-6 && !trimBlanks(op.text).isEmpty()
            && std::abs(op.x + op.width - right) <= 0.05)
            return &op;
    return nullptr;
}

QString TrimmedTextEndingAt(const RecordingPrinter &rec, double right, double y, int page,
                            int job)
{
    const PrintOp *op = TextEndingAt(rec, right, y, page, job);
    return op ? trimBlanks(op->text) : QStringLiteral("<none>");
}

double NumberColumnEndIn(double x, const QString &widest, double size, bool bold)
{
    // Leaves this font set on the shared printer for whatever draws next.
    Printer &p = printer();
    p.FontName = QStringLiteral("Arial");
    p.FontSize = size;
    p.FontBold = bold;
    p.FontItalic = false;
    return x + p.TextWidth(widest);
}

bool IsMarkedCutOf(const QString &cut, const QString &whole, int minChars)
{
    if (!cut.endsWith(u'.') || cut == whole)
        return false;
    // Checking stray characters needs kept to be non-empty. "Stockholm" cut to "Stock." keeps
    // "Stock" and passes, but "Stock ." keeps "Stock " and fails.
    const QString kept = cut.chopped(1);
    // No blank, comma, hyphen or slash left before the mark.
    static const QString stray = QStringLiteral(" ,-/");
    return kept.size() >= minChars && whole.startsWith(kept) && !stray.contains(kept.back());
}

bool IsMiddleCutOf(const QString &cut, const QString &whole, int minEndChars)
{
    // "Women 21 Elite" cut to "Wom…ite" gives head "Wom" and tail "ite". Because 3 + 3 < 14 and
    // both ends match, it passes. The size test requires the cut to drop characters.
    const qsizetype mark = cut.indexOf(QChar(0x2026));
    if (mark < 0 || cut == whole)
        return false;
    const QString head = cut.left(mark), tail = cut.mid(mark + 1);
    return tail.size() >= minEndChars && head.size() + tail.size() < whole.size()
        && whole.startsWith(head) && whole.endsWith(tail);
}

const PrintOp *TextOnLine(const RecordingPrinter &rec, double x, double y, int page)
{
    for (const PrintOp &op : rec.ops)
        if (op.kind == PrintOp::Kind::Text && op.page == page && std::abs(op.x - x) < 1e-6
            && op.y > y - 1e-6 && op.y < y + 1.5)
            return &op;
    return nullptr;
}

QString WidestText(const QString &start, int n)
{
    static const QString capitals = QStringLiteral("WMÄWWMÄMW");
    QString text = start;
    // Cycles through the capitals from their first character, whatever the length of start. A
    // start longer than n is cut to n, and WidestText("A", 3) gives "AWM".
    for (int i = 0; text.size() < n; ++i)
        text += capitals[i % capitals.size()];
    return text.left(n);
}

std::vector<QImage> RenderPdfPages(const QString &pdf, const QString &prefix, int dpi)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return {};
    QProcess run;
    run.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                     prefix});
    // Waits up to 30 s. A timeout or a non-zero exit gives no pages, just as a missing tool does.
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    // Reads prefix-1.png, prefix-2.png and so on until the first file that fails to load.
    for (int n = 1;; ++n) {
        QImage page(prefix + QStringLiteral("-%1.png").arg(n));
        if (page.isNull())
            break;
        // Converted to RGB32, so pixel() returns comparable QRgb values on every page.
        pages.push_back(page.convertToFormat(QImage::Format_RGB32));
    }
    return pages;
}

QRectF MatchingPixelBox(const QImage &page, int dpi, const QRectF &areaMm,
                        const std::function<bool(QRgb)> &matches)
{
    // Truncates toward zero: 10 mm at 300 dpi gives int(118.11) = 118 pixels.
    const auto pixels = [dpi](double mm) { return int(mm * dpi / 25.4); };
    const auto mm = [dpi](double px) { return px * 25.4 / dpi; };
    const QRect area(pixels(areaMm.left()), pixels(areaMm.top()), pixels(areaMm.width()),
                     pixels(areaMm.height()));
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    // Clamped to the image, and inclusive of QRect's right and bottom, so an area reaching past
    // the page is searched only where pixels exist.
    for (int y = std::max(0, area.top()); y <= std::min(page.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(page.width() - 1, area.right()); ++x) {
            if (matches(page.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // Nothing matched; right stays at -1.
    if (right < 0)
        return {};
    // The +1 gives a single matching pixel a width of one pixel, about 0.085 mm at 300 dpi.
    return QRectF(mm(left), mm(top), mm(right + 1 - left), mm(bottom + 1 - top));
}

QStringList PrintedRows(const RecordingPrinter &rec, int page, double below)
{
    // Rows are keyed by y rounded to 0.01 mm, so texts whose tops agree to that form one row, and
    // the map orders rows from top to bottom.
    std::map<long, std::vector<PrintOp>> rows;
    for (const PrintOp &op : rec.textsOnPage(page))
        if (op.y > below + Eps && !trimBlanks(op.text).isEmpty())
            rows[std::lround(op.y * 100)].push_back(op);
    QStringList out;
    for (auto &[y, ops] : rows) {
        // The stable sort keeps recording order for texts at the same x.
        std::stable_sort(ops.begin(), ops.end(),
                         [](const PrintOp &a, const PrintOp &b) { return a.x < b.x; });
        QStringList cells;
        for (const PrintOp &op : ops)
            cells << trimBlanks(op.text);
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}
