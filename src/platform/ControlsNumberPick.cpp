/*
 * Picks a number from the box's text: typed text picks one only once it lies within 1..count and
 * otherwise waits in pending, which finish settles by rewriting the box so that its Change picks
 * again.
 */
#include "ControlsNumberPick.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "platform/Strings.h"

int NumberPick::changed(TextBox &box, int count)
{
    double value = 0;
    const bool digits = num::typedNumber(trimBlanks(box.Text()), &value);
    if (box.ChangeTyped()) {
        // With count 5, typing 7 sets pending, returns 0 and leaves shown as it was.
        pending = !digits || value < 1 || value > count;
        if (pending)
            return 0;
        shown = num::toInt32(value);
        return shown;
    }
    pending = false;
    // Text set by code, say 9 with count 5, picks 5.
    shown = std::clamp(num::toInt32(value), 1, count);
    // Inside the box's own Change: no second Change.
    box.setText(num::plainNumberText(shown));
    return shown;
}

void NumberPick::finish(TextBox &box, int count)
{
    if (!pending)
        return;
    pending = false;
    double value = 0;
    if (num::typedNumber(trimBlanks(box.Text()), &value))
        box.setText(num::plainNumberText(std::clamp(num::toInt32(value), 1, count)));
    else if (shown >= 1)
        box.setText(num::plainNumberText(shown));
}
