#pragma once
// The check that a printout is fit to hang on a wall: on every page of a
// job, nothing is printed over anything else and nothing leaves the sheet.
//
//     RecordingPrinter &rec = useRecordingPrinter();
//     PrintResultList();
//     EXPECT_THAT(PageFaults(rec), ::testing::IsEmpty());
//
// What counts as a fault, per page:
// - two texts whose boxes (x .. x + width, y .. y + height) overlap; touching
//   edges are fine, and texts of blanks only take no room;
// - a text crossed by a line or by an edge of a box outline;
// - a text on a filled box (a band) that is not wholly on it or was drawn
//   before it: the texts of a band lie within it and come after it;
// - a text under a picture;
// - a band with no text under it on its page: a band is never the last row
//   of a page;
// - a text, line, box or picture outside the sheet.
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <vector>

#include "platform/RecordingPrinter.h"

// The faults of one job, given its operations in drawing order (as the
// recording printer keeps them), one readable line each. The sheet is the
// portrait size; landscape pages turn it.
std::vector<QString> PageFaults(const std::vector<PrintOp> &jobOps,
                                QSizeF portraitSheet = QSizeF(210, 297));

// The faults of every job of the recording.
std::vector<QString> PageFaults(const RecordingPrinter &rec);

// The operations of one job of the recording (jobs count from 1).
std::vector<PrintOp> JobOps(const RecordingPrinter &rec, int job = 1);

// For EXPECT_TRUE: success when two recordings draw the same, operation by
// operation (every field but the job number), else the first difference.
// The printer keeps its drawing state from one job to the next: compare
// recordings that each began on a fresh printer.
::testing::AssertionResult SameDrawing(const std::vector<PrintOp> &a,
                                       const std::vector<PrintOp> &b);

// For EXPECT_TRUE: success when the recording has no fault, else the faults
// one a line.
::testing::AssertionResult PagesAreClean(const RecordingPrinter &rec);

// The rows of a page as a reader takes them in: the texts below y `below`
// (the column heads), one string per printed line, its texts from left to
// right with their blanks trimmed, joined by " | ". Texts of blanks only
// are left out.
QStringList PrintedRows(const RecordingPrinter &rec, int page, double below);

// Whether cut is whole cut to a cell as the lists cut: a beginning of it,
// longer than minChars and not ending in a blank, comma, hyphen or slash,
// followed by the "." that shows the cut.
bool IsMarkedCutOf(const QString &cut, const QString &whole, int minChars = 1);

// The first text on the line at y of a page whose right end lies within
// 0.05 mm of `right`: a cell of a right-aligned number column. Texts of
// blanks only are passed over. Null when there is none.
const PrintOp *TextEndingAt(const RecordingPrinter &rec, double right, double y, int page = 1,
                            int job = 1);
// Its text without the blanks around it; "<none>" when there is none.
QString TrimmedTextEndingAt(const RecordingPrinter &rec, double right, double y, int page = 1,
                            int job = 1);

// Where a number column printed from x ends: x + the width of `widest` in
// Arial of that size (on the current printer, whose font this sets).
double NumberColumnEndIn(double x, const QString &widest, double size, bool bold = false);

// Whether cut is whole cut in the middle as classes and races are: a
// beginning of it, "…", and its end of at least minEndChars characters.
bool IsMiddleCutOf(const QString &cut, const QString &whole, int minEndChars = 1);

// The text at x on the line whose top is at y: at y itself, or a little
// lower, where a text made smaller stands on the line's baseline.
const PrintOp *TextOnLine(const RecordingPrinter &rec, double x, double y, int page = 1);

// n characters of the widest capitals, beginning with start: a text that
// runs into the next column unless it is cut.
QString WidestText(const QString &start, int n);

// The pages of a PDF file as pictures of `dpi`, rendered by pdftoppm into
// files that begin with `prefix`; empty when pdftoppm is not installed.
std::vector<QImage> RenderPdfPages(const QString &pdf, const QString &prefix, int dpi);

// The bounding box, in mm, of the pixels within the area (mm) of a page
// rendered at `dpi` that match; empty when none does.
QRectF MatchingPixelBox(const QImage &page, int dpi, const QRectF &areaMm,
                        const std::function<bool(QRgb)> &matches);
