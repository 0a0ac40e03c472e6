/*
 * Keeps the program-wide banner table, which a registered state reset returns to an empty
 * BannerState, and moves it to and from werbung.dat in the data folder as five lines per banner:
 * the shown flag, the file name, then right, down and size as text. DefaultBanners gives a table
 * with every banner shown, and the Clamp functions bound a typed position or size to its range.
 */
#include "Banners.h"

#include "core/SharedState.h"
#include "platform/Beep.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

BannerState Banners;

namespace {

const bool registered = registerStateReset([] { Banners = BannerState{}; });

// Compares by numeric value but returns the text itself when it lies within low..high, so an
// in-range entry keeps its typed form; only an out-of-range one becomes the bound's plain number.
QString clamped(const QString &text, int low, int high)
{
    const double value = num::numericValue(text);
    if (value < low)
        return QString::number(low);
    if (value > high)
        return QString::number(high);
    return text;
}

// Only 1 and 2 survive; any other number a file holds, 3 or -1 say, reads as 0.
int shownFrom(double value)
{
    const std::int32_t shown = num::toInt32(value);
    return shown == 1 || shown == 2 ? shown : 0;
}

} // namespace

BannerTable DefaultBanners()
{
    struct Row {
        const char *file;
        int right, down, size;
    };
    static const Row rows[BannerCount] = {
        {"werbung1.jpg", 20, 235, 100},  {"werbung2.jpg", 56, 235, 100},
        {"werbung4.jpg", 135, 250, 100}, {"werbung3.jpg", 100, 235, 100},
        {"werbung6.jpg", 53, 260, 120},  {"werbung5.jpg", 20, 258, 60},
        {"werbung8.jpg", 116, 267, 100}, {"werbung7.jpg", 85, 255, 100},
    };
    BannerTable table;
    // Positions and sizes are stored as number text, the form the file holds them in.
    for (int i = 0; i < BannerCount; ++i) {
        const Row &r = rows[i];
        BannerEntry &b = table[std::size_t(i)];
        b.Shown = 1;
        b.FileName = QString::fromLatin1(r.file);
        b.Right = QString::number(r.right);
        b.Down = QString::number(r.down);
        b.SizePercent = QString::number(r.size);
    }
    return table;
}

QString BannerFilePath()
{
    return App.DataDir + QStringLiteral("werbung.dat");
}

bool ReadBannerFile(BannerTable &banners)
{
    TextReader in(BannerFilePath());
    // A file that is there but cannot be read is an error; the window keeps
    // its banners, and the save on closing leaves the file alone.
    if (in.unreadable())
        beep();
    // A missing or unreadable file leaves the table untouched and reports false.
    if (!in.exists())
        return false;
    for (BannerEntry &b : banners) {
        if (in.atEnd())
            break;
        b.Shown = shownFrom(num::numericValue(in.readLine()));
        // Each line only while the file has one: what is missing keeps its value.
        for (QString *field : {&b.FileName, &b.Right, &b.Down, &b.SizePercent}) {
            if (in.atEnd())
                break;
            *field = in.readLine();
        }
    }
    return true;
}

bool WriteBannerFile(const BannerTable &banners)
{
    TextWriter out(BannerFilePath());
    for (const BannerEntry &b : banners) {
        // The same line order ReadBannerFile reads back; commit leaves the old file as it was when
        // anything fails.
        out.numberLine(b.Shown);
        out.line(b.FileName);
        out.line(b.Right);
        out.line(b.Down);
        out.line(b.SizePercent);
    }
    return out.commit();
}

QString ClampBannerRight(const QString &text)
{
    return clamped(text, BannerRightMin, BannerRightMax);
}

QString ClampBannerDown(const QString &text)
{
    return clamped(text, BannerDownMin, BannerDownMax);
}

QString ClampBannerSize(const QString &text)
{
    return clamped(text, BannerSizeMin, BannerSizeMax);
}
