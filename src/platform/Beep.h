#pragma once
// Every beep of the program goes through here, so that tests can observe it
// (QApplication::beep() does nothing on many machines).

void beep();
int beepCount();
void resetBeepCount();

// What sounds a beep: the program puts in the window system's beep
// (QApplication::beep) when it starts; without it a beep is only counted.
void setBeepSound(void (*sound)());
