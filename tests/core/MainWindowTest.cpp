/*
 * Drives the main window Form1 through its start-up, activation, hint timer, exit and athlete
 * button. Files are written into the WindowDataTest folder before form<Form1>() first creates the
 * window, because the checked values come from those files. Each test then checks the window's
 * captions and pictures, the shared App, Rec, Work and Channels state, and what the window left on
 * disk. The fixture pins the clock and adds a helper that reports which single pictogram is
 * visible.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "GuiTestHelpers.h"
#include "core/Form1.h"
#include "core/Form3.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

namespace {

class MainWindowTest : public WindowDataTest {
protected:
    void SetUp() override
    {
        WindowDataTest::SetUp();
        // Pins the clock at one moment so that every value the start-up takes from today's date is
        // the same on each run.
        sysclock::setFixedNow(QDateTime(QDate(2026, 12, 9), QTime(9, 30)));
    }

    // Returns the number 1 to 8 of the only visible pictogram, 0 when none is visible and -1 when
    // two or more are: the first visible one sets shown to its number, and any later one finds
    // shown non-zero and turns it to -1, where it stays.
    int visiblePictogram(Form1 &f)
    {
        int shown = 0;
        for (int n = 1; n <= 8; ++n)
            if (f.Pictogram(n).Visible())
                shown = shown == 0 ? n : -1;
        return shown;
    }
};

TEST_F(MainWindowTest, Load_SetsUpTheProgram)
{
    // Each of the four lines holds a number with blanks around it; they feed the three counts and
    // SettingsLine4, and the current athlete id and race record number end up equal to the athlete
    // and race counts, 12 and 5.
    writeBytes(QStringLiteral("Zirpa.dat"), crlfLines({" 12 ", " 3 ", " 5 ", " 7 "}));
    writeBytes(QStringLiteral("Organisation.dat"), QByteArray("Skiclub Musterdorf\r\n"));
    Form1 &f = form<Form1>();
    EXPECT_EQ(f.Caption(), QStringLiteral("ZIRPA  V2.00"));
    EXPECT_EQ(App.ProductName, QStringLiteral("ZIRPA"));
    EXPECT_EQ(App.VersionText, QStringLiteral("2.00"));
    EXPECT_EQ(App.DataDir, QString());
    EXPECT_EQ(Rec.AthleteCount, 12);
    EXPECT_EQ(Rec.ClubCount, 3);
    EXPECT_EQ(Rec.RaceCount, 5);
    EXPECT_EQ(Rec.SettingsLine4, 7);
    EXPECT_EQ(Rec.CurrentAthleteId, 12);
    EXPECT_EQ(Rec.RaceRecordNo, 5);
    EXPECT_EQ(App.SeasonYearOffset, 12);
    EXPECT_EQ(App.StandardClassYears[1], (std::array<int, 2>{2021, 2027}));
    EXPECT_EQ(App.StatusNames[3], QStringLiteral("dis"));
    // The colour packs 255 in the low byte and 192 in each of the two bytes above it, 12632319 in
    // all.
    EXPECT_EQ(App.ColourTable[4], 255 + 256 * 192 + 65536 * 192);
    EXPECT_EQ(f.Label1.Caption(), QStringLiteral("Skiclub Musterdorf"));
    EXPECT_EQ(f.Command1.Caption(), QStringLiteral("Läufer"));
    EXPECT_EQ(f.Command2.Caption(), QStringLiteral("Vereine"));
    EXPECT_EQ(f.Command3.Caption(), QStringLiteral("Veranstaltungen"));
    EXPECT_EQ(f.Command4.Caption(), QStringLiteral("Exit"));
}

// A save cut off by a kill leaves its temporary file; the start-up removes
// the program's own, but not those of a race set whose marker still has to
// finish it, nor anything that is not the program's.
TEST_F(MainWindowTest, Load_RemovesLeftoverTemporaries)
{
    // Temporaries of the program's own files and of race 3, which has no set marker, are removed,
    // and so is the marker's own temporary R 3.set.tmp.
    const char *leftovers[] = {"Zirpa.dat.tmp", "TopLeft.dat.tmp", "Cup.dat.tmp", "R 3.dat.tmp",
                               "M 3.lst.tmp", "G 3.lst.tmp", "K 3.lst.tmp", "R 3.set.tmp",
                               "Z 3.dat.tmp", "Z 4.dat.tmp", "R 12.dat.tmp"};
    // Race 4 keeps its temporaries because R 4.set is present; names that differ from the
    // program's pattern by a missing blank, a leading zero or another extension, and temporaries
    // of other files, are left alone.
    const char *kept[] = {"R 4.dat.tmp", "K 4.lst.tmp", "R 4.set",   // still to be finished
                          "notes.tmp", "R3.dat.tmp", "R 03.dat.tmp", "K 3.dat.tmp",
                          "Verein.rec.tmp", "Organisation.dat.tmp", "Zirpa.dat"};
    for (const char *name : leftovers)
        writeBytes(QString::fromLatin1(name), "x");
    for (const char *name : kept)
        writeBytes(QString::fromLatin1(name), "x");
    // A dangling link with a temporary name must no longer be there as a link afterwards.
    ASSERT_TRUE(QFile::link("nowhere", path("Z 7.dat.tmp")));
    // A folder that carries a temporary name is not deleted.
    ASSERT_TRUE(QDir(path("")).mkdir("werbung.dat.tmp"));
    form<Form1>();
    for (const char *name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(QFileInfo(path("Z 7.dat.tmp")).isSymLink());
    for (const char *name : kept)
        EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(name)))) << name;
    EXPECT_TRUE(QFileInfo(path("werbung.dat.tmp")).isDir());
}

TEST_F(MainWindowTest, Activate_ShowsCountsAndOnePictogramAtRandom)
{
    writeBytes(QStringLiteral("Zirpa.dat"), crlfLines({" 2000 ", " 100 ", " 30000 "}));
    Form1 &f = form<Form1>();
    // Each queued value becomes a pictogram number as the whole part of value times 8, plus 1: 0.0
    // gives 1, 0.999 gives 8 and 0.5 gives 5; the activation inside Show takes the first value.
    rnd::queueValues({0.0, 0.999, 0.5});
    f.Show();
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("2000"));
    EXPECT_EQ(f.Label3.Caption(), QStringLiteral("100"));
    EXPECT_EQ(f.Label4.Caption(), QStringLiteral("30000"));
    EXPECT_EQ(visiblePictogram(f), 1);
    // LoopIndex2 keeps the number of the pictogram chosen last.
    EXPECT_EQ(Work.LoopIndex2, 1);
    f.Form_Activate();
    EXPECT_EQ(visiblePictogram(f), 8);
    f.Form_Activate();
    EXPECT_EQ(visiblePictogram(f), 5);
    EXPECT_EQ(Work.LoopIndex2, 5);
}

TEST_F(MainWindowTest, Pictograms_AreCarriedByTheProgram)
{
    // Every pictogram 1 to 8 is built into the program and set on the window; the numbers 0 and 9
    // give a null image.
    for (int n = 1; n <= 8; ++n) {
        const QImage picture = Form1::PictogramPicture(n);
        EXPECT_FALSE(picture.isNull()) << n;
        EXPECT_FALSE(form<Form1>().Pictogram(n).Picture().isNull()) << n;
    }
    EXPECT_TRUE(Form1::PictogramPicture(0).isNull());
    EXPECT_TRUE(Form1::PictogramPicture(9).isNull());
}

// The small pictograms the window shows are the large ones fitted into its
// picture area, pixel for pixel: a large one drawn anew without the small
// one made again from it fails here.
TEST_F(MainWindowTest, ShownPictograms_AreTheLargeOnesFittedIntoThePictureArea)
{
    for (int n = 1; n <= 8; ++n) {
        // Both images are converted to ARGB32 before they are compared, so only the pixels count
        // and not the format they are stored in.
        const QImage fitted = Form1::PictogramPicture(n)
                                  .scaled(Form1::PictogramArea(), Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        const QImage shown =
            form<Form1>().Pictogram(n).Picture().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), fitted.size()) << n;
        EXPECT_TRUE(shown == fitted) << n;
    }
    EXPECT_TRUE(Form1::ScreenPictogramPicture(0).isNull());
    EXPECT_TRUE(Form1::ScreenPictogramPicture(9).isNull());
}

TEST_F(MainWindowTest, OrganisationLabel_ShowsAHintUnderTheMouseForTwoSeconds)
{
    writeBytes(QStringLiteral("Organisation.dat"), QByteArray("SV Berg\r\n"));
    Form1 &f = form<Form1>();
    ASSERT_TRUE(showAndActivate(f));
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Timer1.Interval(), 2000);
    // The hint appears and the timer starts only once the mouse events are processed, so the test
    // waits up to 500 ms instead of checking at once.
    QTest::mouseMove(f.Label1.widget(), QPoint(5, 5));
    QTest::mouseMove(f.Label1.widget(), QPoint(8, 6));
    ASSERT_TRUE(waitUntil([&] { return f.Timer1.Enabled(); }, 500));
    EXPECT_EQ(f.Label1.Caption(), Form1::OrganisationHint());
    // The handler is called directly instead of waiting out the 2000 ms; it stops the timer and
    // brings back the organisation name.
    f.Timer1_Timer();
    EXPECT_FALSE(f.Timer1.Enabled());
    EXPECT_EQ(f.Label1.Caption(), QStringLiteral("SV Berg"));
}

TEST_F(MainWindowTest, WindowPosition_RestoredOnlyFromAnExistingFile)
{
    QStringList lines;
    // TopLeft.dat holds 60 pairs, top then left; window 1's top is stored as -1500 and comes back
    // as 1500.
    lines << "-1500" << " 3000 ";
    for (int i = 2; i <= 60; ++i)
        lines << " 0 " << " 0 ";
    writeBytes(QStringLiteral("TopLeft.dat"), crlfLines(lines));
    Form1 &f = form<Form1>();
    EXPECT_EQ(App.WindowTop[1], 1500);
    EXPECT_EQ(f.Top(), 1500);
    EXPECT_EQ(f.Left(), 3000);
}

TEST_F(MainWindowTest, Exit_ClosesTheFilesAndStoresThePosition)
{
    Form1 &f = form<Form1>();
    f.Show();
    // Move takes left 600 and top 450, so the file starts with the top, 450, and then the left,
    // 600.
    f.Move(600, 450);
    OpenAthleteFile();
    OpenClubFile();
    OpenRaceFile();
    f.Command4.click();
    // Destroys the windows that the exit unloaded, so isLoaded reports the closed state.
    destroyUnloadedWindows();
    EXPECT_FALSE(isLoaded<Form1>());
    EXPECT_FALSE(Channels.AthleteFile.isOpen());
    EXPECT_FALSE(Channels.ClubFile.isOpen());
    EXPECT_FALSE(Channels.RaceFile.isOpen());
    const QByteArray positions = readBytes(QStringLiteral("TopLeft.dat"));
    EXPECT_TRUE(positions.startsWith(QByteArray(" 450 \r\n 600 \r\n 0 \r\n\r\n")));
    // The 60 pairs give 120 line ends.
    EXPECT_EQ(positions.count("\r\n"), 120);
}

TEST_F(MainWindowTest, Athletes_OnAnEmptyDatabaseStartAtRecordOneWithoutWriting)
{
    // With no Zirpa.dat the counts start empty, so the athlete button opens record 1 and counts it
    // without writing Zirpa.dat.
    Form1 &f = form<Form1>();
    f.Show();
    f.Command1.click();
    EXPECT_FALSE(f.Visible());
    ASSERT_TRUE(isLoaded<Form3>());
    EXPECT_TRUE(form<Form3>().Visible());
    EXPECT_EQ(Rec.AthleteCount, 1);
    EXPECT_EQ(Rec.CurrentAthleteId, 1);
    EXPECT_EQ(form<Form3>().Text1.Text(), QStringLiteral("1"));
    EXPECT_EQ(form<Form3>().Text2.Text(), QString());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Zirpa.dat"))));
    EXPECT_TRUE(Channels.AthleteFile.isOpen());
    EXPECT_TRUE(Channels.ClubFile.isOpen());
    EXPECT_TRUE(Channels.RaceFile.isOpen());
}

} // namespace
