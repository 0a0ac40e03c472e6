#pragma once
// What a long routine asks of the window system without knowing a window:
// a chance to repaint, and the hourglass pointer.

// Lets the window system repaint during a long loop of a handler. Only
// pending paint and other non-input events are processed: no key, mouse or
// socket event and no timer tick, so no handler of the program runs inside
// the one that is looping. Input that arrives meanwhile waits its turn.
void letWindowSystemRedraw();
bool insideRedraw();

// The hourglass mouse pointer over every window of the program. Turning it
// on twice and off once leaves it off (it is a state, not a count). The
// program shows it through HourglassWhile alone.
void setHourglass(bool on);
bool hourglass();

// The hourglass for as long as it lives, and the pointer the caller had
// afterwards (also on an early return): a long routine called from another
// leaves the hourglass on for the rest of the caller's work.
class HourglassWhile {
public:
    HourglassWhile() : before_(hourglass()) { setHourglass(true); }
    ~HourglassWhile() { setHourglass(before_); }
    HourglassWhile(const HourglassWhile &) = delete;
    HourglassWhile &operator=(const HourglassWhile &) = delete;

private:
    bool before_;
};
