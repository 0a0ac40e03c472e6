/*
 * Reads and writes the fixed-length records of clubs, athletes and races, moving each field
 * between a RecordBuffer at fixed byte offsets and the shared Rec variables, and keeps their
 * record counts in a small text settings file. Each Read function takes its record number from Rec
 * (CurrentClubNo, CurrentAthleteId, RaceRecordNo), checks it against the count and fills the
 * fields. Each Write function builds a whole record from the fields, writes it and, when the
 * number reaches the count, raises the count and rewrites the settings file. ReadSettingsFile has
 * to run first: while it reports the file unreadable, every record write and settings write is
 * refused with a beep.
 */
#include "RecordFiles.h"

#include <algorithm>

#include "SharedState.h"
#include "platform/Beep.h"
#include "platform/NumberText.h"
#include "platform/RecordFile.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"

namespace {

// Field offsets and widths of the club record.
struct TextField {
    int offset;
    int width;
};
// The club fields lie end to end without gaps: full name 0..80, short name 80..120 and so on, two
// 16-bit spares at 554 and 556, and the reserve text from 558 to byte 798.
constexpr TextField ClubFullNameField{0, 80};
constexpr TextField ClubShortNameField{80, 40};
constexpr TextField ClubFederationNoField{120, 4};
constexpr TextField ClubPlaceField{124, 80};
constexpr TextField ClubContactField{204, 80};
constexpr TextField ClubAddressField{284, 100};
constexpr TextField ClubPhoneField{384, 30};
constexpr TextField ClubEmailField{414, 60};
constexpr TextField ClubMobileField{474, 20};
constexpr TextField ClubHomepageField{494, 60};
constexpr int ClubSpare1Offset = 554;
constexpr int ClubSpare2Offset = 556;
constexpr TextField ClubReserveField{558, 240};

// Athlete layout: name 0..80, three 16-bit club numbers at 80, 82 and 84, an 8-byte birth date at
// 86, 16-bit sex at 94, federation number 96..105, 4-byte points at 105 and the reserve text
// 109..349.
constexpr TextField AthleteNameField{0, 80};
constexpr int AthleteClub1Offset = 80;
constexpr int AthleteClub2Offset = 82;
constexpr int AthleteClub3Offset = 84;
constexpr int AthleteBirthDateOffset = 86;
constexpr int AthleteSexOffset = 94;
constexpr TextField AthleteFederationNoField{96, 9};
constexpr int AthletePointsOffset = 105;
constexpr TextField AthleteReserveField{109, 240};

// Race layout: texts up to 224, an 8-byte date at 224, two 8-byte handicaps at 312 and 320, one
// byte each for the criteria at 328..332, 16-bit values at 333 and 335, single bytes at 362 and
// 363, then texts up to the reserve, which ends at byte 1137.
constexpr TextField RaceNameField{0, 80};
constexpr TextField RaceShortNameField{80, 50};
constexpr TextField RaceExtraTextField{130, 14};
constexpr TextField RacePlaceField{144, 80};
constexpr int RaceDateOffset = 224;
constexpr TextField OrganiserField{232, 80};
constexpr int GuestTimeHandicapOffset = 312;
constexpr int MenTimeHandicapOffset = 320;
constexpr int EvalByClassOffset = 328;
constexpr int EvalBySexOffset = 329;
constexpr int EvalGuestsApartOffset = 330;
constexpr int EvalByTimeOffset = 331;
constexpr int TwoRunsOffset = 332;
constexpr int CertificatePictogramOffset = 333;
constexpr int BestTimeTitleOffset = 335;
constexpr TextField HostClubField{337, 25};
constexpr int EvalBoardersOffset = 362;
constexpr int BestTimeFromClassOffset = 363;
constexpr TextField StartTimeTextField{364, 5};
constexpr TextField RaceDirectorField{369, 25};
constexpr TextField CourseSetterField{394, 25};
constexpr TextField NumberOfGatesField{419, 4};
constexpr TextField StartRefereeField{423, 25};
constexpr TextField FinishRefereeField{448, 25};
constexpr TextField TimingOfficialField{473, 25};
constexpr TextField ChiefJudgeField{498, 25};
constexpr TextField Sponsor1Field{523, 40};
constexpr TextField Sponsor2Field{563, 40};
constexpr TextField Sponsor3Field{603, 40};
constexpr TextField Sponsor4Field{643, 40};
constexpr TextField Sponsor5Field{683, 40};
constexpr TextField Sponsor6Field{723, 40};
constexpr TextField RaceReserveField{763, 374};

// The field's text as RecordBuffer::text returns it for the whole width; getTrimmed is the
// trimmedText form of the same field.
QString get(const RecordBuffer &b, TextField f)
{
    return b.text(f.offset, f.width);
}

QString getTrimmed(const RecordBuffer &b, TextField f)
{
    return b.trimmedText(f.offset, f.width);
}

// The reserve fields of most records hold what the one read before held
// (blanks, mostly): the text decoded then is shared instead of decoded again.
struct SharedField {
    QByteArray bytes;
    QString text;
};

// Returns the cached text when the field's bytes are equal to the ones decoded last time, and
// otherwise decodes them and remembers both bytes and text for the next record.
QString getShared(const RecordBuffer &b, TextField f, SharedField &last)
{
    // A field that reaches past the buffer is not sliced; it goes to get unchanged and leaves the
    // cache as it was.
    if (f.offset < 0 || f.width <= 0 || f.offset + f.width > b.length())
        return get(b, f);
    const QByteArrayView raw = QByteArrayView(b.bytes()).sliced(f.offset, f.width);
    if (last.bytes.size() == raw.size() && QByteArrayView(last.bytes) == raw)
        return last.text;
    last.text = get(b, f);
    last.bytes = raw.toByteArray();
    return last.text;
}

// One cache for each record kind, so that reading a club between two athletes does not replace the
// athletes' reserve text.
SharedField LastClubReserve;
SharedField LastAthleteReserve;
SharedField LastRaceReserve;

void put(RecordBuffer &b, TextField f, const QString &v)
{
    b.setText(f.offset, f.width, v);
}

// A record that does not lie wholly inside its file reads as a cleared one:
// zero bytes, whose text fields read as blanks and whose numbers are 0; the
// caller sets what must not read as 0 (an athlete's birth date and sex).
RecordBuffer readOrBlank(const RecordFile &file, std::int64_t n, int length, bool *found)
{
    // found is what RecordFile::read returned; when it is false the bytes are ignored and a
    // cleared buffer of the record length is returned instead.
    QByteArray bytes;
    *found = file.read(n, bytes);
    if (*found)
        return RecordBuffer(bytes);
    return RecordBuffer(length);
}

bool writeOrBeep(RecordFile &file, std::int64_t n, const RecordBuffer &b)
{
    // A record that could not be written is answered like any refused input.
    // Without the counts (a settings file that could not be read) a record
    // number may name a record that is there: nothing is written.
    if (!Rec.SettingsUnreadable && file.write(n, b.bytes()))
        return true;
    beep();
    return false;
}

QString settingsFileName()
{
    return App.DataDir + QStringLiteral("Zirpa.dat");
}

// Four number lines, after a byte-order mark an editor may have put in.
constexpr qint64 SettingsFileMaxBytes = 3 + 4 * MaxNumberLineBytes;

// The program's other files of fixed name in the data folder: a record file
// that is one of them under its own name (a link) is only read.
QStringList otherProgramFiles(const char *own)
{
    // Every listed name except own, each prefixed with the data folder: for "Laeufer.rec" these
    // are the other seven names.
    QStringList files;
    for (const char *name : {"Verein.rec", "Laeufer.rec", "Rennen.rec", "Zirpa.dat", "TopLeft.dat",
                             "Organisation.dat", "Cup.dat", "werbung.dat"})
        if (qstrcmp(name, own) != 0)
            files << App.DataDir + QLatin1String(name);
    return files;
}

// A record file that is there but cannot be opened (or a missing one that
// cannot be made) is an error; its reads give cleared records and its writes
// fail, so nothing is written over it.
void openOrBeep(RecordFile &file, const char *name, int length)
{
    // A failed open only beeps; the caller carries on, and later reads and writes on the file go
    // through the RecordFile as it stands.
    if (!file.open(App.DataDir + QLatin1String(name), length, otherProgramFiles(name)))
        beep();
}

} // namespace

// ---- clubs -------------------------------------------------------------

void OpenClubFile()
{
    openOrBeep(Channels.ClubFile, "Verein.rec", ClubRecordLength);
}

void CloseClubFile()
{
    Channels.ClubFile.close();
}

// Clears the club's text fields; the two spare numbers keep whatever they held.
void ClearClubFields()
{
    Rec.ClubFullName.clear();
    Rec.ClubShortName.clear();
    Rec.ClubFederationNo.clear();
    Rec.ClubPlace.clear();
    Rec.ClubContact.clear();
    Rec.ClubAddress.clear();
    Rec.ClubPhone.clear();
    Rec.ClubEmail.clear();
    Rec.ClubMobile.clear();
    Rec.ClubHomepage.clear();
    Rec.ClubReserve.clear();
}

void ReadClubRecord()
{
    // Numbers below 1 clear both names and numbers above the count clear only the full name, after
    // a beep; every other field keeps the previous club's value. For example, with ClubCount 12
    // and CurrentClubNo 13 the short name still holds that of the club read before.
    if (Rec.CurrentClubNo < 1) {
        beep();
        Rec.ClubFullName.clear();
        Rec.ClubShortName.clear();
        return;
    }
    if (Rec.CurrentClubNo > Rec.ClubCount) {
        beep();
        Rec.ClubFullName.clear();
        return;
    }
    bool found = false;
    const RecordBuffer b = readOrBlank(Channels.ClubFile, Rec.CurrentClubNo, ClubRecordLength, &found);
    Rec.ClubFullName = get(b, ClubFullNameField);
    Rec.ClubShortName = get(b, ClubShortNameField);
    Rec.ClubFederationNo = get(b, ClubFederationNoField);
    Rec.ClubPlace = get(b, ClubPlaceField);
    Rec.ClubContact = get(b, ClubContactField);
    Rec.ClubAddress = get(b, ClubAddressField);
    Rec.ClubPhone = get(b, ClubPhoneField);
    Rec.ClubEmail = get(b, ClubEmailField);
    Rec.ClubMobile = get(b, ClubMobileField);
    Rec.ClubHomepage = get(b, ClubHomepageField);
    // A record outside the file gives 0 for both spares.
    Rec.ClubSpare1 = found ? b.int16(ClubSpare1Offset) : 0;
    Rec.ClubSpare2 = found ? b.int16(ClubSpare2Offset) : 0;
    Rec.ClubReserve = getShared(b, ClubReserveField, LastClubReserve);
}

void WriteClubRecord()
{
    // A number below 1 writes nothing and does not beep, unlike a refused write.
    if (Rec.CurrentClubNo < 1)
        return;
    RecordBuffer b(ClubRecordLength);
    put(b, ClubFullNameField, Rec.ClubFullName);
    put(b, ClubShortNameField, Rec.ClubShortName);
    put(b, ClubFederationNoField, Rec.ClubFederationNo);
    put(b, ClubPlaceField, Rec.ClubPlace);
    put(b, ClubContactField, Rec.ClubContact);
    put(b, ClubAddressField, Rec.ClubAddress);
    put(b, ClubPhoneField, Rec.ClubPhone);
    put(b, ClubEmailField, Rec.ClubEmail);
    put(b, ClubMobileField, Rec.ClubMobile);
    put(b, ClubHomepageField, Rec.ClubHomepage);
    b.setInt16(ClubSpare1Offset, Rec.ClubSpare1);
    b.setInt16(ClubSpare2Offset, Rec.ClubSpare2);
    put(b, ClubReserveField, Rec.ClubReserve);
    // A record that is not in the file does not count.
    if (!writeOrBeep(Channels.ClubFile, Rec.CurrentClubNo, b))
        return;
    // The count becomes the record number when that is at or past it: with ClubCount 12, writing
    // club 13 makes it 13 and rewrites the settings, while writing club 5 leaves it alone. Writing
    // club 12 rewrites the settings with an unchanged count.
    if (Rec.CurrentClubNo >= Rec.ClubCount) {
        Rec.ClubCount = Rec.CurrentClubNo;
        WriteSettingsFile();
    }
}

// ---- athletes ----------------------------------------------------------

void OpenAthleteFile()
{
    openOrBeep(Channels.AthleteFile, "Laeufer.rec", AthleteRecordLength);
}

void CloseAthleteFile()
{
    Channels.AthleteFile.close();
}

// Birth date NoBirthDate and sex 2 are the values that MissingDataLines reports as "Geburtsdatum
// ?" and "m/w ?", so a cleared athlete counts as lacking both.
void ClearAthleteFields()
{
    Rec.AthleteName.clear();
    Rec.AthleteClub1 = 0;
    Rec.AthleteClub2 = 0;
    Rec.AthleteClub3 = 0;
    Rec.AthleteBirthDate = NoBirthDate;
    Rec.AthleteSex = 2;
    Rec.AthleteFederationNo.clear();
    Rec.AthletePoints = 0;
    Rec.AthleteReserve.clear();
}

namespace {

// Name, clubs (a club past the last one counts as none) and sex (kept to
// 0..2, 2 for a missing record) of an athlete record.
void rankingFieldsOf(const RecordBuffer &b, bool found, AthleteRankingFields &out)
{
    // The name is trimmed here, whereas club records keep their fields at full width.
    out.name = getTrimmed(b, AthleteNameField);
    auto club = [&](int offset) {
        const int c = b.int16(offset);
        // Only numbers above ClubCount are mapped to 0: with ClubCount 40, a stored 45 reads as 0,
        // while 40 and below pass unchanged.
        return c > Rec.ClubCount ? 0 : c;
    };
    out.club1 = club(AthleteClub1Offset);
    out.club2 = club(AthleteClub2Offset);
    out.club3 = club(AthleteClub3Offset);
    const int sex = found ? b.int16(AthleteSexOffset) : 2;
    // A stored 7 reads as 2 and a stored -1 reads as 0.
    out.sex = sex > 2 ? 2 : (sex < 0 ? 0 : sex);
}

} // namespace

void ReadAthleteRecord()
{
    // An id outside 1..AthleteCount beeps and clears only the name; the other fields keep the
    // previous athlete's values.
    if (Rec.CurrentAthleteId < 1 || Rec.CurrentAthleteId > Rec.AthleteCount) {
        beep();
        Rec.AthleteName.clear();
        return;
    }
    bool found = false;
    const RecordBuffer b =
        readOrBlank(Channels.AthleteFile, Rec.CurrentAthleteId, AthleteRecordLength, &found);
    AthleteRankingFields ranking;
    rankingFieldsOf(b, found, ranking);
    Rec.AthleteName = ranking.name;
    Rec.AthleteClub1 = ranking.club1;
    Rec.AthleteClub2 = ranking.club2;
    Rec.AthleteClub3 = ranking.club3;
    // The birth date is taken from the record only when it was found, because a cleared buffer
    // would give 0 and not NoBirthDate.
    Rec.AthleteBirthDate = found ? b.dbl(AthleteBirthDateOffset) : NoBirthDate;
    Rec.AthleteSex = ranking.sex;
    Rec.AthleteFederationNo = get(b, AthleteFederationNoField);
    Rec.AthletePoints = b.single(AthletePointsOffset);
    Rec.AthleteReserve = getShared(b, AthleteReserveField, LastAthleteReserve);
}

// Reads the name, clubs and sex of any id into out, without a range check or a beep and without
// touching the Rec fields; an id outside the file gives a blank name, clubs 0 and sex 2.
void PeekAthleteRecord(int id, AthleteRankingFields &out)
{
    bool found = false;
    const RecordBuffer b = readOrBlank(Channels.AthleteFile, id, AthleteRecordLength, &found);
    rankingFieldsOf(b, found, out);
}

void WriteAthleteRecord()
{
    if (Rec.CurrentAthleteId < 1)
        return;
    // The record is built from scratch, so every field, the reserve included, is taken from Rec
    // and nothing of the stored record survives the write.
    RecordBuffer b(AthleteRecordLength);
    put(b, AthleteNameField, Rec.AthleteName);
    b.setInt16(AthleteClub1Offset, num::toInt16(Rec.AthleteClub1));
    b.setInt16(AthleteClub2Offset, num::toInt16(Rec.AthleteClub2));
    b.setInt16(AthleteClub3Offset, num::toInt16(Rec.AthleteClub3));
    b.setDouble(AthleteBirthDateOffset, Rec.AthleteBirthDate);
    b.setInt16(AthleteSexOffset, num::toInt16(Rec.AthleteSex));
    put(b, AthleteFederationNoField, Rec.AthleteFederationNo);
    b.setSingle(AthletePointsOffset, Rec.AthletePoints);
    put(b, AthleteReserveField, Rec.AthleteReserve);
    // A record that is not in the file does not count.
    if (!writeOrBeep(Channels.AthleteFile, Rec.CurrentAthleteId, b))
        return;
    if (Rec.CurrentAthleteId >= Rec.AthleteCount) {
        Rec.AthleteCount = Rec.CurrentAthleteId;
        WriteSettingsFile();
    }
}

// Opens only what is closed, so a file that is already open is not opened a second time.
void OpenAthleteAndClubFilesIfClosed()
{
    if (!Channels.AthleteFile.isOpen())
        OpenAthleteFile();
    if (!Channels.ClubFile.isOpen())
        OpenClubFile();
}

// ---- races -------------------------------------------------------------

void OpenRaceFile()
{
    openOrBeep(Channels.RaceFile, "Rennen.rec", RaceRecordLength);
}

void CloseRaceFile()
{
    Channels.RaceFile.close();
}

void ClearRaceHeader()
{
    Rec.RaceName.clear();
    Rec.RaceShortName.clear();
    Rec.RaceExtraText.clear();
    Rec.RacePlace.clear();
    Rec.RaceDate = ClearedRaceDate;
    Rec.Organiser.clear();
    Rec.GuestTimeHandicap = 0;
    Rec.MenTimeHandicap = 0;
    Rec.HostClub.clear();
    Rec.BestTimeFromClass = 0;
    Rec.StartTimeText = QStringLiteral("12:00");
    Rec.RaceDirector.clear();
    Rec.CourseSetter.clear();
    // A new header shows start time "12:00" and "0" gates, not empty texts.
    Rec.NumberOfGates = QStringLiteral("0");
    Rec.StartReferee.clear();
    Rec.FinishReferee.clear();
    Rec.TimingOfficial.clear();
    Rec.ChiefJudge.clear();
    Rec.Sponsor1.clear();
    Rec.Sponsor2.clear();
    Rec.Sponsor3.clear();
    Rec.Sponsor4.clear();
    Rec.Sponsor5.clear();
    Rec.Sponsor6.clear();
    Rec.RaceReserveText.clear();
    // The criteria bytes and the certificate choices stay as they are.
}

// Sets only the evaluation switches and handicaps; the certificate pictogram, best-time title and
// best-time class stay as they are.
void SetNewRaceCriteria()
{
    Rec.EvalByClass = 1;
    Rec.EvalBySex = 0;
    Rec.EvalGuestsApart = 0;
    Rec.EvalByTime = 1;
    Rec.TwoRuns = 0;
    Rec.EvalBoarders = 0;
    Rec.GuestTimeHandicap = 0;
    Rec.MenTimeHandicap = 0;
}

bool RaceHeaderStored()
{
    // Checked against the file's real number of records, not Rec.RaceCount: a number within the
    // count but beyond the end of the file is not stored.
    return Rec.RaceRecordNo >= 1 && Rec.RaceRecordNo <= Channels.RaceFile.recordCount();
}

void ReadRaceHeader()
{
    // Cleared first, so a number out of range or a record that could not be read leaves a cleared
    // header behind and never the previous race's.
    ClearRaceHeader();
    if (Rec.RaceRecordNo < 1 || Rec.RaceRecordNo > Rec.RaceCount) {
        beep();
        return;
    }
    QByteArray bytes;
    if (!Channels.RaceFile.read(Rec.RaceRecordNo, bytes))
        return;   // not in the file: the cleared header stands
    const RecordBuffer b(bytes);
    auto trimmed = [&](TextField f) { return getTrimmed(b, f); };
    Rec.RaceName = trimmed(RaceNameField);
    Rec.RaceShortName = trimmed(RaceShortNameField);
    // The extra text is kept at its full 14 characters, unlike the trimmed texts around it.
    Rec.RaceExtraText = get(b, RaceExtraTextField);
    Rec.RacePlace = trimmed(RacePlaceField);
    Rec.RaceDate = b.dbl(RaceDateOffset);
    Rec.Organiser = trimmed(OrganiserField);
    Rec.GuestTimeHandicap = b.dbl(GuestTimeHandicapOffset);
    Rec.MenTimeHandicap = b.dbl(MenTimeHandicapOffset);
    Rec.EvalByClass = b.byte(EvalByClassOffset);
    Rec.EvalBySex = b.byte(EvalBySexOffset);
    Rec.EvalGuestsApart = b.byte(EvalGuestsApartOffset);
    Rec.EvalByTime = b.byte(EvalByTimeOffset);
    Rec.TwoRuns = b.byte(TwoRunsOffset);
    Rec.CertificatePictogram = b.int16(CertificatePictogramOffset);
    Rec.BestTimeTitle = b.int16(BestTimeTitleOffset);
    Rec.HostClub = trimmed(HostClubField);
    Rec.EvalBoarders = b.byte(EvalBoardersOffset);
    const std::uint8_t fromClass = b.byte(BestTimeFromClassOffset);
    // A byte above 17 reads as 0: a stored 20 gives BestTimeFromClass 0.
    Rec.BestTimeFromClass = fromClass > 17 ? 0 : fromClass;
    Rec.StartTimeText = trimmed(StartTimeTextField);
    Rec.RaceDirector = trimmed(RaceDirectorField);
    Rec.CourseSetter = trimmed(CourseSetterField);
    Rec.NumberOfGates = trimmed(NumberOfGatesField);
    Rec.StartReferee = trimmed(StartRefereeField);
    Rec.FinishReferee = trimmed(FinishRefereeField);
    Rec.TimingOfficial = trimmed(TimingOfficialField);
    Rec.ChiefJudge = trimmed(ChiefJudgeField);
    Rec.Sponsor1 = trimmed(Sponsor1Field);
    Rec.Sponsor2 = trimmed(Sponsor2Field);
    Rec.Sponsor3 = trimmed(Sponsor3Field);
    Rec.Sponsor4 = trimmed(Sponsor4Field);
    Rec.Sponsor5 = trimmed(Sponsor5Field);
    Rec.Sponsor6 = trimmed(Sponsor6Field);
    Rec.RaceReserveText = getShared(b, RaceReserveField, LastRaceReserve);
}

std::vector<QString> ReadRaceNames()
{
    std::vector<QString> names;
    // The smaller of the count and the file's record count: with RaceCount 1200 and 1100 records
    // in the file, the names of records 1..1100 are read.
    const std::int64_t last =
        std::min<std::int64_t>(Rec.RaceCount, Channels.RaceFile.recordCount());
    if (last < 1)
        return names;
    names.reserve(std::size_t(last));
    // A few hundred records a read: one pass over the file without holding
    // all of it.
    constexpr std::int64_t Chunk = 512;
    QByteArray bytes;
    for (std::int64_t first = 1; first <= last; first += Chunk) {
        // Reads in chunks of at most 512 records; for 1100 records that is 1..512, 513..1024 and
        // 1025..1100, the last chunk holding 76.
        if (!Channels.RaceFile.readRecords(first, std::min(Chunk, last - first + 1), bytes))
            break;
        const RecordBuffer chunk(bytes);
        // The number of whole records actually returned; a trailing partial record is not read.
        const int records = chunk.length() / RaceRecordLength;
        for (int i = 0; i < records; ++i)
            names.push_back(chunk.trimmedText(i * RaceRecordLength + RaceNameField.offset,
                                              RaceNameField.width));
        // A short chunk means the file ended early, so no further chunk is asked for. Entry i of
        // the result is the name of record i + 1.
        if (records < std::min(Chunk, last - first + 1))
            break;
    }
    return names;
}

void WriteRaceHeader()
{
    if (Rec.RaceRecordNo < 1)
        return;
    RecordBuffer b(RaceRecordLength);
    put(b, RaceNameField, Rec.RaceName);
    put(b, RaceShortNameField, Rec.RaceShortName);
    put(b, RaceExtraTextField, Rec.RaceExtraText);
    put(b, RacePlaceField, Rec.RacePlace);
    b.setDouble(RaceDateOffset, Rec.RaceDate);
    put(b, OrganiserField, Rec.Organiser);
    b.setDouble(GuestTimeHandicapOffset, Rec.GuestTimeHandicap);
    b.setDouble(MenTimeHandicapOffset, Rec.MenTimeHandicap);
    b.setByte(EvalByClassOffset, Rec.EvalByClass);
    b.setByte(EvalBySexOffset, Rec.EvalBySex);
    b.setByte(EvalGuestsApartOffset, Rec.EvalGuestsApart);
    b.setByte(EvalByTimeOffset, Rec.EvalByTime);
    b.setByte(TwoRunsOffset, Rec.TwoRuns);
    b.setInt16(CertificatePictogramOffset, num::toInt16(Rec.CertificatePictogram));
    b.setInt16(BestTimeTitleOffset, num::toInt16(Rec.BestTimeTitle));
    put(b, HostClubField, Rec.HostClub);
    b.setByte(EvalBoardersOffset, Rec.EvalBoarders);
    // Written back as one byte, which ReadRaceHeader maps to 0 when it is above 17.
    b.setByte(BestTimeFromClassOffset, Rec.BestTimeFromClass);
    put(b, StartTimeTextField, Rec.StartTimeText);
    put(b, RaceDirectorField, Rec.RaceDirector);
    put(b, CourseSetterField, Rec.CourseSetter);
    put(b, NumberOfGatesField, Rec.NumberOfGates);
    put(b, StartRefereeField, Rec.StartReferee);
    put(b, FinishRefereeField, Rec.FinishReferee);
    put(b, TimingOfficialField, Rec.TimingOfficial);
    put(b, ChiefJudgeField, Rec.ChiefJudge);
    put(b, Sponsor1Field, Rec.Sponsor1);
    put(b, Sponsor2Field, Rec.Sponsor2);
    put(b, Sponsor3Field, Rec.Sponsor3);
    put(b, Sponsor4Field, Rec.Sponsor4);
    put(b, Sponsor5Field, Rec.Sponsor5);
    put(b, Sponsor6Field, Rec.Sponsor6);
    put(b, RaceReserveField, Rec.RaceReserveText);
    // A record that is not in the file does not count.
    if (!writeOrBeep(Channels.RaceFile, Rec.RaceRecordNo, b))
        return;
    if (Rec.RaceRecordNo >= Rec.RaceCount) {
        Rec.RaceCount = Rec.RaceRecordNo;
        WriteSettingsFile();
    }
}

// ---- settings file -------------------------------------------------------

void ReadSettingsFile()
{
    // Zeroed first, so a missing settings file leaves all counts at 0 and every current number at
    // 0.
    Rec.AthleteCount = 0;
    Rec.ClubCount = 0;
    Rec.RaceCount = 0;
    Rec.SettingsLine4 = 0;
    // Read no further than the counts: a settings file of a gigabyte (or a
    // link to a device) holds nothing more.
    TextReader in(settingsFileName(), SettingsFileMaxBytes);
    // Counts of 0 in place of ones that could not be read would let the next
    // new record overwrite record 1: said with a beep, and nothing is written
    // until the file is read.
    Rec.SettingsUnreadable = in.unreadable();
    if (Rec.SettingsUnreadable)
        beep();
    if (in.exists()) {
        // The lines are read in this order: athletes, clubs, races and the fourth value; a file
        // that ends early leaves the remaining values at 0. Only the race count goes through
        // toInt32.
        if (!in.atEnd())
            Rec.AthleteCount = num::toInt16(in.readNumber());
        if (!in.atEnd())
            Rec.ClubCount = num::toInt16(in.readNumber());
        if (!in.atEnd())
            Rec.RaceCount = num::toInt32(in.readNumber());
        if (!in.atEnd())
            Rec.SettingsLine4 = num::toInt16(in.readNumber());
    }
    // Each current number is set to the last record of its kind, so a following Read function
    // reads that last record.
    Rec.CurrentAthleteId = Rec.AthleteCount;
    Rec.CurrentClubNo = Rec.ClubCount;
    Rec.RaceRecordNo = Rec.RaceCount;
}

void WriteSettingsFile()
{
    // While the file could not be read, nothing is written over it, and the counts changed in
    // memory are not saved.
    if (Rec.SettingsUnreadable) {
        beep();
        return;
    }
    TextWriter out(settingsFileName());
    out.numberLine(Rec.AthleteCount);
    out.numberLine(Rec.ClubCount);
    out.numberLine(Rec.RaceCount);
    out.numberLine(Rec.SettingsLine4);
    // A failed commit beeps, and the counts stay raised in memory even though the file still holds
    // the old ones.
    if (!out.commit())
        beep();
}
