// The routines libraries linked whole and alone, without any window library
// and without Qt Widgets: this program links only while no routine reaches
// into a window. The test runs a race's road through the routines: entries
// written as the program keeps them, ranked, and the result list printed.
#include <gmock/gmock.h>

#include "PageCheck.h"
#include "RaceBuilder.h"
#include "TestSupport.h"
#include "core/SharedState.h"
#include "lists/ResultList.h"
#include "platform/Printer.h"
#include "platform/RecordingPrinter.h"
#include "race/Ranking.h"

namespace {

class RoutinesAloneTest : public DataDirTest, protected RaceBuilder {
protected:
    void TearDown() override
    {
        resetPrinter();
        DataDirTest::TearDown();
    }
};

TEST_F(RoutinesAloneTest, ARaceIsRankedAndItsResultListPrintedWithoutAnyWindow)
{
    openDataFiles();
    addClub(QStringLiteral("SC Berg"));
    writeRace(5, {.name = QStringLiteral("Vereinsmeisterschaft"), .byClass = 1, .byTime = 1});
    Race.ClassDesignations[1] = QStringLiteral("Schüler I");
    const struct {
        const char *name;
        double time;
    } entries[] = {{"LANGSAM Lena", 61.5}, {"SCHNELL Sara", 58.25}, {"MITTE Maria", 60}};
    for (const auto &e : entries)
        addEntry(addAthlete({.name = QString::fromUtf8(e.name), .sex = 0, .year = 2014,
                             .clubs = {1, 0, 0}}),
                 {.startNo = SlotNumber, .t1 = e.time, .order = 1, .cell = 1, .club = 1});

    ComputeProvisionalResult();
    ASSERT_EQ(Ranking.RankedCount, 3);

    RecordingPrinter &rec = useRecordingPrinter();
    PrintResultList();
    EXPECT_THAT(PageFaults(rec), ::testing::IsEmpty());
    // The rows in ranking order, down the page.
    const auto rowOf = [&rec](const char *name) {
        for (const PrintOp &op : rec.ops)
            if (op.kind == PrintOp::Kind::Text && op.text.startsWith(QString::fromUtf8(name)))
                return op.y;
        ADD_FAILURE() << name << " is not printed";
        return -1.0;
    };
    EXPECT_LT(rowOf("SCHNELL Sara"), rowOf("MITTE Maria"));
    EXPECT_LT(rowOf("MITTE Maria"), rowOf("LANGSAM Lena"));
}

} // namespace
