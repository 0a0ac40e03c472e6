// Every ranking and timing list over a few hundred random races, against the
// digests of what the program gave for them before its rankings were sped
// up (tests/fixtures/ranking-digests.txt); the texts of the small races are
// kept readable beside them (ranking-readable.txt), so that a failure shows
// the first line that differs. The races are made to hit what
// the order and the lines depend on: ties on the value (also sums that
// differ only in their last bits), equal and nearly equal names, statuses,
// guests and handicaps (negative ones too), points, classes and groups,
// athletes missing from the file, the club filter.
#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestHelpers.h"
#include "RaceBuilder.h"
#include "core/RecordFiles.h"
#include "core/SharedState.h"
#include "platform/Form.h"
#include "race/Form13.h"
#include "race/Ranking.h"
#include "race/TimingLists.h"

namespace {

constexpr int RaceCount = 300;
constexpr int PoolSize = 120;

struct Lcg {
    std::uint32_t state;
    // 0 .. n-1
    int next(int n)
    {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % std::uint32_t(n));
    }
    bool chance(int percent) { return next(100) < percent; }
};

const char16_t *const Names[] = {
    u"MAIER Hans", u"Maier Hans", u"MAIER Hans", u"MÄIER Hans", u"MAYER Hans", u"Müller Eva",
    u"MUELLER Eva", u"MÜLLER Eva", u"Ölz Anna", u"OELZ Anna", u"Oelz Anna", u"a", u"A", u"Ab",
    u"AB", u"A B", u"Zach-Weber Lea", u"Zach Weber Lea", u"ZACH-WEBER Lea", u"Ébert Jo",
    u"EBERT Jo", u"Strauß Max", u"STRAUSS Max", u"Huber 2", u"Huber 10", u"Huber",
};

// A race's text is kept readable when it is smaller than this.
constexpr qsizetype ReadableTextLimit = 4096;

// ranking-readable.txt: for each race kept, a line "@@ " and its seed, then
// its text.
std::map<std::uint32_t, QString> readReadableTexts(const QString &fileName)
{
    std::map<std::uint32_t, QString> texts;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QString *text = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.startsWith(QLatin1String("@@ ")))
            text = &texts[line.mid(3).toUInt()];
        else if (text && i + 1 < lines.size())   // the last is what follows the last break
            *text += line + u'\n';
    }
    return texts;
}

// Where two texts of a race first differ: the line, the section it is in,
// and the expected line against the one given.
std::string firstDifference(const QString &expected, const QString &actual)
{
    const QStringList want = expected.split(u'\n');
    const QStringList got = actual.split(u'\n');
    QString section;
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want.at(i) : QStringLiteral("(end of text)");
        const QString g = i < got.size() ? got.at(i) : QStringLiteral("(end of text)");
        if (w == g) {
            if (w.startsWith(QLatin1String("== ")))
                section = w;
            continue;
        }
        return QStringLiteral("line %1 (in %2)\n  expected: %3\n  given:    %4")
            .arg(i + 1)
            .arg(section.isEmpty() ? QStringLiteral("no section") : section, w, g)
            .toStdString();
    }
    return "no line differs";
}

class RankingEquivalenceTest : public WindowDataTest, protected RaceBuilder {
protected:
    void SetUp() override
    {
        WindowDataTest::SetUp();
        openDataFiles();
        writeRace(1, {.name = QStringLiteral("Zufall")});
        Lcg rng{4711};
        for (int a = 1; a <= PoolSize; ++a) {
            const int pick = rng.next(int(std::size(Names)) + 3);
            QString name;
            if (pick < int(std::size(Names)))
                name = QString::fromUtf16(Names[pick]);
            else if (pick == int(std::size(Names)))
                name = QStringLiteral("   ");   // no name: never ranked or listed
            else
                name = QStringLiteral("NAME%1 Vorname").arg(rng.next(40));
            addAthlete({.name = name,
                        .sex = rng.next(3),
                        .clubs = {rng.next(4), rng.next(4), rng.next(3)}});
        }
        Rec.ClubCount = 5;
    }

    // A time to the hundredth, often one of a few, sometimes none.
    static double time(Lcg &rng)
    {
        switch (rng.next(6)) {
        case 0: return 0;
        case 1: return 30.00 + rng.next(3) / 100.0;
        case 2: return 60 + rng.next(3) * 0.01;
        default: return 40 + rng.next(3000) / 100.0;
        }
    }

    void makeRace(std::uint32_t seed)
    {
        Lcg rng{seed};
        Race = RaceState{};
        Race.ActiveRaceNo = 1;
        Rec.EvalByClass = std::uint8_t(rng.next(2));
        Rec.EvalByTime = std::uint8_t(rng.chance(80) ? 1 : 0);
        Rec.TwoRuns = std::uint8_t(rng.next(2));
        const double guest[] = {0, 0, 2.5, -1.25, 0.01};
        const double men[] = {0, 0, 1.5, -0.5, -70};
        Rec.GuestTimeHandicap = guest[rng.next(5)];
        Rec.MenTimeHandicap = men[rng.next(5)];
        Rec.BestTimeFromClass = std::uint8_t(rng.next(3));
        Ranking.ClubFilter = rng.chance(15) ? rng.next(4) : 0;
        for (int c = 0; c < 40; ++c)
            if (rng.chance(70))
                Race.ClassDesignations[c] =
                    c % 3 ? QStringLiteral("Klasse %1").arg(c) : QStringLiteral("Schüler männlich");
        for (int g = 0; g <= 12; ++g)
            if (rng.chance(70))
                Race.GroupNames[g] = QStringLiteral("Gruppe %1").arg(g);
        const int entries = rng.chance(5) ? 200 + rng.next(400) : 1 + rng.next(60);
        int slot = 0;
        for (int i = 0; i < entries && slot < MaxSlots; ++i) {
            slot += rng.chance(10) ? 1 + rng.next(30) : 1;
            if (slot > MaxSlots)
                break;
            const int athlete = rng.chance(3) ? PoolSize + 1 + rng.next(5) : 1 + rng.next(PoolSize);
            const int cell = rng.next(40);
            addEntry(1, {.slot = slot,
                         .startNo = rng.chance(10) ? rng.next(5) : rng.next(1200),
                         .t1 = time(rng),
                         .t2 = time(rng),
                         .status1 = rng.chance(8) ? rng.next(5) - 1 : 0,
                         .status2 = rng.chance(8) ? rng.next(5) - 1 : 0,
                         .klass = 1 + rng.next(4),
                         .order = rng.chance(3) ? 1000 + rng.next(3) : rng.next(6),
                         .cell = cell,
                         .club = rng.next(4),
                         .group = rng.next(13),
                         .guest = rng.chance(20) ? 1 : 0,
                         .points = rng.chance(30) ? 1.015f : float(rng.next(5000)) / 8});
            Race.SlotAthleteId[slot] = athlete;
        }
    }

    // Every bit of a double.
    static QString exact(double v) { return QString::number(v, 'g', 17); }

    static void dumpRanking(QTextStream &out, bool withLines)
    {
        out << "ranked " << Ranking.RankedCount << " best " << exact(Ranking.BestTimeFemale) << ' '
            << exact(Ranking.BestTimeMale) << '\n';
        for (int s = 1; s <= MaxSlots; ++s) {
            if (Ranking.RankOrder[s] == 0 && Ranking.SlotRank[s] == 0
                && Ranking.ClassFirstFlag[s] == 0 && Ranking.SlotAdjTime1[s] == 0
                && Ranking.SlotAdjTime2[s] == 0 && Ranking.SlotTotalTime[s] == 0)
                continue;
            out << s << ": " << Ranking.RankOrder[s] << ' ' << Ranking.SlotRank[s] << ' '
                << Ranking.ClassFirstFlag[s] << ' '
                << exact(Ranking.SlotAdjTime1[s]) << ' ' << exact(Ranking.SlotAdjTime2[s]) << ' '
                << exact(Ranking.SlotTotalTime[s]) << '\n';
        }
        if (withLines) {
            for (const QString &l : Ranking.SortLines)
                out << "S|" << l << '\n';
            for (const QString &l : Ranking.DisplayLines)
                out << "D|" << l << '\n';
        }
        out << "work " << exact(Work.CurrentSlot) << " [" << Work.WorkText
            << "] athlete " << Rec.CurrentAthleteId << " [" << Rec.AthleteName << "] "
            << Rec.AthleteSex << ' ' << Rec.AthleteClub1 << '\n';
    }

    // Everything the rankings and the timing lists leave for one race.
    QString dumpRace(std::uint32_t seed)
    {
        QString text;
        QTextStream out(&text);
        makeRace(seed);
        out << "== ComputeProvisionalResult\n";
        ComputeProvisionalResult();
        dumpRanking(out, true);
        // The ranking without lines keeps the label it had as an entry of its
        // own: the digests hold it.
        out << "== ComputeRankingWithoutWindow\n";
        ComputeProvisionalResult(RankingLines::None);
        dumpRanking(out, true);
        out << "== RankAfterRun1\n";
        RankAfterRun1();
        dumpRanking(out, true);
        for (int order = 1; order <= 5; ++order) {
            out << "== ComputeTimingLists " << order << '\n';
            ComputeTimingLists(TimingOrder(order));
            dumpRanking(out, false);
            for (const QString &l : TimingLines.keyLines)
                out << "K|" << l << '\n';
            for (const QString &l : TimingLines.visibleLines)
                out << "V|" << l << '\n';
        }
        out.flush();
        return text;
    }
};

TEST_F(RankingEquivalenceTest, RandomRaces_RankingsAndTimingListsAsBefore)
{
    // With ZIRPA_RANKING_DUMP set to a folder, every race's text and the
    // digests go there, to compare two builds line by line.
    const QString dumpDir = qEnvironmentVariable("ZIRPA_RANKING_DUMP");
    QFile file(QStringLiteral(ZIRPA_FIXTURES "/ranking-digests.txt"));
    QStringList expected;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        expected = QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const std::map<std::uint32_t, QString> readable =
        readReadableTexts(QStringLiteral(ZIRPA_FIXTURES "/ranking-readable.txt"));
    if (dumpDir.isEmpty()) {
        ASSERT_EQ(expected.size(), RaceCount);
        ASSERT_FALSE(readable.empty());
    }
    QStringList digests;
    QByteArray readableOut;
    QStringList unreadable;   // seeds of races that differ, their texts not kept
    for (int r = 0; r < RaceCount; ++r) {
        const std::uint32_t seed = 1000u + std::uint32_t(r);
        const QString text = dumpRace(seed);
        if (!dumpDir.isEmpty()) {
            QFile dump(dumpDir + QStringLiteral("/race%1.txt").arg(seed));
            if (dump.open(QIODevice::WriteOnly))
                dump.write(text.toUtf8());
        }
        const QString digest = QStringLiteral("%1 %2").arg(seed).arg(QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex()));
        digests << digest;
        if (text.toUtf8().size() < ReadableTextLimit)
            readableOut += "@@ " + QByteArray::number(seed) + '\n' + text.toUtf8();
        if (r >= expected.size())
            continue;
        const auto kept = readable.find(seed);
        if (digest != expected.at(r)) {
            if (kept != readable.end())
                ADD_FAILURE() << "race of seed " << seed << ", "
                              << firstDifference(kept->second, text);
            else
                unreadable << QString::number(seed);
        } else if (kept != readable.end() && kept->second != text) {
            // The readable text must be the one the digest was taken of.
            ADD_FAILURE() << "race of seed " << seed
                          << ": ranking-readable.txt disagrees with its digest, "
                          << firstDifference(kept->second, text);
        }
    }
    if (!unreadable.isEmpty())
        ADD_FAILURE() << "the digests of the races of seed " << unreadable.join(u", ").toStdString()
                      << " differ; their texts are too large to be kept readable: with "
                         "ZIRPA_RANKING_DUMP set to a folder, every race's text is written "
                         "there, to compare with those of the build before";
    if (!dumpDir.isEmpty()) {
        QFile out(dumpDir + QStringLiteral("/ranking-digests.txt"));
        if (out.open(QIODevice::WriteOnly))
            out.write(digests.join(u'\n').toLatin1() + '\n');
        QFile texts(dumpDir + QStringLiteral("/ranking-readable.txt"));
        if (texts.open(QIODevice::WriteOnly))
            texts.write(readableOut);
    }
}

QStringList itemsOf(const ListBox &list)
{
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i)
        items << list.List(i);
    return items;
}

// The timing lists leave the ranking's lines to be made when the ranking
// window shows them: it shows what the ranking would have made at once, and
// a later ranking's lines replace them.
TEST_F(RankingEquivalenceTest, TimingLists_RankingWindowShowsTheLinesOfTheirRanking)
{
    for (std::uint32_t seed = 1000; seed < 1060; ++seed) {
        makeRace(seed);
        for (int order = 1; order <= 5; ++order) {
            SCOPED_TRACE(testing::Message() << "race of seed " << seed << ", order " << order);
            const bool secondRun = TimingOrder(order) == TimingOrder::SecondRun;
            if (secondRun)
                RankAfterRun1();
            else
                ComputeProvisionalResult();
            const QStringList sortLines = Ranking.SortLines;
            const QStringList displayLines = Ranking.DisplayLines;

            ComputeTimingLists(TimingOrder(order));
            const RankingState ranked = Ranking;
            EXPECT_TRUE(Ranking.SortLines.isEmpty());
            EXPECT_TRUE(Ranking.DisplayLines.isEmpty());
            Form13 &f = form<Form13>();
            f.Show();
            EXPECT_EQ(itemsOf(f.List1), sortLines);
            EXPECT_EQ(itemsOf(f.List2), displayLines);
            EXPECT_EQ(Ranking.SortLines, sortLines);
            EXPECT_EQ(Ranking.DisplayLines, displayLines);
            unload<Form13>();

            // Made later from what the ranking kept, not from the tables as
            // they are by then.
            Ranking = ranked;
            const auto race = std::make_unique<RaceState>(Race);
            for (int s = 1; s <= MaxSlots; ++s)
                Race.SlotStartNo[s] += 7;
            Race.ClassDesignations.fill(QStringLiteral("anders"));
            Race.GroupNames.fill(QStringLiteral("anders"));
            MakeRankingLines();
            EXPECT_EQ(Ranking.SortLines, sortLines);
            EXPECT_EQ(Ranking.DisplayLines, displayLines);
            Race = *race;

            // A ranking after them leaves its own lines, none when it makes none.
            Ranking = ranked;
            ComputeProvisionalResult(RankingLines::None);
            MakeRankingLines();
            EXPECT_TRUE(Ranking.SortLines.isEmpty());
            EXPECT_TRUE(Ranking.DisplayLines.isEmpty());
        }
    }
}

} // namespace
