#include "Form17.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <vector>

#include "Form4.h"
#include "RaceFiles.h"
#include "SharedState.h"
#include "WindowPositions.h"

Form17::Form17()
    : Form(17, QStringLiteral("Erinnerung"))
{
    setClientSize(6000, 3000);
    List1.Move(120, 120, 5760, 2760);
    List1.setFontName(QStringLiteral("Arial"));
    List1.setFontSize(10);
    Timer1.setInterval(15000);
    Timer1.setEnabled(true);
    Timer1.onTimer = [this] { Timer1_Timer(); };
    // The windows that save a race show the race window right after the
    // reminder: it must not open behind it.
    setKeptInFront(true);
}

void Form17::Form_Load()
{
    RestoreWindowPosition(*this);
}

void Form17::Form_Unload()
{
    StoreWindowPosition(*this);
}

void Form17::Timer1_Timer()
{
    // Back in front of the other windows, without taking the focus from the
    // window the user is typing in.
    if (Visible()) {
        placeWhereItCoversLeast();
        ZOrder();
    } else {
        Show();
    }
}

void Form17::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    placeWhereItCoversLeast();
}

void Form17::placeWhereItCoversLeast()
{
    // A place the user chose stays. (The window system may shift a window by
    // its frame once it is shown: a few pixels off count as the same place.)
    const QPoint now = frameGeometry().topLeft();
    const QPoint shift = now - placedAt_;
    if (placed_ && (std::abs(shift.x()) > 16 || std::abs(shift.y()) > 16))
        movedByUser_ = true;
    if (movedByUser_)
        return;

    // The shown windows, and the race window even while hidden: every window
    // that saves a race shows it again right after the reminder.
    std::vector<QRect> windows;
    for (const Form *f : frontToBack())
        if (f != this)
            windows.push_back(f->frameGeometry());
    if (isLoaded<Form4>() && !form<Form4>().Visible())
        windows.push_back(form<Form4>().frameGeometry());

    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    auto covered = [&](QPoint p) {
        qint64 sum = 0;
        for (const QRect &w : windows) {
            const QRect both = QRect(p, frame).intersected(w);
            if (!both.isEmpty())
                sum += qint64(both.width()) * both.height();
        }
        return sum;
    };
    // Where it is, else beside one of the windows, the front one first; of
    // these the place that covers least.
    QPoint best = now;
    qint64 least = covered(now);
    for (const QRect &w : windows) {
        if (least == 0)
            break;
        const QPoint p = placeBeside(frame, w, area);
        const qint64 c = covered(p);
        if (c < least) {
            least = c;
            best = p;
        }
    }
    if (best != now)
        move(best);
    placed_ = true;
    placedAt_ = frameGeometry().topLeft();
}

void RemindOfMissingData()
{
    Form17 &reminder = form<Form17>();
    reminder.Hide();
    reminder.List1.Clear();
    Work.CheckOk = 1;
    const QStringList missing = MissingDataLines();
    if (!missing.isEmpty()) {
        reminder.List1.AddItems(missing);
        Work.CheckOk = 0;
    }
    if (Work.CheckOk == 0)
        reminder.Show();
    else
        reminder.Unload();
}

void SaveRaceFiles()
{
    RemindOfMissingData();
    SaveRaceFilesWithoutReminder();
}
