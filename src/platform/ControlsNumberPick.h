#pragma once
// A text box in which the user picks one of 1..count by its number: a
// class, a place, a name. While the user types, the box keeps what is
// typed and a number is picked only once it is one of 1..count, so that
// deleting a digit to type another never jumps elsewhere. Enter or leaving
// the box settles what is left: a number out of range is held to 1..count,
// a box without a number shows the number picked again. A number set by
// code is held to 1..count and picked at once.
#include "platform/Controls.h"

class NumberPick {
public:
    // For the box's Change: the number picked now, or 0 while what is
    // typed waits to be settled. Set by code, the box is rewritten with the
    // number picked.
    int changed(TextBox &box, int count);
    // For Enter in the box and its LostFocus: settles what waits by setting
    // the box's text (its Change then picks the number).
    void finish(TextBox &box, int count);

    // The number picked last (0: none yet), which the window shows and
    // edits whatever the box holds while the user types.
    int shown = 0;
    // Typed text that picked nothing yet.
    bool pending = false;
};
