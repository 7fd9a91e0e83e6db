#pragma once

// The program's only sound: the desktop's bell for an invalid key.
//
// Plays the sound theme's "bell" through the desktop's sound server (libcanberra) and returns at
// once: the sound server is reached on a thread of its own, so the window never waits for it.
// When no sound server answers, this and every later beep ring the X bell instead. Without a
// QApplication it does nothing.
void beep();
