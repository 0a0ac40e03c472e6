/*
 * The main window shows the organisation name, three counts above the buttons for athletes, clubs
 * and races, an Exit button, and one of eight pictograms picked at random. Form_Load reads the
 * settings, window positions and organisation name into the shared App state. Form_Activate
 * refreshes the counts from Rec and the picture each time the window comes back. Each of the three
 * buttons hides this window, opens the three record files and shows its own window at a starting
 * record. Moving the mouse over the title swaps in a hint on where the name comes from, and Timer1
 * puts the name back.
 */
#include "Form1.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>

#include "Form2.h"
#include "Form3.h"
#include "Form4.h"
#include "ProgramPictures.h"
#include "RecordFiles.h"
#include "SharedState.h"
#include "StartUp.h"
#include "WindowPositions.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

namespace {

// Sizes are in twips, the unit of Move; each pictogram is centred in this 2040 × 1440 box.
constexpr int PictureLeft = 2280;
constexpr int PictureTop = 840;
constexpr int PictureWidth = 2040;
constexpr int PictureHeight = 1440;

// The eight pictograms fitted whole, at the largest size that fits the
// picture area. The program carries them at that size beside the large ones
// it prints (scripts/pictures makes both), so the main window decodes only
// small pictures; made once per run and shared (QImage shares its pixels) by
// every main window built.
const std::array<QImage, 8> &FittedPictograms()
{
    static const std::array<QImage, 8> fitted = [] {
        std::array<QImage, 8> made;
        for (int n = 1; n <= 8; ++n)
            made[std::size_t(n - 1)] = Form1::ScreenPictogramPicture(n);
        return made;
    }();
    return fitted;
}

} // namespace

// images_ lists Image1..Image8 in order, so Pictogram(n) is ImageN.
Form1::Form1()
    : Form(1, QString())
    , images_{&Image1, &Image2, &Image3, &Image4, &Image5, &Image6, &Image7, &Image8}
{
    setClientSize(6600, 4560);

    Label1.Move(240, 120, 6120, 600);
    Label1.setAlignment(Alignment::Center);
    Label1.setFontName(QStringLiteral("Arial"));
    Label1.setFontSize(14);
    Label1.setFontBold(true);
    Label1.onMouseMove = [this](int, int, double, double) { Label1_MouseMove(); };

    // The counts stand above the buttons they belong to.
    const int columns[3] = {240, 2400, 4560};
    Label *counts[3] = {&Label2, &Label3, &Label4};
    CommandButton *buttons[3] = {&Command1, &Command2, &Command3};
    const QString captions[3] = {QStringLiteral("Läufer"), QStringLiteral("Vereine"),
                                 QStringLiteral("Veranstaltungen")};
    for (int i = 0; i < 3; ++i) {
        counts[i]->Move(columns[i], 2520, 1800, 300);
        counts[i]->setAlignment(Alignment::Center);
        counts[i]->setFontName(QStringLiteral("Arial"));
        counts[i]->setFontSize(10);
        buttons[i]->Move(columns[i], 2880, 1800, 600);
        buttons[i]->setCaption(captions[i]);
    }
    // Exit sits in the third column, below the other buttons.
    Command4.Move(4560, 3720, 1800, 600);
    Command4.setCaption(QStringLiteral("Exit"));
    Command1.onClick = [this] { Command1_Click(); };
    Command2.onClick = [this] { Command2_Click(); };
    Command3.onClick = [this] { Command3_Click(); };
    Command4.onClick = [this] { Command4_Click(); };

    // Each image takes its fitted picture's size and is centred, e.g. a width of 1800 gives left
    // 2280 + (2040 - 1800) / 2 = 2400; all stay hidden until Form_Activate shows one.
    for (int n = 1; n <= 8; ++n) {
        Image &img = Pictogram(n);
        const QImage &fitted = FittedPictograms()[std::size_t(n - 1)];
        const int w = twipsFromPixels(fitted.width());
        const int h = twipsFromPixels(fitted.height());
        img.Move(PictureLeft + (PictureWidth - w) / 2, PictureTop + (PictureHeight - h) / 2, w, h);
        img.setPicture(fitted);
        img.setVisible(false);
    }

    // Disabled until the mouse is over Label1; the handler turns it off again, so it fires once, 2
    // s later.
    Timer1.setInterval(2000);
    Timer1.setEnabled(false);
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

Image &Form1::Pictogram(int n)
{
    // Out-of-range numbers are clamped rather than indexing outside: 0 gives Image1, 9 gives
    // Image8.
    return *images_[std::size_t(std::clamp(n, 1, 8) - 1)];
}

QImage Form1::PictogramPicture(int n)
{
    return ::PictogramPicture(n);
}

QImage Form1::ScreenPictogramPicture(int n)
{
    // Numbers outside 1..8 give a null image.
    if (n < 1 || n > 8)
        return {};
    return ProgramPicture(QStringLiteral("pictogram%1-screen.png").arg(n));
}

QSize Form1::PictogramArea()
{
    // The same picture box as the twips constants, in pixels.
    return {pixelsFromTwips(PictureWidth), pixelsFromTwips(PictureHeight)};
}

QString Form1::OrganisationHint()
{
    return QStringLiteral("Name der Organisation: erste Zeile der Datei ") + OrganisationFileName();
}

void Form1::Form_Load()
{
    SetProductAndDataDir();
    RemoveLeftoverTemporaries();
    SeedRandomGenerator();
    if (ReadWindowPositions())
        Move(num::toInt32(App.WindowLeft[1]), App.WindowTop[1]);
    ReadSettingsFile();
    ComputeSeasonYearOffset();
    LoadStandardClassTable();
    SetStatusNames();
    SetColourTable();
    setCaption(App.ProductName + QStringLiteral("  V") + App.VersionText);
    ReadOrganisationName();
    Label1.setCaption(App.OrganisationName);
}

void Form1::Form_Activate()
{
    // Refreshed on every activation, so coming back from another window shows the current counts.
    Label2.setCaption(num::plainNumberText(Rec.AthleteCount));
    Label3.setCaption(num::plainNumberText(Rec.ClubCount));
    Label4.setCaption(num::plainNumberText(Rec.RaceCount));
    // Hides every pictogram, so exactly one is visible afterwards.
    for (Image *img : images_)
        img->setVisible(false);
    // The draw is scaled by 8 and shifted by 1, e.g. 0.6 gives floor(4.8) + 1 = 5; Pictogram
    // clamps anything outside 1..8.
    const int n = num::floorToInt32(rnd::next() * 8) + 1;
    Work.LoopIndex2 = n;
    Pictogram(n).setVisible(true);
}

void Form1::Command1_Click()
{
    Hide();
    OpenAthleteFile();
    OpenClubFile();
    OpenRaceFile();
    form<Form3>().Show();
    // The athlete window opens on the last record, whose number equals the count.
    Rec.CurrentAthleteId = Rec.AthleteCount;
    ClearAthleteFields();
    if (Rec.CurrentAthleteId == 0) {
        // An empty database starts at record 1; the settings file keeps 0
        // until that record is written.
        Rec.CurrentAthleteId = 1;
        Rec.AthleteCount = 1;
    } else {
        ReadAthleteRecord();
    }
    ShowAthleteOnForm();
}

void Form1::Command2_Click()
{
    Hide();
    OpenAthleteFile();
    OpenClubFile();
    OpenRaceFile();
    form<Form2>().Show();
    // Same start as the athlete window: the last club, or club 1 in an empty file.
    Rec.CurrentClubNo = Rec.ClubCount;
    ClearClubFields();
    if (Rec.CurrentClubNo == 0) {
        Rec.CurrentClubNo = 1;
        Rec.ClubCount = 1;
    } else {
        ReadClubRecord();
    }
    ShowClubOnForm();
}

void Form1::Command3_Click()
{
    Hide();
    OpenAthleteFile();
    OpenClubFile();
    OpenRaceFile();
    Form4 &races = form<Form4>();
    races.Show();
    // The race window gets the active race, else the last race, else 1; e.g. no active race and 5
    // races gives "5".
    std::int32_t n = Race.ActiveRaceNo;
    if (n == 0)
        n = Rec.RaceCount;
    if (n == 0)
        n = 1;
    races.Text1.setText(num::plainNumberText(n));
}

void Form1::Command4_Click()
{
    Unload();
    // The program ends at once; the other windows get no unload.
    QCoreApplication::exit(0);
}

void Form1::Form_Unload()
{
    // Closes all three record files opened by the buttons and saves this window's position.
    CloseClubFile();
    CloseAthleteFile();
    CloseRaceFile();
    StoreWindowPosition(*this);
}

void Form1::Label1_MouseMove()
{
    Label1.setCaption(OrganisationHint());
    // The hint stays up until the timer fires.
    Timer1.setEnabled(true);
}

void Form1::Timer1_Timer()
{
    // Turning the timer off first makes it fire only once per hover.
    Timer1.setEnabled(false);
    Label1.setCaption(App.OrganisationName);
}
