/*
 * Counts every beep and plays it through the sound function that was set, if there is one.
 */
#include "Beep.h"

#include <atomic>

namespace {
std::atomic<int> count{0};
std::atomic<void (*)()> sound{nullptr};
}

void beep()
{
    ++count;
    if (void (*play)() = sound.load())
        play();
}

int beepCount()
{
    return count.load();
}

void resetBeepCount()
{
    count.store(0);
}

void setBeepSound(void (*play)())
{
    sound.store(play);
}
