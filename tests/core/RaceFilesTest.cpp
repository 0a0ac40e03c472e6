/*
 * Checks how the race numbered Race.ActiveRaceNo is stored: the entry file R n.dat with one
 * 23-line block per filled slot, the team and group name lists M and G, and the 380-line class
 * file K. Each test sets the shared Race tables or writes a file by hand, calls WriteRaceFiles or
 * LoadRaceFiles, and compares the tables or the bytes. Race 5 is active unless a test changes it,
 * and the fixture opens the athlete file that MissingDataLines reads.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "TestSupport.h"
#include "RaceBuilder.h"
#include "core/RaceFiles.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "core/StartUp.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

namespace {

class RaceFilesTest : public SeasonDataDirTest, protected RaceBuilder {
protected:
    void SetUp() override
    {
        SeasonDataDirTest::SetUp();
        OpenAthleteFile();
    }


    // Splits a file at CRLF and drops only the empty piece after the last line end, so the count
    // equals the number of lines written, while empty lines inside the file stay.
    QStringList lines(const QString &name)
    {
        const QByteArray bytes = readBytes(name);
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
};

TEST_F(RaceFilesTest, FileNames_CarryTheRaceNumberWithItsBlank)
{
    // The name is the letter, a blank, the number and the extension, prefixed with App.DataDir
    // when that is set.
    Race.ActiveRaceNo = 12;
    EXPECT_EQ(RaceFileName(u'R', QStringLiteral(".dat")), QStringLiteral("R 12.dat"));
    Race.ActiveRaceNo = 5;
    EXPECT_EQ(RaceFileName(u'K', QStringLiteral(".lst")), QStringLiteral("K 5.lst"));
    App.DataDir = QStringLiteral("daten/");
    EXPECT_EQ(RaceFileName(u'Z', QStringLiteral(".dat")), QStringLiteral("daten/Z 5.dat"));
}

TEST_F(RaceFilesTest, EntryBlock_IsByteExact)
{
    // Each field is written on its own line in this order: 16 values, then seven empty lines close
    // the block.
    Race.SlotAthleteId[1] = 17;
    Race.SlotStartNo[1] = 7;
    Race.SlotClass[1] = 3;
    Race.SlotClub[1] = 1;
    Race.SlotGroup[1] = 0;
    Race.SlotPaid[1] = 1;
    Race.SlotPoints[1] = 12.5f;
    Race.SlotTime1[1] = 65.32;
    Race.SlotReserve[1] = 0;
    Race.SlotStatus1[1] = 0;
    Race.SlotGuest[1] = 1;
    Race.SlotTeam[1] = 2;
    Race.SlotTime2[1] = 0;
    Race.SlotStatus2[1] = 3;
    Race.SlotBoarder[1] = 0;
    Race.SlotClassCell[1] = 21;
    ASSERT_TRUE(WriteRaceFiles());
    // Integers carry a blank on each side; floats use a comma and no blanks, and a zero float is
    // written as 0.
    EXPECT_EQ(readBytes(QStringLiteral("R 5.dat")),
              crlfLines({" 17 ", " 7 ", " 3 ", " 1 ", " 0 ", " 1 ", "12,5", "65,32", " 0 ", " 0 ",
                         " 1 ", " 2 ", "0", " 3 ", " 0 ", " 21 ", "", "", "", "", "", "", ""}));
}

TEST_F(RaceFilesTest, SaveAndLoad_RenumberSlotsAndKeepValues)
{
    // Slots 2 and 5 are filled and the rest are empty: only filled slots are written, 2 × 23 = 46
    // lines, and loading puts them into slots 1 and 2 in file order.
    Race.SlotAthleteId[2] = 4;
    Race.SlotTime1[2] = 59.99;
    Race.SlotPoints[2] = 0.25f;
    Race.SlotAthleteId[5] = 9;
    Race.SlotTime2[5] = 3932.5;
    Race.SlotStartNo[5] = 12;
    Race.SlotClassCell[5] = 159;
    ASSERT_TRUE(WriteRaceFiles());
    EXPECT_EQ(lines(QStringLiteral("R 5.dat")).size(), 46);

    // These cells are cleared before loading, so the checked values can only come from the file.
    Race.SlotClassCell[1] = 0;
    Race.SlotClassCell[2] = 0;
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1], 4);
    EXPECT_EQ(Race.SlotTime1[1], 59.99);
    EXPECT_EQ(Race.SlotPoints[1], 0.25f);
    EXPECT_EQ(Race.SlotAthleteId[2], 9);
    EXPECT_EQ(Race.SlotTime2[2], 3932.5);
    EXPECT_EQ(Race.SlotStartNo[2], 12);
    EXPECT_EQ(Race.SlotClassCell[2], 159);
    for (int i = 3; i <= MaxSlots; ++i)
        ASSERT_EQ(Race.SlotAthleteId[i], 0) << i;
}

TEST_F(RaceFilesTest, Loading_RepairsStatusAndTeam)
{
    // A status1 of 7 and a team of -3 load as 0, and the unreadable time2 loads as 0.0, while
    // status2 keeps its 7.
    writeBytes(QStringLiteral("R 5.dat"),
               crlfLines({" 1 ", " 0 ", " 0 ", " 1 ", " 0 ", " 0 ", "0", "61,5", " 0 ", " 7 ", " 0 ",
                          "-3 ", "abc", " 7 ", " 0 ", " 0 ", "", "", "", "", "", "", ""}));
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1], 1);
    EXPECT_EQ(Race.SlotTime1[1], 61.5);
    EXPECT_EQ(Race.SlotStatus1[1], 0);
    EXPECT_EQ(Race.SlotTeam[1], 0);
    EXPECT_EQ(Race.SlotTime2[1], 0.0);
    EXPECT_EQ(Race.SlotStatus2[1], 7);
}

TEST_F(RaceFilesTest, ShortAndOddFiles_FillWhatTheyHold)
{
    // A block cut after its third value, written with LF only.
    writeBytes(QStringLiteral("R 5.dat"), QByteArray(" 8 \n 3 \n 2"));
    // A stale value in slot 2 is cleared, so loading empties every slot the file leaves out.
    Race.SlotAthleteId[2] = 77;
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1], 8);
    EXPECT_EQ(Race.SlotStartNo[1], 3);
    EXPECT_EQ(Race.SlotClass[1], 2);
    EXPECT_EQ(Race.SlotAthleteId[2], 0);

    // An empty file is a race without entries.
    writeBytes(QStringLiteral("R 5.dat"), QByteArray());
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1], 0);
}

TEST_F(RaceFilesTest, MoreThanAThousandBlocks_StopAtSlot1000)
{
    // With 1005 blocks, more than there are slots, slot 1000 still gets its block.
    QStringList block = {" 1 ", " 0 ", " 0 ", " 1 ", " 0 ", " 0 ", "0", "0", " 0 ", " 0 ", " 0 ",
                         " 0 ", "0", " 0 ", " 0 ", " 0 ", "", "", "", "", "", "", ""};
    QStringList all;
    for (int i = 0; i < 1005; ++i)
        all += block;
    writeBytes(QStringLiteral("R 5.dat"), crlfLines(all));
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1000], 1);
}

TEST_F(RaceFilesTest, TeamAndGroupFiles_WrittenWhenAnyNameIsSet)
{
    // Name k is line k of its 100-line file, so team 3 sits at index 2.
    Race.TeamNames[3] = QStringLiteral("Team Drei");
    Race.GroupNames[100] = QStringLiteral("Gruppe Hundert");
    ASSERT_TRUE(WriteRaceFiles());
    const QStringList m = lines(QStringLiteral("M 5.lst"));
    ASSERT_EQ(m.size(), 100);
    EXPECT_EQ(m[2], QStringLiteral("Team Drei"));
    EXPECT_EQ(lines(QStringLiteral("G 5.lst")).size(), 100);

    LoadRaceFiles();
    EXPECT_EQ(Race.TeamNames[3], QStringLiteral("Team Drei"));
    EXPECT_EQ(Race.GroupNames[100], QStringLiteral("Gruppe Hundert"));

    // Emptied names do not come back: the old files are removed.
    Race.TeamNames[3].clear();
    Race.GroupNames[100].clear();
    ASSERT_TRUE(WriteRaceFiles());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("M 5.lst"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("G 5.lst"))));
    // The stale name becomes empty on load, since no M file is left.
    Race.TeamNames[3] = QStringLiteral("x");
    LoadRaceFiles();
    EXPECT_EQ(Race.TeamNames[3], QString());
}

TEST_F(RaceFilesTest, ClassFile_Has380LinesInItsOrder)
{
    LoadRaceFiles();   // no K file: the standard classes
    EXPECT_EQ(Race.ClassNames[1], QStringLiteral("Bambini 1"));
    EXPECT_EQ(Race.ClassYears[1][0], 2021);
    EXPECT_EQ(Race.ClassYears[1][1], 2027);
    EXPECT_EQ(Race.ClassNames[20], QStringLiteral("AK 6"));
    EXPECT_EQ(Race.ClassDesignations[0], QString());

    // ClassCellOrder is indexed by class, sex, guest and boarder. In the file, a class's eight
    // cells follow its name and two years at position sex + 2×guest + 4×boarder, so the 2, 3 and 5
    // land at positions 1, 2 and 4.
    Race.ClassCellOrder[1][1][0][0] = 2;   // sex 1
    Race.ClassCellOrder[1][0][1][0] = 3;   // guest
    Race.ClassCellOrder[1][0][0][1] = 5;   // boarder
    Race.ClassDesignations[0] = QStringLiteral("Bambini 1 weiblich");
    Race.ClassDesignations[159] = QStringLiteral("letzte Zelle");
    ASSERT_TRUE(WriteRaceFiles());
    const QStringList k = lines(QStringLiteral("K 5.lst"));
    ASSERT_EQ(k.size(), 380);
    EXPECT_EQ(k.mid(0, 11), QStringList({"Bambini 1", " 2021 ", " 2027 ", " 0 ", " 2 ", " 3 ", " 0 ",
                                         " 5 ", " 0 ", " 0 ", " 0 "}));
    EXPECT_EQ(k[220], QStringLiteral("Bambini 1 weiblich"));
    EXPECT_EQ(k[379], QStringLiteral("letzte Zelle"));

    // The orders are cleared so that the reload has to restore them from the K file.
    Race.ClassCellOrder = {};
    LoadRaceFiles();
    EXPECT_EQ(Race.ClassCellOrder[1][1][0][0], 2);
    EXPECT_EQ(Race.ClassCellOrder[1][0][1][0], 3);
    EXPECT_EQ(Race.ClassCellOrder[1][0][0][1], 5);
    EXPECT_EQ(Race.ClassDesignations[159], QStringLiteral("letzte Zelle"));
    EXPECT_EQ(Race.ClassYears[1][0], 2021);
}

// A race read after another keeps nothing of it: not the cell of a slot its
// own file leaves out, and no points beyond what the points field holds.
TEST_F(RaceFilesTest, Loading_KeepsNothingOfTheRaceBeforeAndNoPointsOutOfRange)
{
    // Race 6 has no files, so loading it clears both the slot and its class cell.
    Race.SlotAthleteId[1] = 17;
    Race.SlotClassCell[1] = 21;
    ASSERT_TRUE(WriteRaceFiles());
    Race.ActiveRaceNo = 6;   // never saved
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1], 0);
    EXPECT_EQ(Race.SlotClassCell[1], 0);

    // An entry block cut short after its points, which no float can hold.
    writeBytes(QStringLiteral("R 6.dat"), crlfLines({" 17 ", " 7 ", " 3 ", " 1 ", " 0 ", " 1 ",
                                                      "1E+39"}));
    Race.SlotClassCell[1] = 21;
    LoadRaceFiles();
    EXPECT_EQ(Race.SlotAthleteId[1], 17);
    EXPECT_EQ(Race.SlotPoints[1], 0.0f);
    EXPECT_EQ(Race.SlotClassCell[1], 0);
}

TEST_F(RaceFilesTest, RaceWithoutClassFile_HasNoOrderOfTheRaceBefore)
{
    // Race 5 merges two cells and names them.
    Race.ClassCellOrder[1][0][0][0] = 4;
    Race.ClassCellOrder[2][0][0][0] = 4;
    Race.ClassCellOrder[20][1][1][1] = 999;
    Race.ClassDesignations[0] = QStringLiteral("Bambini 1 und 2");
    ASSERT_TRUE(WriteRaceFiles());
    LoadRaceFiles();
    ASSERT_EQ(Race.ClassCellOrder[2][0][0][0], 4);

    Race.ActiveRaceNo = 6;   // never saved: no K file
    LoadRaceFiles();
    // Without a K file every order falls back to 0 and every designation to empty, while the class
    // names come from the standard table.
    for (int k = 1; k <= ClassCount; ++k)
        for (int s = 0; s < 2; ++s)
            for (int g = 0; g < 2; ++g)
                for (int b = 0; b < 2; ++b)
                    EXPECT_EQ(Race.ClassCellOrder[k][s][g][b], 0) << k << s << g << b;
    EXPECT_EQ(Race.ClassDesignations[0], QString());
    EXPECT_EQ(Race.ClassNames[1], QStringLiteral("Bambini 1"));

    Race.ActiveRaceNo = 5;   // and race 5 keeps its own
    LoadRaceFiles();
    EXPECT_EQ(Race.ClassCellOrder[1][0][0][0], 4);
    EXPECT_EQ(Race.ClassCellOrder[20][1][1][1], 999);
}

TEST_F(RaceFilesTest, EmptyRace_StillWritesClassFileAndEmptyEntryFile)
{
    // Even with no entries the save writes an empty R file and the full K file, but no M file
    // while no team name is set.
    ASSERT_TRUE(WriteRaceFiles());
    EXPECT_EQ(readBytes(QStringLiteral("R 5.dat")), QByteArray());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("R 5.dat"))));
    EXPECT_EQ(lines(QStringLiteral("K 5.lst")).size(), 380);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("M 5.lst"))));
}

TEST_F(RaceFilesTest, FailedWrite_IsReported)
{
    // A data folder that does not exist makes the save return false.
    App.DataDir = QStringLiteral("kein-ordner/");
    Race.SlotAthleteId[1] = 1;
    EXPECT_FALSE(WriteRaceFiles());
}

// The four files are one set: one that cannot be written keeps all four old
// ones, byte for byte, and leaves no temporary file behind.
TEST_F(RaceFilesTest, FailedWrite_OfOneFileKeepsAllFourOldFiles)
{
    Race.SlotAthleteId[1] = 17;
    Race.TeamNames[1] = QStringLiteral("Team Eins");
    Race.GroupNames[1] = QStringLiteral("Gruppe Eins");
    ASSERT_TRUE(WriteRaceFiles());
    const QStringList names = {"R 5.dat", "M 5.lst", "G 5.lst", "K 5.lst"};
    const QStringList files = QDir(path(QString())).entryList(QDir::Files | QDir::Hidden);

    // Each round puts a folder where one of the four files stood, so only that file's write fails,
    // and changes the data so that every file's new bytes would differ from the old ones.
    for (const QString &blocked : names) {
        QMap<QString, QByteArray> before;
        for (const QString &n : names)
            before[n] = readBytes(n);
        ASSERT_TRUE(QFile::remove(path(blocked)));
        ASSERT_TRUE(QDir(path(QString())).mkdir(blocked));
        Race.SlotAthleteId[1] += 1;
        Race.TeamNames[1] += QStringLiteral("+");
        Race.GroupNames[1] += QStringLiteral("+");
        Race.ClassNames[1] += QStringLiteral("+");
        EXPECT_FALSE(WriteRaceFiles()) << blocked.toStdString();
        EXPECT_TRUE(QFileInfo(path(blocked)).isDir()) << blocked.toStdString();
        for (const QString &n : names) {
            if (n == blocked)
                continue;
            EXPECT_EQ(readBytes(n), before[n]) << blocked.toStdString() << " " << n.toStdString();
        }
        // Puts the file back; the folder listing, hidden files included, must match the one from
        // before, so no temporary file or marker is left.
        ASSERT_TRUE(QDir(path(QString())).rmdir(blocked));
        writeBytes(blocked, before[blocked]);
        EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files | QDir::Hidden), files)
            << blocked.toStdString();
    }
    // Unblocked, the next save writes the set.
    ASSERT_TRUE(WriteRaceFiles());
    EXPECT_EQ(lines(QStringLiteral("M 5.lst"))[0], Race.TeamNames[1]);
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files | QDir::Hidden), files);
}

TEST_F(RaceFilesTest, MissingDataLines_NameEachGapInSlotOrder)
{
    // MAIER, with sex 1 and a date, gives no line; sex 2 gives an m/w line while sex 0 does not,
    // and NoBirthDate gives a Geburtsdatum line.
    addAthlete({.name = QStringLiteral("MAIER Hans"), .sex = 1, .birthDate = 30000, .id = 1});
    addAthlete({.name = QStringLiteral("HUBER Eva"), .sex = 2, .birthDate = NoBirthDate, .id = 2});
    addAthlete({.name = QStringLiteral("BAUER Anna"), .sex = 0, .birthDate = NoBirthDate, .id = 3});
    addAthlete({.name = QStringLiteral("GRUBER Max"), .sex = 2, .birthDate = 30000, .id = 4});
    Race.SlotAthleteId[1] = 1;
    Race.SlotAthleteId[4] = 2;
    Race.SlotAthleteId[6] = 4;
    Race.SlotAthleteId[9] = 3;
    Race.SlotAthleteId[10] = 99;   // outside the file
    // Each line is the id, three blanks, the name, a blank and the question; id 99 is not in the
    // athlete file, so it has an empty name and both lines, in slot order.
    const QStringList got = MissingDataLines();
    EXPECT_EQ(got, QStringList({"2   HUBER Eva m/w ?", "2   HUBER Eva Geburtsdatum ?",
                                "4   GRUBER Max m/w ?", "3   BAUER Anna Geburtsdatum ?",
                                "99    m/w ?", "99    Geburtsdatum ?"}));
    // Building the list does not beep.
    EXPECT_EQ(beepCount(), 0);
}

} // namespace
