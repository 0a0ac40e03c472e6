/*
 * Saves and restores the combination part of CupTable as a text file of one value per line in the
 * data directory, named after Rec.RaceRecordNo, so that record number must be set before either
 * call. Writing puts the ten race names first, then for each of the 1000 rows the athlete number
 * followed by the eleven times, total first. Reading clears the table and takes the values back in
 * that same order.
 */
#include "CombinationFile.h"

#include "CupTable.h"
#include "core/SharedState.h"
#include "platform/Beep.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

QString CombinationFileName()
{
    return App.DataDir + u'Z' + num::numberText(Rec.RaceRecordNo) + QStringLiteral(".dat");
}

bool CombinationFileExists()
{
    return fileExists(CombinationFileName());
}

bool WriteCombinationFile()
{
    TextWriter out(CombinationFileName());
    for (int k = 1; k <= CupColumns; ++k)
        out.line(CupTable.CombiRaceNames[k]);
    // Every row is written, empty ones too, so a full file always has 10 + 1000 × 12 = 12010
    // lines.
    for (int i = 1; i <= CupRows; ++i) {
        out.numberLine(CupTable.CupAthleteNo[i]);
        for (int c = 0; c <= CupColumns; ++c)
            out.numberLine(CupTable.CombiTimes[i][c]);
    }
    return out.commit();
}

int ReadCombinationFile()
{
    for (int k = 1; k <= CupColumns; ++k)
        CupTable.CombiRaceNames[k].clear();
    CupTable.CupAthleteNo.fill(0);
    for (auto &row : CupTable.CombiTimes)
        row.fill(0);

    TextReader in(CombinationFileName());
    // An unreadable file is only signalled with a beep; the reading below still goes ahead.
    if (in.unreadable())
        beep();
    int lines = 0;
    for (int k = 1; k <= CupColumns && !in.atEnd(); ++k, ++lines)
        CupTable.CombiRaceNames[k] = in.readLine();
    // A short file ends the reading where it ends: a participant block cut
    // off keeps what it has, the rest of the table stays empty.
    for (int i = 1; i <= CupRows && !in.atEnd(); ++i) {
        CupTable.CupAthleteNo[i] = num::toInt32(in.readNumber());
        ++lines;
        for (int c = 0; c <= CupColumns && !in.atEnd(); ++c, ++lines)
            CupTable.CombiTimes[i][c] = num::decimalCommaValue(in.readLine());
    }
    // The number of lines taken; a complete file gives 12010.
    return lines;
}
