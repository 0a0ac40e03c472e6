#include "RaceFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <sys/stat.h>

#include "RecordFiles.h"
#include "SharedState.h"
#include "platform/Beep.h"
#include "platform/FileOps.h"
#include "platform/NumberText.h"
#include "platform/TextFile.h"

namespace {

constexpr int SlotBlockValues = 16;
constexpr int SlotBlockEmptyLines = 7;

// The most a valid file of each kind holds; a longer file is read no further.
constexpr qint64 EntryFileMaxBytes =
    qint64(MaxSlots) * (SlotBlockValues * MaxNumberLineBytes + SlotBlockEmptyLines * 2);
constexpr qint64 NamesFileMaxBytes = qint64(NameCount) * MaxTextLineBytes;
constexpr qint64 ClassFileMaxBytes =
    qint64(ClassCount) * (MaxTextLineBytes + 10 * MaxNumberLineBytes)
    + qint64(CellCount) * MaxTextLineBytes;
// Four lines of a file name each.
constexpr qint64 MarkerFileMaxBytes = 4 * 64;

// K-file order of a class's eight cells: boarder outermost, sex innermost.
int &cellOrder(int k, int index)
{
    const int boarder = (index >> 2) & 1;
    const int guest = (index >> 1) & 1;
    const int sex = index & 1;
    return Race.ClassCellOrder[k][sex][guest][boarder];
}

int readInt(TextReader &in)
{
    return num::toInt32(in.readNumber());
}

int readInt16(TextReader &in)
{
    return num::toInt16(in.readNumber());
}

double readDecimalLine(TextReader &in)
{
    return num::decimalCommaValue(in.readLine());
}

// False when the file is there but could not be read.
bool readNames(const QString &fileName, std::array<QString, NameCount + 1> &names)
{
    TextReader in(fileName, NamesFileMaxBytes);
    for (int i = 1; i <= NameCount && !in.atEnd(); ++i)
        names[i] = in.readLine();
    return !in.unreadable();
}

bool anyName(const std::array<QString, NameCount + 1> &names)
{
    for (int i = 1; i <= NameCount; ++i)
        if (!names[i].isEmpty())
            return true;
    return false;
}

// The 100 names' writer when any is set; none when the file is to go.
std::unique_ptr<TextWriter> namesWriter(const QString &fileName,
                                        const std::array<QString, NameCount + 1> &names)
{
    if (!anyName(names))
        return nullptr;
    auto out = std::make_unique<TextWriter>(fileName);
    for (int i = 1; i <= NameCount; ++i)
        out->line(names[i]);
    out->startWriteback();
    return out;
}

// The four files of a race are replaced as one set, so that after a failed
// save or a crash at any moment of one, R, M, G and K always come from the
// same save, the old one or the new one:
//  1. Each file of the new set is written to its temporary file (its name
//     and ".tmp"), synced and closed, and nothing may stand in the way of
//     the renames. A failure removes the temporary files again, and nothing
//     else has changed.
//  2. The marker file ("R n.set") lists what the set does to each file: its
//     name when its temporary file replaces it, "-" and its name when it is
//     to be removed (an M or G file without names, which must not come back
//     from an earlier save). The marker is itself written through its
//     temporary file and renamed into place, and the folder synced: from
//     that rename on, the new set counts as saved.
//  3. SettleRaceFiles finishes the set from the marker: renames the
//     temporary files that are still there, removes what is to go, syncs the
//     folder, removes the marker and syncs the folder again (so that a
//     marker cannot come back after a crash and apply to a later save's
//     temporary files).
// Every reader and writer of the race's files settles first, so a set that
// a crash interrupted is finished (marker there: renames still to do and
// removals are safe to repeat) or thrown away (no marker: its temporary
// files are removed) before anything reads or writes the files.
QString markerFileName()
{
    return RaceFileName(u'R', QStringLiteral(".set"));
}

struct SetFiles {
    QString files[4];
};

SetFiles setFiles()
{
    return {{RaceFileName(u'R', QStringLiteral(".dat")), RaceFileName(u'M', QStringLiteral(".lst")),
             RaceFileName(u'G', QStringLiteral(".lst")), RaceFileName(u'K', QStringLiteral(".lst"))}};
}

// Anything at path, a link that leads nowhere included.
bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A regular file itself, not a link, a folder or a device.
bool regularFile(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString baseName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// What a marker says: for each of the set's files, whether its temporary
// file replaces it (true) or it is removed (false).
enum class Marker { None, Whole, Unreadable };

// The four lines a save writes: R, M, G and K in this order, each the
// file's name or, for M and G only, "-" and the name, each ended by a line
// end. Anything else (a marker cut short, one that cannot be opened or read,
// a link, folder or special file of that name) is Unreadable: a set cannot
// be finished from part of its marker without mixing two saves.
Marker readMarker(const QString &marker, const SetFiles &set, bool keep[4])
{
    QByteArray bytes;
    switch (fileops::readRegular(marker, MarkerFileMaxBytes + 1, bytes)) {
    case fileops::ReadResult::Missing:
        return present(marker) ? Marker::Unreadable : Marker::None;
    case fileops::ReadResult::Unreadable:
        return Marker::Unreadable;
    case fileops::ReadResult::Read:
        break;
    }
    if (!regularFile(marker) || bytes.size() > MarkerFileMaxBytes || !bytes.endsWith('\n'))
        return Marker::Unreadable;
    bytes.chop(1);
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() != 4)
        return Marker::Unreadable;
    for (int f = 0; f < 4; ++f) {
        QByteArray line = lines[f];
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray file = QFile::encodeName(baseName(set.files[f]));
        const bool removable = f == 1 || f == 2;   // the M and G files
        if (line == file)
            keep[f] = true;
        else if (removable && line == '-' + file)
            keep[f] = false;
        else
            return Marker::Unreadable;
    }
    return Marker::Whole;
}

// A race without a class file has an order of its own, never set yet: not
// the start-order numbers (and merges) of the race loaded before it. Class
// assignment then numbers its classes one by one.
void useStandardClasses()
{
    for (int c = 1; c <= ClassCount; ++c) {
        Race.ClassNames[c] = App.StandardClassNames[c];
        Race.ClassYears[c] = App.StandardClassYears[c];
        for (int cell = 0; cell < 8; ++cell)
            cellOrder(c, cell) = 0;
    }
}

} // namespace

bool SettleRaceFiles()
{
    const QString marker = markerFileName();
    const SetFiles set = setFiles();
    bool keep[4] = {};
    const Marker state = readMarker(marker, set, keep);
    // Every file stays as it is until the marker can be read whole.
    if (state == Marker::Unreadable)
        return false;
    bool ok = true;
    if (state == Marker::Whole) {
        // Only the program's own temporary files are renamed into place: a
        // folder, a link or a device of such a name (which no save leaves)
        // settles nothing, nor does a folder where a file is to go.
        for (int f = 0; f < 4; ++f) {
            const QString temporary = TextWriter::temporaryPath(set.files[f]);
            if (keep[f] ? present(temporary) && !regularFile(temporary)
                        : QFileInfo(set.files[f]).isDir())
                return false;
        }
        for (int f = 0; f < 4; ++f) {
            const QString &file = set.files[f];
            const QString temporary = TextWriter::temporaryPath(file);
            if (keep[f]) {
                if (present(temporary))
                    ok = fileops::rename(temporary, file) && ok;
            } else if (present(file)) {
                ok = fileops::remove(file) && ok;
            }
        }
        ok = ok && fileops::syncFolder(marker) && fileops::remove(marker)
            && fileops::syncFolder(marker);
        if (!ok)
            return false;   // the marker stays: the next try finishes the set
    }
    // What is left of a set that never counted.
    for (const QString &file : set.files) {
        const QString temporary = TextWriter::temporaryPath(file);
        if (present(temporary))
            ok = fileops::remove(temporary) && ok;
    }
    const QString markerTemporary = TextWriter::temporaryPath(marker);
    if (present(markerTemporary))
        ok = fileops::remove(markerTemporary) && ok;
    return ok;
}

QString RaceFileName(QChar letter, const QString &extension)
{
    return App.DataDir + letter + num::numberText(Race.ActiveRaceNo) + extension;
}

void LoadRaceFiles()
{
    // A save interrupted by a crash is finished or undone first. While its
    // marker stands (it cannot be read, or finishing failed), the files may
    // hold two saves: none is read, and the race is not saved over them,
    // until a later load can settle it. Leftovers that only could not be
    // removed do not matter to reading.
    const bool undecided = !SettleRaceFiles() && present(markerFileName());
    for (int i = 1; i <= MaxSlots; ++i) {
        Race.SlotAthleteId[i] = 0;
        Race.SlotStartNo[i] = 0;
        Race.SlotClass[i] = 0;
        Race.SlotClassOrder[i] = 0;
        Race.SlotClub[i] = 0;
        Race.SlotGroup[i] = 0;
        Race.SlotTeam[i] = 0;
        Race.SlotPaid[i] = 0;
        Race.SlotPoints[i] = 0;
        Race.SlotTime1[i] = 0;
        Race.SlotReserve[i] = 0;
        Race.SlotStatus1[i] = 0;
        Race.SlotStatus2[i] = 0;
        Race.SlotGuest[i] = 0;
        Race.SlotTime2[i] = 0;
        Race.SlotBoarder[i] = 0;
        Race.SlotClassCell[i] = 0;
    }
    for (QString &d : Race.ClassDesignations)
        d.clear();
    for (int i = 1; i <= NameCount; ++i) {
        Race.TeamNames[i].clear();
        Race.GroupNames[i].clear();
    }
    for (int k = 1; k <= ClassCount; ++k) {
        Race.ClassNames[k].clear();
        Race.ClassYears[k] = {0, 0};
    }
    if (undecided) {
        useStandardClasses();
        Race.FilesUnreadable = true;
        beep();
        return;
    }

    // What can be read is loaded all the same, to be shown; but a race that
    // lacks a file it has is not saved over its files.
    bool unreadable = false;

    {
        TextReader in(RaceFileName(u'R', QStringLiteral(".dat")), EntryFileMaxBytes);
        unreadable = in.unreadable();
        if (in.exists()) {
            for (int i = 1; i <= MaxSlots; ++i) {
                for (int line = 1; line <= SlotBlockValues && !in.atEnd(); ++line) {
                    switch (line) {
                    case 1: Race.SlotAthleteId[i] = readInt(in); break;
                    case 2: Race.SlotStartNo[i] = readInt(in); break;
                    case 3: Race.SlotClass[i] = readInt(in); break;
                    case 4: Race.SlotClub[i] = readInt(in); break;
                    case 5: Race.SlotGroup[i] = readInt(in); break;
                    case 6: Race.SlotPaid[i] = readInt(in); break;
                    case 7: {
                        // Points no float can hold read as none.
                        const double points = readDecimalLine(in);
                        Race.SlotPoints[i] = num::fitsSingle(points) ? float(points) : 0;
                        break;
                    }
                    case 8: Race.SlotTime1[i] = readDecimalLine(in); break;
                    case 9: Race.SlotReserve[i] = readInt(in); break;
                    case 10:
                        Race.SlotStatus1[i] = readInt(in);
                        if (Race.SlotStatus1[i] > 3)
                            Race.SlotStatus1[i] = 0;
                        break;
                    case 11: Race.SlotGuest[i] = readInt(in); break;
                    case 12:
                        Race.SlotTeam[i] = readInt16(in);
                        if (Race.SlotTeam[i] < 0)
                            Race.SlotTeam[i] = 0;
                        break;
                    case 13: Race.SlotTime2[i] = readDecimalLine(in); break;
                    case 14: Race.SlotStatus2[i] = readInt(in); break;
                    case 15: Race.SlotBoarder[i] = readInt16(in); break;
                    case 16: Race.SlotClassCell[i] = readInt16(in); break;
                    }
                }
                for (int e = 0; e < SlotBlockEmptyLines && !in.atEnd(); ++e)
                    in.skipLine();
                if (in.atEnd())
                    break;
            }
        }
    }

    if (!readNames(RaceFileName(u'M', QStringLiteral(".lst")), Race.TeamNames))
        unreadable = true;
    if (!readNames(RaceFileName(u'G', QStringLiteral(".lst")), Race.GroupNames))
        unreadable = true;

    TextReader k(RaceFileName(u'K', QStringLiteral(".lst")), ClassFileMaxBytes);
    if (k.unreadable())
        unreadable = true;
    if (k.exists()) {
        for (int c = 1; c <= ClassCount; ++c) {
            if (!k.atEnd())
                Race.ClassNames[c] = k.readLine();
            if (!k.atEnd())
                Race.ClassYears[c][0] = readInt16(k);
            if (!k.atEnd())
                Race.ClassYears[c][1] = readInt16(k);
            for (int cell = 0; cell < 8; ++cell)
                if (!k.atEnd())
                    cellOrder(c, cell) = readInt16(k);
        }
        for (int code = 0; code < CellCount; ++code)
            if (!k.atEnd())
                Race.ClassDesignations[code] = k.readLine();
    } else {
        useStandardClasses();
    }

    Race.FilesUnreadable = unreadable;
    if (unreadable)
        beep();
}

bool WriteRaceFiles()
{
    // A set that an earlier save left unfinished is settled before this one
    // writes temporary files of the same names.
    if (!SettleRaceFiles())
        return false;
    // Tables loaded from a race whose files could not all be read, or a file
    // of the set that cannot be read now, are never saved over it: what the
    // file holds is not known.
    if (Race.FilesUnreadable)
        return false;
    for (const QString &file : setFiles().files)
        if (fileops::unreadable(file))
            return false;

    // All four files are written to their temporary files and handed to the
    // disk first, so that their disk writes overlap; then each is synced.
    TextWriter r(RaceFileName(u'R', QStringLiteral(".dat")));
    for (int i = 1; i <= MaxSlots; ++i) {
        if (Race.SlotAthleteId[i] == 0)
            continue;
        r.numberLine(Race.SlotAthleteId[i]);
        r.numberLine(Race.SlotStartNo[i]);
        r.numberLine(Race.SlotClass[i]);
        r.numberLine(Race.SlotClub[i]);
        r.numberLine(Race.SlotGroup[i]);
        r.numberLine(Race.SlotPaid[i]);
        r.plainNumberLineSingle(Race.SlotPoints[i]);
        r.plainNumberLine(Race.SlotTime1[i]);
        r.numberLine(Race.SlotReserve[i]);
        r.numberLine(Race.SlotStatus1[i]);
        r.numberLine(Race.SlotGuest[i]);
        r.numberLine(Race.SlotTeam[i]);
        r.plainNumberLine(Race.SlotTime2[i]);
        r.numberLine(Race.SlotStatus2[i]);
        r.numberLine(Race.SlotBoarder[i]);
        r.numberLine(Race.SlotClassCell[i]);
        for (int e = 0; e < SlotBlockEmptyLines; ++e)
            r.line(QString());
    }
    r.startWriteback();

    const QString teamFile = RaceFileName(u'M', QStringLiteral(".lst"));
    const QString groupFile = RaceFileName(u'G', QStringLiteral(".lst"));
    const std::unique_ptr<TextWriter> teams = namesWriter(teamFile, Race.TeamNames);
    const std::unique_ptr<TextWriter> groups = namesWriter(groupFile, Race.GroupNames);

    TextWriter k(RaceFileName(u'K', QStringLiteral(".lst")));
    for (int c = 1; c <= ClassCount; ++c) {
        k.line(Race.ClassNames[c]);
        k.numberLine(Race.ClassYears[c][0]);
        k.numberLine(Race.ClassYears[c][1]);
        for (int cell = 0; cell < 8; ++cell)
            k.numberLine(cellOrder(c, cell));
    }
    for (int code = 0; code < CellCount; ++code)
        k.line(Race.ClassDesignations[code]);
    k.startWriteback();

    const QString setFile[4] = {r.path(), teamFile, groupFile, k.path()};
    TextWriter *const writers[4] = {&r, teams.get(), groups.get(), &k};
    for (TextWriter *w : writers)
        if (w && !w->prepare())
            return false;   // the writers remove their temporary files
    // What stands in the way of a rename or a removal (a folder of the
    // file's name) is found now, before the set counts: a set that could
    // not be finished would leave R of one save beside K of another.
    for (const QString &file : setFile)
        if (QFileInfo(file).isDir())
            return false;

    TextWriter marker(markerFileName());
    for (int f = 0; f < 4; ++f)
        marker.line(writers[f] ? baseName(setFile[f]) : u'-' + baseName(setFile[f]));
    const bool counted = marker.commit();
    // A marker in place, even one whose folder sync failed, is finished
    // from; without one the save never happened.
    if (!counted && !present(markerFileName()))
        return false;
    for (TextWriter *w : writers)
        if (w)
            w->release();
    return SettleRaceFiles() && counted;
}

QStringList MissingDataLines()
{
    const RecordFile::ReadScope athletes(Channels.AthleteFile);
    QStringList lines;
    for (int i = 1; i <= MaxSlots; ++i) {
        const int id = Race.SlotAthleteId[i];
        if (id == 0)
            continue;
        // Cleared first, so that a number outside the file never shows the
        // previous athlete's data.
        ClearAthleteFields();
        Rec.CurrentAthleteId = id;
        if (id >= 1 && id <= Rec.AthleteCount)
            ReadAthleteRecord();
        const QString head = num::plainNumberText(id) + QStringLiteral("   ") + Rec.AthleteName;
        if (Rec.AthleteSex == 2)
            lines << head + QStringLiteral(" m/w ?");
        if (Rec.AthleteBirthDate == NoBirthDate)
            lines << head + QStringLiteral(" Geburtsdatum ?");
    }
    return lines;
}
