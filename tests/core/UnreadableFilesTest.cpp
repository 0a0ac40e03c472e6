// Data folders from elsewhere: a file that is there but cannot be read (another
// user's, a FIFO, a link to a device) is an error, never a missing file; the
// program beeps and saves nothing over it, and no such file blocks or crashes it.
#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>

#include "GuiTestHelpers.h"
#include "OtherUser.h"
#include "TestSupport.h"
#include "core/Form1.h"
#include "core/Form3.h"
#include "core/RaceFiles.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "core/StartUp.h"
#include "platform/Beep.h"

namespace {

const QStringList RaceSet = {"R 5.dat", "M 5.lst", "G 5.lst", "K 5.lst"};

class UnreadableFilesTest : public SeasonDataDirTest {
protected:
    void SetUp() override
    {
        SeasonDataDirTest::SetUp();
        ASSERT_TRUE(openFolderToAll(path(QString())));
    }

    // Race 5 with 300 entries and team, group and class names, on disk.
    void writeFullRace()
    {
        Race = RaceState{};
        Race.ActiveRaceNo = 5;
        for (int i = 1; i <= 300; ++i) {
            Race.SlotAthleteId[i] = i;
            Race.SlotStartNo[i] = i;
            Race.SlotTime1[i] = 60 + i / 100.0;
        }
        Race.TeamNames[1] = QStringLiteral("Team Eins");
        Race.GroupNames[1] = QStringLiteral("Gruppe Eins");
        Race.ClassNames[1] = QStringLiteral("Zwerge");
        ASSERT_TRUE(WriteRaceFiles());
    }

    QMap<QString, QByteArray> raceBytes()
    {
        QMap<QString, QByteArray> bytes;
        for (const QString &n : RaceSet)
            bytes[n] = readBytes(n);
        return bytes;
    }
};

// Another user's race file that cannot be read: the race loads with a beep,
// and no save of the race (nor a copy of another race under its number)
// replaces or removes any of its four files until it can be read again.
TEST_F(UnreadableFilesTest, RaceFileOfAnotherUser_BeepsAndIsNeverSavedOver)
{
    writeFullRace();
    const auto before = raceBytes();
    for (const QString &blocked : RaceSet) {
        SCOPED_TRACE(blocked.toStdString());
        ASSERT_TRUE(makeUnreadable(path(blocked)));
        {
            AsOtherUser other;
            resetBeepCount();
            LoadRaceFiles();
            EXPECT_EQ(beepCount(), 1);
            // What was in memory goes: the tables hold none of it.
            Race.SlotAthleteId[1] = 1;
            Race.TeamNames[1].clear();   // an M file to be removed
            Race.GroupNames[1].clear();
            EXPECT_FALSE(SaveRaceFilesWithoutReminder());
            EXPECT_EQ(beepCount(), 2);
        }
        EXPECT_EQ(raceBytes(), before);

        // Tables from a race that was read, saved under this number, do not
        // replace the file that cannot be read either.
        Race.FilesUnreadable = false;
        {
            AsOtherUser other;
            EXPECT_FALSE(WriteRaceFiles());
        }
        EXPECT_EQ(raceBytes(), before);

        // Readable again, the race loads whole and saves.
        ASSERT_EQ(::chmod(QFile::encodeName(path(blocked)).constData(), 0644), 0);
        resetBeepCount();
        LoadRaceFiles();
        EXPECT_EQ(beepCount(), 0);
        EXPECT_EQ(Race.SlotAthleteId[300], 300);
        EXPECT_EQ(Race.TeamNames[1], QStringLiteral("Team Eins"));
        EXPECT_EQ(Race.ClassNames[1], QStringLiteral("Zwerge"));
        EXPECT_TRUE(WriteRaceFiles());
        EXPECT_EQ(raceBytes(), before);
    }
}

// A FIFO or a link to /dev/zero in place of a race file neither blocks nor
// exhausts the memory: it is a file that cannot be read, and stays as it is.
TEST_F(UnreadableFilesTest, SpecialFileInPlaceOfARaceFile_IsUnreadableAndKept)
{
    for (const QString &name : RaceSet) {
        for (const auto &make : MakeSpecialFile) {
            SCOPED_TRACE(name.toStdString());
            writeFullRace();
            ASSERT_TRUE(QFile::remove(path(name)));
            ASSERT_TRUE(make(path(name)));
            const unsigned kind = fileKind(path(name));
            resetBeepCount();
            LoadRaceFiles();
            EXPECT_EQ(beepCount(), 1);
            EXPECT_FALSE(SaveRaceFilesWithoutReminder());
            EXPECT_EQ(fileKind(path(name)), kind);
            ASSERT_TRUE(QFile::remove(path(name)));
        }
    }
}

// The marker of a race save in the shape of a FIFO or a device link neither
// blocks the load nor lets a save through: it cannot be read, so the files
// may hold two saves, and the race loads empty with a beep.
TEST_F(UnreadableFilesTest, SpecialFileInPlaceOfTheMarker_NeitherBlocksNorIsReplaced)
{
    writeFullRace();
    const auto before = raceBytes();
    for (const auto &make : MakeSpecialFile) {
        ASSERT_TRUE(make(path(QStringLiteral("R 5.set"))));
        const unsigned kind = fileKind(path(QStringLiteral("R 5.set")));
        resetBeepCount();
        LoadRaceFiles();
        EXPECT_EQ(beepCount(), 1);
        EXPECT_EQ(Race.SlotAthleteId[1], 0);
        EXPECT_FALSE(SaveRaceFilesWithoutReminder());
        EXPECT_EQ(fileKind(path(QStringLiteral("R 5.set"))), kind);
        EXPECT_EQ(raceBytes(), before);
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("R 5.set"))));
    }
}

// A settings file that cannot be read gives no counts: start-up beeps, and
// no record, no count is written (with counts of 0 a new athlete would
// become number 1 and overwrite athlete 1).
TEST_F(UnreadableFilesTest, SettingsFileThatCannotBeRead_StopsEveryRecordWrite)
{
    OpenAthleteFile();
    OpenClubFile();
    OpenRaceFile();
    for (int id = 1; id <= 3; ++id) {
        Rec.CurrentAthleteId = id;
        Rec.AthleteName = QStringLiteral("ATHLET %1").arg(id);
        WriteAthleteRecord();
    }
    Rec.CurrentClubNo = 1;
    Rec.ClubShortName = QStringLiteral("SC");
    WriteClubRecord();
    Rec.RaceRecordNo = 1;
    Rec.RaceName = QStringLiteral("Rennen");
    WriteRaceHeader();
    const QStringList files = {"Zirpa.dat", "Laeufer.rec", "Verein.rec", "Rennen.rec"};
    QMap<QString, QByteArray> before;
    for (const QString &f : files)
        before[f] = readBytes(f);
    ASSERT_EQ(before["Zirpa.dat"], crlfLines({" 3 ", " 1 ", " 1 ", " 0 "}));

    for (const auto &spoil : SpoilFile) {
        ASSERT_TRUE(spoil(path(QStringLiteral("Zirpa.dat"))));
        {
            AsOtherUser other;
            resetBeepCount();
            ReadSettingsFile();
            EXPECT_EQ(beepCount(), 1);
            EXPECT_EQ(Rec.AthleteCount, 0);
            // The athlete window's new athlete on an empty database.
            Rec.CurrentAthleteId = 1;
            Rec.AthleteCount = 1;
            Rec.AthleteName = QStringLiteral("NEU Anna");
            WriteAthleteRecord();
            Rec.CurrentClubNo = 1;
            WriteClubRecord();
            Rec.RaceRecordNo = 1;
            WriteRaceHeader();
            WriteSettingsFile();
            EXPECT_EQ(beepCount(), 5);
        }
        for (const QString &f : files.mid(1))
            EXPECT_EQ(readBytes(f), before[f]) << f.toStdString();
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("Zirpa.dat"))));
        writeBytes(QStringLiteral("Zirpa.dat"), before["Zirpa.dat"]);
    }

    // Read again, the counts are there and writes go through.
    resetBeepCount();
    ReadSettingsFile();
    EXPECT_EQ(Rec.AthleteCount, 3);
    Rec.CurrentAthleteId = 4;
    WriteAthleteRecord();
    EXPECT_EQ(beepCount(), 0);
    EXPECT_EQ(readBytes(QStringLiteral("Zirpa.dat")), crlfLines({" 4 ", " 1 ", " 1 ", " 0 "}));
}

// A settings file of a gigabyte, mostly a hole, is read as far as its counts.
TEST_F(UnreadableFilesTest, HugeSparseSettingsFile_GivesItsCounts)
{
    writeBytes(QStringLiteral("Zirpa.dat"), crlfLines({" 12 ", " 3 ", " 5 ", " 0 "}));
    ASSERT_EQ(::truncate(QFile::encodeName(path(QStringLiteral("Zirpa.dat"))).constData(),
                         off_t(1) << 30),
              0);
    resetBeepCount();
    ReadSettingsFile();
    EXPECT_EQ(beepCount(), 0);
    EXPECT_EQ(Rec.AthleteCount, 12);
    EXPECT_EQ(Rec.ClubCount, 3);
    EXPECT_EQ(Rec.RaceCount, 5);
}

// Window positions and the organisation's name: a file that cannot be read
// is said with a beep at start-up and leaves the defaults; the positions are
// not saved over it.
TEST_F(UnreadableFilesTest, StartUpFilesThatCannotBeRead_BeepAndStayAsTheyAre)
{
    const QByteArray positions = QByteArray(" 300 \r\n 600 \r\n");
    const QByteArray organisation = QByteArray("Skiclub\r\n");
    for (const auto &spoil : SpoilFile) {
        writeBytes(QStringLiteral("TopLeft.dat"), positions);
        writeBytes(QStringLiteral("Organisation.dat"), organisation);
        ASSERT_TRUE(spoil(path(QStringLiteral("TopLeft.dat"))));
        ASSERT_TRUE(spoil(path(QStringLiteral("Organisation.dat"))));
        const unsigned kind = fileKind(path(QStringLiteral("TopLeft.dat")));
        {
            AsOtherUser other;
            resetBeepCount();
            EXPECT_FALSE(ReadWindowPositions());
            EXPECT_EQ(App.WindowTop[1], 0);
            ReadOrganisationName();
            EXPECT_EQ(App.OrganisationName, QString());
            EXPECT_EQ(beepCount(), 2);
            App.WindowTop[2] = 915;
            SaveWindowPositions();
            EXPECT_EQ(beepCount(), 3);
        }
        EXPECT_EQ(fileKind(path(QStringLiteral("TopLeft.dat"))), kind);
        if (kind == S_IFREG) {
            EXPECT_EQ(readBytes(QStringLiteral("TopLeft.dat")), positions);
        }
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("TopLeft.dat"))));
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("Organisation.dat"))));
    }
}

// A record file in the shape of a FIFO or a device link is not opened (the
// open neither waits nor takes writes that go nowhere): a beep, and its
// records read as cleared ones.
TEST_F(UnreadableFilesTest, SpecialFileInPlaceOfARecordFile_IsNotOpened)
{
    for (const auto &make : MakeSpecialFile) {
        ASSERT_TRUE(make(path(QStringLiteral("Laeufer.rec"))));
        const unsigned kind = fileKind(path(QStringLiteral("Laeufer.rec")));
        resetBeepCount();
        OpenAthleteFile();
        EXPECT_EQ(beepCount(), 1);
        EXPECT_FALSE(Channels.AthleteFile.isOpen());
        Rec.AthleteCount = 1;
        Rec.CurrentAthleteId = 1;
        WriteAthleteRecord();
        EXPECT_EQ(beepCount(), 2);
        EXPECT_EQ(fileKind(path(QStringLiteral("Laeufer.rec"))), kind);
        ASSERT_TRUE(QFile::remove(path(QStringLiteral("Laeufer.rec"))));
    }
}

using UnreadableFilesWindowTest = WindowDataTest;

// As the user meets it: another user's settings file; the program starts
// with a beep, and a new athlete typed into the athlete window overwrites
// nobody.
TEST_F(UnreadableFilesWindowTest, NewAthleteWithoutCountsOverwritesNobody)
{
    ASSERT_TRUE(openFolderToAll(path(QString())));
    RecordFile athletes;
    ASSERT_TRUE(athletes.open(path(QStringLiteral("Laeufer.rec")), AthleteRecordLength));
    ASSERT_TRUE(athletes.write(1, QByteArray("HUBER Anna")));
    ASSERT_TRUE(athletes.write(2, QByteArray("MAIER Max")));
    athletes.close();
    writeBytes(QStringLiteral("Zirpa.dat"), crlfLines({" 2 ", " 0 ", " 0 ", " 0 "}));
    for (const char *name : {"Laeufer.rec", "Verein.rec", "Rennen.rec"}) {
        writeBytes(QString::fromLatin1(name), readBytes(QString::fromLatin1(name)));
        ASSERT_EQ(::chmod(QFile::encodeName(path(QString::fromLatin1(name))).constData(), 0666), 0);
    }
    ASSERT_TRUE(makeUnreadable(path(QStringLiteral("Zirpa.dat"))));
    const QByteArray before = readBytes(QStringLiteral("Laeufer.rec"));

    {
        AsOtherUser other;
        Form1 &main = form<Form1>();
        EXPECT_EQ(beepCount(), 1);
        main.Show();
        main.Command1.click();
        Form3 &athlete = form<Form3>();
        ASSERT_TRUE(athlete.Visible());
        athlete.Text2.SetFocus();
        athlete.Text2.setText(QStringLiteral("NEU Nina"));
        athlete.Text3.SetFocus();
        EXPECT_GT(beepCount(), 1);
        unloadAllForms();
    }
    EXPECT_EQ(readBytes(QStringLiteral("Laeufer.rec")), before);
    EXPECT_EQ(readBytes(QStringLiteral("Zirpa.dat")), crlfLines({" 2 ", " 0 ", " 0 ", " 0 "}));
}

} // namespace
