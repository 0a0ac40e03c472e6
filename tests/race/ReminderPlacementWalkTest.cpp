// The reminder of missing athlete data, shown as a race window closes and
// brought back every 15 seconds, goes where it covers least of the windows
// the user works in: not over the race list, not over the class-order grid.
#include <QScreen>

#include "RaceBuilder.h"
#include "WalkTest.h"
#include "core/Form17.h"
#include "core/Form4.h"
#include "core/RaceFiles.h"
#include "core/SharedState.h"
#include "race/ClassStartOrder.h"
#include "race/Form15.h"

namespace {

class ReminderPlacementWalkTest : public RaceWalkTest {
protected:
    void SetUp() override
    {
        RaceWalkTest::SetUp();
        // No birth date given: the reminder names her.
        addEntry(addAthlete({.name = QStringLiteral("HUBER Eva"), .sex = 0}));
        ASSERT_TRUE(WriteRaceFiles());
        Race = RaceState{};
    }

    // Where a window of the reminder's size lies over a control, in pixels
    // of the screen.
    static qint64 coveredOf(const QRect &reminder, const QWidget &control)
    {
        const QRect r(control.mapToGlobal(QPoint(0, 0)), control.size());
        const QRect both = reminder.intersected(r);
        return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
    }
};

TEST_F(ReminderPlacementWalkTest, OpensAndComesBackWhereItCoversLeast)
{
    // Neither window has a stored position: both would open at the top left.
    Form4 &race = form<Form4>();
    ASSERT_TRUE(showAndActivate(race));
    typeInto(race.Text1, QStringLiteral("1"));
    clickWithMouse(race.Command15);   // "Klassen-Start-Reihenfolge"
    ASSERT_TRUE(isLoaded<Form15>());
    clickWithMouse(form<Form15>().Command1);   // "fertig": saves, reminds
    destroyUnloadedWindows();
    ASSERT_TRUE(isLoaded<Form17>());
    Form17 &reminder = form<Form17>();
    ASSERT_TRUE(reminder.Visible());
    ASSERT_TRUE(race.Visible());

    const QRect screen = reminder.screen()->availableGeometry();
    const QRect corner(race.frameGeometry().topLeft(), reminder.frameGeometry().size());
    QRect r = reminder.frameGeometry();
    EXPECT_TRUE(screen.contains(r));
    EXPECT_EQ(coveredOf(r, *race.List1.widget()), 0);
    EXPECT_LT(coveredOf(r, race), coveredOf(corner, race));

    // The class-order grid opened over the race window's place: the next
    // tick brings the reminder back beside the grid, not over its first rows.
    clickWithMouse(race.Command15);
    ASSERT_TRUE(isLoaded<Form15>());
    Form15 &grid = form<Form15>();
    ASSERT_TRUE(grid.Visible());
    reminder.Timer1_Timer();
    r = reminder.frameGeometry();
    EXPECT_TRUE(reminder.Visible());
    EXPECT_TRUE(screen.contains(r));
    for (int i = 0; i < GridColumns * 3; ++i)
        EXPECT_EQ(coveredOf(r, *grid.Label3(i).widget()), 0) << "cell " << i;
    EXPECT_LT(coveredOf(r, grid), coveredOf(corner, grid));

    // Moved by the user, it stays where the user put it.
    reminder.Move(0, 0);
    const QPoint chosen = reminder.frameGeometry().topLeft();
    reminder.Timer1_Timer();
    EXPECT_EQ(reminder.frameGeometry().topLeft(), chosen);
}

} // namespace
