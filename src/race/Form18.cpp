/*
 * Works out a run time from a start and a finish clock reading and hands it to the time entry
 * (Form7) as the run-1 time of the entry it shows. Enter in the start box takes in that reading
 * and moves on to the finish box. Enter in the finish box takes in both readings and writes
 * |finish - start| into the locked difference box. Editing either reading blanks the difference,
 * except while computeDifference rewrites the boxes itself, which showingDifference_ marks.
 * "übernehmen" writes the difference into Race.SlotTime1 and the time entry's run-1 box, lets the
 * time entry save, and closes this window.
 */
#include "Form18.h"

#include <algorithm>
#include <cmath>

#include "Form7.h"
#include "core/NumberTimeText.h"
#include "core/SharedState.h"
#include "core/WindowPositions.h"
#include "platform/Beep.h"
#include "platform/Colours.h"
#include "platform/NumberText.h"
#include "platform/Strings.h"

Form18::Form18()
    : Form(18, QStringLiteral("Hilfszeitnehmung / Zeitdifferenz"))
{
    setClientSize(4560, 2880);

    Label1.Move(240, 120, 4080, 300);
    Label1.setCaption(QStringLiteral("Zeit in Sekunden"));
    Label1.setFontBold(true);

    // The start and finish boxes share one background colour; the difference box gets its own.
    const double clock = colourValue(192, 255, 192);
    const struct {
        Label *caption;
        TextBox *box;
        const char16_t *text;
        int top;
        double colour;
    } rows[] = {
        {&Label2, &Text1, u"Start", 600, clock},
        {&Label3, &Text6, u"Ziel", 1080, clock},
        {&Label4, &Text2, u"Differenz", 1560, colourValue(192, 255, 255)},
    };
    // Each row places its caption 30 units lower than its box, so the caption text lines up with
    // the text inside the box.
    for (const auto &r : rows) {
        r.caption->Move(240, r.top + 30, 1200, 300);
        r.caption->setCaption(QString::fromUtf16(r.text));
        r.box->Move(1440, r.top, 1680, 360);
        r.box->setFontBold(true);
        r.box->setBackColor(r.colour);
    }
    // The difference can only be worked out, never typed. It is also left out of the tab order, so
    // Tab walks start, finish, "übernehmen".
    Text2.setLocked(true);
    Text2.setTabStop(false);
    Command4.Move(1440, 2160, 1680, 420);
    Command4.setCaption(QStringLiteral("übernehmen"));

    Text1.onKeyDown = [this](int &keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
    Text6.onKeyDown = [this](int &keyCode, int shift) { Text6_KeyDown(keyCode, shift); };
    Text1.onChange = [this] { Text1_Change(); };
    Text6.onChange = [this] { Text6_Change(); };
    Command4.onClick = [this] { Command4_Click(); };
    setTabOrder({&Text1, &Text6, &Command4});
}

void Form18::Form_Load()
{
    RestoreWindowPosition(*this);
}

void Form18::Form_Activate()
{
    // This runs on every activation, not just the first, so each return to the window starts in
    // the start box.
    Text1.SetFocus();
}

void Form18::Form_Unload()
{
    StoreWindowPosition(*this);
}

bool Form18::takeReading(TextBox &box, QString &taken)
{
    // NormalizeDecimalText works on the shared Work.WorkText, so that field must be filled right
    // before the call and read right after it.
    Work.WorkText = box.Text();
    NormalizeDecimalText();
    bool ok = false;
    const double value = num::decimalCommaValue(Work.WorkText, &ok);
    // No clock reads a negative time.
    if (!ok || value < 0) {
        // On refusal the box gets back the last accepted text held in taken, which is empty until
        // a reading has been accepted. Like any change of a reading, this setText blanks Text2
        // unless showingDifference_ is set.
        box.setText(taken);
        return false;
    }
    // The taken-in value is kept as text, so a later refusal can put it back.
    taken = num::plainNumberText(value);
    box.setText(taken);
    return true;
}

void Form18::Text1_KeyDown(int &keyCode, int)
{
    if (keyCode != key::Return)
        return;
    // Zeroing keyCode stops the Enter key here, so it goes no further.
    keyCode = 0;
    if (takeReading(Text1, takenStart_)) {
        Text6.SetFocusSelected();
        return;
    }
    beep();
    Text1.SetFocusSelected();
}

void Form18::Text6_KeyDown(int &keyCode, int)
{
    if (keyCode != key::Return)
        return;
    keyCode = 0;
    // computeDifference names the box to retype: the keyboard goes there, and otherwise moves on
    // to "übernehmen".
    if (TextBox *refused = computeDifference()) {
        beep();
        refused->SetFocusSelected();
        return;
    }
    Command4.SetFocus();
}

// A difference stays only as long as the two readings it came from: a
// changed reading takes it away, so "übernehmen" never stores an old one.
void Form18::Text1_Change()
{
    if (!showingDifference_)
        Text2.setText(QString());
}

void Form18::Text6_Change()
{
    if (!showingDifference_)
        Text2.setText(QString());
}

TextBox *Form18::computeDifference()
{
    showingDifference_ = true;
    // Both readings are always taken in, with no short cut, so each box shows its value as read.
    // When both are refused, Text1 is the one returned, because startOk is false.
    const bool finishOk = takeReading(Text6, takenFinish_);
    const bool startOk = takeReading(Text1, takenStart_);
    showingDifference_ = false;
    if (!startOk || !finishOk) {
        Text2.setText(QString());
        return startOk ? &Text6 : &Text1;
    }
    // Read back from the boxes, which now hold the texts takeReading wrote.
    const double finish = num::decimalCommaValue(Text6.Text());
    const double start = num::decimalCommaValue(Text1.Text());
    // Exact to the decimals typed: 3665,57 - 3600,25 is 65,32 and not the
    // 65,3200000000002 the binary subtraction leaves.
    const int decimals = std::max(TypedDecimals(Text1.Text()), TypedDecimals(Text6.Text()));
    // The absolute value makes the order of the readings irrelevant: a start of 3600 and a finish
    // of 3540 give 60.
    Text2.setText(num::plainNumberText(num::roundHalfAway(std::fabs(finish - start), decimals)));
    return nullptr;
}

void Form18::Command4_Click()
{
    // Only the entry the time entry shows; without it there is nothing to
    // take over into.
    if (!::isLoaded<Form7>())
        return;
    Form7 &timing = form<Form7>();
    // Slot 0 means the time entry shows no entry in use, so there is nothing to write to.
    const int slot = timing.ShownSlot();
    if (slot == 0)
        return;
    const QString text = trimBlanks(Text2.Text());
    bool ok = false;
    const double difference = num::decimalCommaValue(text, &ok);
    // An empty box, text that is no number, or a difference under one second is ignored without a
    // beep. A difference at or above the ceiling beeps.
    if (text.isEmpty() || !ok || difference < 1)
        return;
    if (difference >= RunTimeCeiling) {
        beep();
        return;
    }
    // Work.CurrentSlot is set before saveCommitted, as the time entry's own commit handlers do.
    Work.CurrentSlot = slot;
    // The comparison is exact, so only a new value marks the race unsaved. saveCommitted still
    // retries a save left pending from before.
    const bool changed = Race.SlotTime1[slot] != difference;
    Race.SlotTime1[slot] = difference;
    // Only the seconds box of the time entry is updated; its hours/minutes/seconds boxes keep what
    // they showed.
    timing.Text1.setText(text);
    timing.saveCommitted(changed);
    Unload();
}
