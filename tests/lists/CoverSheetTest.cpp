// The official cover sheet on the recording printer: head, race data and
// officials, the counts of the field, the signature block with and without
// the sponsor band, the footer and the banners.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "GuiTestHelpers.h"
#include "PageCheck.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "lists/CoverSheet.h"
#include "platform/Clock.h"
#include "platform/DateText.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "race/Banners.h"
#include "race/Form21.h"

namespace {

// Fixture on the shared window data: every test starts from one race header, a fixed clock and a
// recording printer, so each test checks the positions, fonts and texts of the recorded print
// operations instead of paper.
class CoverSheetTest : public WindowDataTest {
protected:
    void SetUp() override
    {
        WindowDataTest::SetUp();
        // The clock is fixed at 18.01.2027 19:00, two days after the race date set below, so the
        // footer's date of printing (18.01.2027) and the "Datum:" value (16.01.2027) can be told
        // apart.
        sysclock::setFixedNow(QDateTime(QDate(2027, 1, 18), QTime(19, 0)));
        // Kept as a pointer because one test swaps in a fresh recording printer halfway through
        // and reassigns it.
        rec = &useRecordingPrinter();
        App.OrganisationName = QStringLiteral("Skiclub Oberau e.V.");
        ClearRaceHeader();
        Rec.RaceName = QStringLiteral("Vereinsmeisterschaft Oberau");
        // The place carries leading and trailing blanks: "Ort:" shows it as given, while the
        // footer shows it trimmed.
        Rec.RacePlace = QStringLiteral("  Oberau ");
        Rec.RaceDate = dates::oleFromDate(QDate(2027, 1, 16));
        Rec.Organiser = QStringLiteral("SC Oberau");
        Rec.HostClub = QStringLiteral("WSV Tal");
        // An empty start referee checks that its label is printed alone.
        Rec.StartReferee.clear();
        Rec.FinishReferee = QStringLiteral("Wimmer Franz");
        Rec.TimingOfficial = QStringLiteral("Berger Lisa");
        Rec.ChiefJudge = QStringLiteral("Gruber Anna");
    }

    void TearDown() override
    {
        WindowDataTest::TearDown();
        // Runs after the base teardown, so the printer is reset even for tests that replaced it.
        resetPrinter();
    }

    // Banners ticked (and greyed, 2) as given; the rest of the table as the
    // defaults.
    void writeBanners(std::initializer_list<int> ticked, BannerTable t = DefaultBanners(),
                      std::initializer_list<int> greyed = {})
    {
        // Every entry is unticked first, so only the listed indices are shown, whatever the table
        // passed in had; greyed indices are written last and win over a tick for the same index.
        for (BannerEntry &b : t)
            b.Shown = 0;
        for (int k : ticked)
            t[std::size_t(k)].Shown = 1;
        for (int k : greyed)
            t[std::size_t(k)].Shown = 2;
        ASSERT_TRUE(WriteBannerFile(t));
    }

    // A JPEG of 127 dpi: 5 pixels are one millimetre.
    void writePicture(const QString &name, int widthMm, int heightMm)
    {
        // At 5 pixels per millimetre, a picture of 70 by 36 mm is 350 by 180 pixels; 5000 dots per
        // metre is that same density, about 127 dpi.
        QImage picture(widthMm * 5, heightMm * 5, QImage::Format_RGB32);
        picture.fill(QColor(20, 90, 200));
        picture.setDotsPerMeterX(5000);
        picture.setDotsPerMeterY(5000);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "jpg").write(picture));
        writeBytes(name, bytes);
    }

    const PrintOp &text(const QString &t)
    {
        // When the text is missing, the failure is recorded with that text, and a static default
        // PrintOp comes back so the caller's later checks fail on its fields instead of
        // dereferencing null.
        const PrintOp *op = rec->findText(t);
        static const PrintOp none;
        EXPECT_NE(op, nullptr) << t.toStdString();
        return op ? *op : none;
    }

    std::vector<PrintOp> linesAtY(double y) const
    {
        std::vector<PrintOp> found;
        // Only horizontal lines count: both ends must lie within 1e-6 of y, so a vertical or
        // slanted line that passes through y is not found.
        for (const PrintOp &op : rec->ofKind(PrintOp::Kind::Line))
            if (std::abs(op.y - y) < 1e-6 && std::abs(op.y2 - y) < 1e-6)
                found.push_back(op);
        return found;
    }

    RecordingPrinter *rec = nullptr;
};

TEST_F(CoverSheetTest, Head_OrganisationLogoRaceNameAndTitle)
{
    writeBanners({});
    // The 70 by 36 mm logo is expected at x 150, y 11, painted at 35 by 18, half its stored size.
    writePicture(QStringLiteral("Logo.jpg"), 70, 36);
    Rec.RaceShortName = QStringLiteral("VM 2027");
    PrintCoverSheet();

    EXPECT_EQ(rec->jobCount(), 1);
    EXPECT_EQ(rec->pageCount(), 1);
    EXPECT_FALSE(hourglass());

    const PrintOp &org = text(QStringLiteral("Skiclub Oberau e.V."));
    EXPECT_EQ(org.x, 20);
    EXPECT_EQ(org.y, 20);
    EXPECT_EQ(org.fontName, QStringLiteral("Times"));
    EXPECT_EQ(org.fontSize, 24);
    EXPECT_FALSE(org.bold);
    EXPECT_FALSE(org.italic);

    const auto pictures = rec->ofKind(PrintOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].x, 150);
    EXPECT_EQ(pictures[0].y, 11);
    EXPECT_EQ(pictures[0].width, 35);
    EXPECT_EQ(pictures[0].height, 18);

    // The head is closed by one rule at y 30, from 20 to 185, drawn 5 wide.
    const auto rule = linesAtY(30);
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0].x, 20);
    EXPECT_EQ(rule[0].x2, 185);
    EXPECT_EQ(rule[0].drawWidth, 5);

    // The short name is preferred, centred on the page.
    EXPECT_EQ(rec->findText(QStringLiteral("Vereinsmeisterschaft Oberau")), nullptr);
    // Centred means its middle, x plus half the width, lies at 105, half of a 210 mm sheet.
    const PrintOp &name = text(QStringLiteral("VM 2027"));
    EXPECT_EQ(name.y, 40);
    EXPECT_EQ(name.fontSize, 30);
    EXPECT_TRUE(name.bold);
    EXPECT_NEAR(name.x + name.width / 2, 105, 1e-3);
    // Both title words are 48 pt bold Times, stacked at y 70 and 87 and each centred on its own.
    for (auto [title, y] : {std::pair{"Offizielle", 70}, std::pair{"Ergebnisliste", 87}}) {
        const PrintOp &t = text(QString::fromUtf8(title));
        EXPECT_EQ(t.y, y);
        EXPECT_EQ(t.fontSize, 48);
        EXPECT_TRUE(t.bold);
        EXPECT_EQ(t.fontName, QStringLiteral("Times"));
        EXPECT_NEAR(t.x + t.width / 2, 105, 1e-3);
    }
}

TEST_F(CoverSheetTest, Head_ALongOrganisationOrRaceNameShrinksWholeAndIsCutOnlyBelow8pt)
{
    writeBanners({});
    // 120 W's make this race name too wide for the 165 mm even at 8 pt, so only the third case is
    // cut.
    const QString wideRace = QStringLiteral("Bezirkscup ") + QString(120, QLatin1Char('W'));
    struct Case {
        const char *what;
        bool logo;
        QString organisation, race;
        bool whole;
    } cases[] = {
        {"with a logo", true, QStringLiteral("Wintersportverein Bad Hofgastein-Dorfgastein e.V."),
         QStringLiteral("Bezirks-Riesentorlauf der Wintersportvereine Gastein 2026"), true},
        {"without one", false, QStringLiteral("Wintersportverein Bad Hofgastein-Dorfgastein e.V."),
         QStringLiteral("VM"), true},
        {"too wide even at 8 pt", true, QStringLiteral("Skiclub ") + QString(120, QLatin1Char('W')),
         wideRace, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The logo is removed before each case so one left from an earlier case cannot narrow the
        // organisation's room.
        QFile::remove(QStringLiteral("Logo.jpg"));
        if (c.logo)
            writePicture(QStringLiteral("Logo.jpg"), 70, 36);
        App.OrganisationName = c.organisation;
        Rec.RaceName = c.race;
        // Clearing drops the previous case's operations, which would otherwise match the position
        // search below.
        rec->clear();
        PrintCoverSheet();

        const PrintOp *org = nullptr, *race = nullptr;
        const std::vector<PrintOp> texts = rec->ofKind(PrintOp::Kind::Text);
        for (const PrintOp &op : texts) {
            // The texts change from case to case, so the organisation is found by its place at
            // 20,20 and the race name by its line at y 40.
            if (op.y == 20 && op.x == 20)
                org = &op;
            if (op.y == 40)
                race = &op;
        }
        ASSERT_NE(org, nullptr);
        ASSERT_NE(race, nullptr);
        // Before the logo, or 20 mm inside the sheet.
        EXPECT_LE(org->x + org->width, (c.logo ? 148 : 190) + 1e-9);
        // Centred within the 165 mm of the rule under the head.
        EXPECT_LE(race->width, 165 + 1e-9);
        EXPECT_NEAR(race->x + race->width / 2, 105, 1e-3);
        EXPECT_LE(org->y + org->height, 30 + 1e-9);   // above the rule
        // A whole name must have shrunk below the 24 pt of the plain head, but no further than 8
        // pt.
        if (c.whole) {
            EXPECT_EQ(org->text, c.organisation);
            EXPECT_LT(org->fontSize, 24);
            EXPECT_GE(org->fontSize, 8);
            EXPECT_EQ(race->text, c.race);
            EXPECT_GE(race->fontSize, 8);
        } else {
            EXPECT_EQ(org->fontSize, 8);
            EXPECT_TRUE(IsMarkedCutOf(org->text, c.organisation, 9)) << org->text.toStdString();
            EXPECT_EQ(race->fontSize, 8);
            EXPECT_TRUE(IsMarkedCutOf(race->text, c.race, 11)) << race->text.toStdString();
        }
    }
}

TEST_F(CoverSheetTest, RaceData_LabelsEndAt58Or153ValuesStartAt60Or155)
{
    writeBanners({});
    PrintCoverSheet();

    struct Pair {
        const char *label;
        const char *value;   // nullptr: the label alone (an empty value)
        double y;
        bool left;
    };
    // Labels end at 58 on the left and 153 on the right, and values start 2 mm later at 60 and
    // 155; the rows step 5 mm from y 125.
    const Pair pairs[] = {
        {"Ort:", "  Oberau ", 125, true},
        {"Datum:", "16.01.2027", 125, false},
        {"Zeit:", "12:00", 130, true},
        {"Durchführender Verein:", "WSV Tal", 130, false},
        {"Veranstalter:", "SC Oberau", 135, true},
        {"Startrichter:", nullptr, 145, true},
        {"Zielrichter:", "Wimmer Franz", 145, false},
        {"Zeitnehmung/Auswertung:", "Berger Lisa", 150, true},
        {"Chefkampfrichter:", "Gruber Anna", 150, false},
    };
    for (const Pair &pr : pairs) {
        const PrintOp &label = text(QString::fromUtf8(pr.label));
        EXPECT_EQ(label.y, pr.y) << pr.label;
        EXPECT_NEAR(label.x + label.width, pr.left ? 58 : 153, 1e-6) << pr.label;
        EXPECT_TRUE(label.bold) << pr.label;
        EXPECT_EQ(label.fontSize, 12) << pr.label;
        if (!pr.value)
            continue;
        const PrintOp &value = text(QString::fromUtf8(pr.value));
        EXPECT_EQ(value.y, pr.y) << pr.label;
        EXPECT_EQ(value.x, pr.left ? 60 : 155) << pr.label;
        EXPECT_FALSE(value.bold) << pr.label;
    }
    // No gates and no race director or course setter: those pairs are left out.
    EXPECT_EQ(rec->findText(QStringLiteral("Anzahl der Tore:")), nullptr);
    EXPECT_EQ(rec->findText(QStringLiteral("Rennleiter:")), nullptr);
    EXPECT_EQ(rec->findText(QStringLiteral("Kurssetzung:")), nullptr);
    // Without a short name the race name heads the sheet.
    EXPECT_EQ(text(QStringLiteral("Vereinsmeisterschaft Oberau")).y, 40);
}

TEST_F(CoverSheetTest, RaceData_GatesDirectorAndCourseSetterWhenGiven)
{
    writeBanners({});
    struct Case {
        const char *gates;
        bool printed;
    };
    // Only a count of at least one is printed: "12" and "1" show, while "0", an empty text, "ca."
    // and "0,9" drop the gates pair.
    for (const Case &c : {Case{"12", true}, Case{"1", true}, Case{"0", false},
                          Case{"", false}, Case{"ca.", false}, Case{"0,9", false}}) {
        rec->clear();
        Rec.NumberOfGates = QString::fromUtf8(c.gates);
        Rec.RaceDirector = QStringLiteral("Huber Sepp");
        Rec.CourseSetter = QStringLiteral("Maier Toni");
        PrintCoverSheet();
        // The director and course setter are given in every case, so their rows show whatever the
        // gates value is.
        EXPECT_EQ(rec->findText(QStringLiteral("Anzahl der Tore:")) != nullptr, c.printed)
            << c.gates;
        if (c.printed) {
            // The gates value sits in the right column at y 135, beside the organiser.
            EXPECT_EQ(text(QString::fromUtf8(c.gates)).x, 155);
            EXPECT_EQ(text(QString::fromUtf8(c.gates)).y, 135);
        }
        EXPECT_EQ(text(QStringLiteral("Huber Sepp")).y, 140);
        EXPECT_EQ(text(QStringLiteral("Huber Sepp")).x, 60);
        EXPECT_EQ(text(QStringLiteral("Maier Toni")).x, 155);
        EXPECT_NE(rec->findText(QStringLiteral("Rennleiter:")), nullptr);
        EXPECT_NE(rec->findText(QStringLiteral("Kurssetzung:")), nullptr);
    }
}

TEST_F(CoverSheetTest, Counts_OfTheEntriesWithAStartNumber)
{
    writeBanners({});
    // 40 entries: 2 naS in run 1, 3 dis, 4 niZ (one run each); one more entry
    // without a start number is not counted at all.
    for (int s = 1; s <= 41; ++s) {
        // Slot s holds athlete s with start number s for the first 40; slot 41 gets start number 0
        // and is left out despite its status.
        Race.SlotAthleteId[s] = s;
        Race.SlotStartNo[s] = s <= 40 ? s : 0;
    }
    // Traced: 2 entries not at the start leave 38 started; of those, 3 with status 3 and 4 with
    // status 2 in either run leave 38 - 3 - 4 = 31 in the finish.
    Race.SlotStatus1[1] = Race.SlotStatus1[2] = 1;
    Race.SlotStatus1[3] = 3;
    Race.SlotStatus2[4] = Race.SlotStatus2[5] = 3;
    Race.SlotStatus1[6] = Race.SlotStatus2[7] = 2;
    Race.SlotStatus2[8] = Race.SlotStatus1[9] = 2;
    Race.SlotStatus1[41] = 3;
    PrintCoverSheet();

    struct Count {
        const char *label;
        const char *value;
        double y;
        bool left;
    };
    // The counts are printed with a blank on each side, so the values are searched as " 38 " and
    // so on.
    for (const Count &c : {Count{"Läufer am Start:", " 38 ", 160, true},
                           Count{"Läufer im Ziel:", " 31 ", 160, false},
                           Count{"Disqualifiziert:", " 3 ", 165, true},
                           Count{"Läufer nicht im Ziel:", " 4 ", 165, false}}) {
        const PrintOp &label = text(QString::fromUtf8(c.label));
        EXPECT_EQ(label.y, c.y) << c.label;
        EXPECT_NEAR(label.x + label.width, c.left ? 58 : 153, 1e-6) << c.label;
        const PrintOp &value = text(QString::fromUtf8(c.value));
        EXPECT_EQ(value.y, c.y) << c.label;
        EXPECT_EQ(value.x, c.left ? 60 : 155) << c.label;
    }
}

TEST_F(CoverSheetTest, Counts_EachEntryOnceWhateverItsTwoStatuses)
{
    struct Case {
        int status1, status2;
        FieldCounts expected;   // started, finished, disqualified, not in the finish
    };
    // Status 1 in either run drops the entry from every count, even beside a 3; 3 with 2 in either
    // order counts as disqualified; an unlisted status such as 7 counts as finished.
    const Case cases[] = {
        {0, 0, {1, 1, 0, 0}}, {1, 0, {0, 0, 0, 0}}, {0, 1, {0, 0, 0, 0}},
        {0, 3, {1, 0, 1, 0}}, {2, 0, {1, 0, 0, 1}}, {2, 3, {1, 0, 1, 0}},
        {3, 2, {1, 0, 1, 0}}, {1, 3, {0, 0, 0, 0}}, {3, 1, {0, 0, 0, 0}},
        {2, 2, {1, 0, 0, 1}}, {0, 7, {1, 1, 0, 0}},
    };
    for (const Case &c : cases) {
        // A fresh race state leaves slot 500 as the only entry with a start number, so each case
        // counts exactly one entry.
        Race = RaceState{};
        Race.SlotStartNo[500] = 12;
        Race.SlotStatus1[500] = c.status1;
        Race.SlotStatus2[500] = c.status2;
        const FieldCounts got = CountField();
        EXPECT_EQ(got.started, c.expected.started) << c.status1 << "/" << c.status2;
        EXPECT_EQ(got.finished, c.expected.finished) << c.status1 << "/" << c.status2;
        EXPECT_EQ(got.disqualified, c.expected.disqualified) << c.status1 << "/" << c.status2;
        EXPECT_EQ(got.notInFinish, c.expected.notInFinish) << c.status1 << "/" << c.status2;
        // Every started entry lands in exactly one of the three other counts.
        EXPECT_EQ(got.started, got.finished + got.disqualified + got.notInFinish);
    }
}

TEST_F(CoverSheetTest, SignatureBlock_MovesDownWithoutTheSponsorBand)
{
    struct Case {
        bool anyTicked;
        double captionY, lineY;
    };
    // With no banner ticked the captions sit at y 230 and their lines at 229; with one ticked both
    // move up 20 mm to make room for the band.
    for (const Case &c : {Case{false, 230, 229}, Case{true, 210, 209}}) {
        rec->clear();
        // The banner window is unloaded before each case, so the print loads it anew for the
        // banner file just written.
        unload<Form21>();
        if (c.anyTicked) {
            // Banner 6 is ticked and its picture werbung8.jpg written, so the band has a sponsor
            // to show.
            writeBanners({6});
            writePicture(QStringLiteral("werbung8.jpg"), 30, 10);
        } else
            writeBanners({});
        PrintCoverSheet();

        const PrintOp &left = text(QStringLiteral("Für die Rennleitung"));
        const PrintOp &right = text(QStringLiteral("Für den Chefkampfrichter"));
        EXPECT_EQ(left.y, c.captionY);
        EXPECT_EQ(right.y, c.captionY);
        EXPECT_EQ(left.fontSize, 10);
        EXPECT_FALSE(left.bold);
        // The captions are centred at 59.5 (210 × 0.25 + 7) and 160.5 (210 × 0.75 + 3), over the
        // lines from 20 to 93 and from 123 to 185.
        EXPECT_NEAR(left.x + left.width / 2, 210 * 0.25 + 7, 1e-3);
        EXPECT_NEAR(right.x + right.width / 2, 210 * 0.75 + 3, 1e-3);

        const auto lines = linesAtY(c.lineY);
        ASSERT_EQ(lines.size(), 2u) << c.anyTicked;
        EXPECT_EQ(lines[0].x, 20);
        EXPECT_EQ(lines[0].x2, 93);
        EXPECT_EQ(lines[1].x, 123);
        EXPECT_EQ(lines[1].x2, 185);
        EXPECT_EQ(lines[0].drawWidth, 3);

        // The band is a 5-wide rule at y 228 across 20 to 185, with its bold 8 pt caption centred
        // at y 229.
        const auto band = linesAtY(228);
        const PrintOp *caption = rec->findText(QStringLiteral("Mit freundlicher Unterstützung von"));
        if (c.anyTicked) {
            ASSERT_EQ(band.size(), 1u);
            EXPECT_EQ(band[0].x, 20);
            EXPECT_EQ(band[0].x2, 185);
            EXPECT_EQ(band[0].drawWidth, 5);
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->y, 229);
            EXPECT_EQ(caption->fontSize, 8);
            EXPECT_TRUE(caption->bold);
            EXPECT_NEAR(caption->x + caption->width / 2, 105, 1e-3);
        } else {
            EXPECT_TRUE(band.empty());
            EXPECT_EQ(caption, nullptr);
        }
    }
}

TEST_F(CoverSheetTest, Footer_TrimmedPlaceAndTheDateOfPrinting)
{
    writeBanners({});
    // A blank-padded place gives "Oberau, am 18.01.2027"; an empty place leaves the date of
    // printing alone, with no leading comma.
    for (auto [place, footer] : {std::pair{"  Oberau ", "Oberau, am 18.01.2027"},
                                 std::pair{"", "18.01.2027"}}) {
        rec->clear();
        Rec.RacePlace = QString::fromUtf8(place);
        PrintCoverSheet();
        const PrintOp &f = text(QString::fromUtf8(footer));
        EXPECT_EQ(f.y, 278);
        // The footer is right-aligned on 185, italic 8 pt at y 278.
        EXPECT_NEAR(f.x + f.width, 185, 1e-6);
        EXPECT_EQ(f.fontSize, 8);
        EXPECT_TRUE(f.italic);
        EXPECT_FALSE(f.bold);
        // "Datum:" shows the race date, not the day of printing.
        EXPECT_NE(rec->findText(QStringLiteral("16.01.2027")), nullptr);
    }
}

// A race whose title page was never filled in: the sheet shows what was
// given and nothing in its place, neither a default date nor a footer or a
// sponsor caption without its start or its end.
TEST_F(CoverSheetTest, WhatWasNeverGiven_LeavesNoDefaultAndNoDanglingText)
{
    // No werbung.dat: the default banners are ticked, but none of their
    // pictures is there.
    for (const double neverSet : {ClearedRaceDate, 0.0}) {
        // Both values stand for a date that was never set; the trace names which one failed.
        SCOPED_TRACE(neverSet);
        rec->clear();
        unload<Form21>();
        Rec.RacePlace.clear();
        Rec.RaceDate = neverSet;
        PrintCoverSheet();

        const PrintOp &label = text(QStringLiteral("Datum:"));
        // No text may carry either year, and none may start with a comma as a footer with an empty
        // place before it would.
        for (const PrintOp &t : rec->texts()) {
            EXPECT_FALSE(t.text.contains(QStringLiteral("2005"))) << t.text.toStdString();
            EXPECT_FALSE(t.text.contains(QStringLiteral("1899"))) << t.text.toStdString();
            EXPECT_FALSE(t.text.startsWith(QLatin1Char(','))) << t.text.toStdString();
            // Nothing but blank beside the date's label.
            if (std::abs(t.y - label.y) < 1e-6 && t.x >= 155) {
                EXPECT_TRUE(t.text.trimmed().isEmpty()) << t.text.toStdString();
            }
        }
        // With the place cleared, the footer is the date of printing alone.
        const PrintOp &footer = text(QStringLiteral("18.01.2027"));
        EXPECT_EQ(footer.y, 278);
        EXPECT_NEAR(footer.x + footer.width, 185, 1e-6);
        EXPECT_TRUE(footer.italic);

        // No band thanking sponsors that are not on the page: the signatures
        // take its place.
        EXPECT_TRUE(rec->ofKind(PrintOp::Kind::Picture).empty());
        EXPECT_EQ(rec->findText(QStringLiteral("Mit freundlicher Unterstützung von")), nullptr);
        EXPECT_TRUE(linesAtY(228).empty());
        EXPECT_EQ(text(QStringLiteral("Für die Rennleitung")).y, 230);
    }

    // One banner's picture there: the band and its caption come back.
    rec->clear();
    unload<Form21>();
    // werbung3.jpg belongs to a banner ticked by default, so this file alone brings back one
    // picture, the band and its caption.
    writePicture(QStringLiteral("werbung3.jpg"), 30, 10);
    PrintCoverSheet();
    EXPECT_EQ(rec->ofKind(PrintOp::Kind::Picture).size(), 1u);
    EXPECT_NE(rec->findText(QStringLiteral("Mit freundlicher Unterstützung von")), nullptr);
    EXPECT_EQ(linesAtY(228).size(), 1u);
}

TEST_F(CoverSheetTest, Banners_PaintedAtTheirPlaceAndSizeLastOfAll)
{
    // Banner 0 is moved to 30,240 and halved; banner 2 stays at its default place and grows to 150
    // percent.
    BannerTable t = DefaultBanners();
    t[0].Right = QStringLiteral("30");
    t[0].Down = QStringLiteral("240");
    t[0].SizePercent = QStringLiteral("50");
    t[2].SizePercent = QStringLiteral("150");
    writeBanners({0, 1, 2, 3, 4}, t);
    // Traced: 40 by 20 mm at 50 percent gives 20 by 10 at 30,240; 10 by 8 mm at 150 percent gives
    // 15 by 12 at 135,250.
    writePicture(QStringLiteral("werbung1.jpg"), 40, 20);   // banner 0
    writePicture(QStringLiteral("werbung4.jpg"), 10, 8);    // banner 2
    writePicture(QStringLiteral("werbung5.jpg"), 10, 8);    // banner 5, not ticked
    // Of the five ticked, banner 1's file is no picture and banners 3 and 4 have none, so only two
    // pictures are painted; banner 5's picture exists but is not ticked.
    writeBytes(QStringLiteral("werbung2.jpg"), "kein Bild");  // banner 1: broken
    // banner 3 (werbung3.jpg) and 4 (werbung6.jpg) have no file
    PrintCoverSheet();

    EXPECT_EQ(rec->jobCount(), 1);
    const auto pictures = rec->ofKind(PrintOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_NEAR(pictures[0].x, 30, 1e-9);
    EXPECT_NEAR(pictures[0].y, 240, 1e-9);
    EXPECT_NEAR(pictures[0].width, 20, 1e-6);
    EXPECT_NEAR(pictures[0].height, 10, 1e-6);
    EXPECT_NEAR(pictures[1].x, 135, 1e-9);
    EXPECT_NEAR(pictures[1].y, 250, 1e-9);
    EXPECT_NEAR(pictures[1].width, 15, 1e-6);
    EXPECT_NEAR(pictures[1].height, 12, 1e-6);

    // Nothing is drawn after the banners but the end of the job.
    const auto &ops = rec->ops;
    // The last three operations are the two banner pictures and the end of the document, so the
    // banners are painted over everything else.
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[ops.size() - 1].kind, PrintOp::Kind::EndDoc);
    EXPECT_EQ(ops[ops.size() - 2].kind, PrintOp::Kind::Picture);
    EXPECT_EQ(ops[ops.size() - 3].kind, PrintOp::Kind::Picture);

    // The banner window was loaded for the rows and stays loaded, hidden.
    ASSERT_TRUE(isLoaded<Form21>());
    EXPECT_FALSE(form<Form21>().Visible());
}

// The page takes the banners handed over: from the banner window's rows it
// is the print window's cover sheet, a greyed tick (2) included, which
// paints its banner but draws no band; it loads no window itself.
TEST_F(CoverSheetTest, ThePageOfTheBannerRowsHandedOverIsTheCoverSheet)
{
    BannerTable t = DefaultBanners();
    t[0].Right = QStringLiteral("30");
    t[0].Down = QStringLiteral("240");
    t[0].SizePercent = QStringLiteral("50");
    // Banner 0 is ticked and banner 2 greyed, so the first print paints both.
    writeBanners({0}, t, {2});
    writePicture(QStringLiteral("werbung1.jpg"), 40, 20);   // banner 0
    writePicture(QStringLiteral("werbung4.jpg"), 10, 8);    // banner 2

    PrintCoverSheet();
    ASSERT_EQ(rec->ofKind(PrintOp::Kind::Picture).size(), 2u);
    // Copied before the printer is reset, because the recorder holding these operations is
    // replaced below.
    const std::vector<PrintOp> windowPage = rec->ops;
    // These are the rows the print read from the banner window, with banner 2's greyed tick kept
    // as 2.
    BannerTable rows = form<Form21>().BannerRows();
    EXPECT_EQ(rows[2].Shown, 2);
    unload<Form21>();

    // A fresh recording printer holds only the page's own operations for the comparison.
    resetPrinter();
    rec = &useRecordingPrinter();
    // Printing the page from the handed-over rows must not load the banner window and must draw
    // the same as the window's print.
    PrintCoverSheetPage(rows);
    EXPECT_FALSE(isLoaded<Form21>());
    EXPECT_TRUE(SameDrawing(rec->ops, windowPage));

    // The greyed banner alone: painted, without the band, and the
    // signatures in the band's place.
    rows[0].Shown = 0;
    rec->clear();
    PrintCoverSheetPage(rows);
    const auto pictures = rec->ofKind(PrintOp::Kind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // Banner 2 at its own 100 percent keeps its 10 mm width.
    EXPECT_NEAR(pictures[0].width, 10, 1e-6);
    EXPECT_TRUE(linesAtY(228).empty());
    EXPECT_EQ(rec->findText(QStringLiteral("Mit freundlicher Unterstützung von")), nullptr);
    EXPECT_EQ(text(QStringLiteral("Für die Rennleitung")).y, 230);
}

} // namespace
