#pragma once

// The program's only sound: the desktop's bell for an invalid key.
enum : unsigned { MB_OK = 0 };

// Rings the desktop's bell and returns at once. Without a desktop (no
// QApplication, no bell, muted) it simply does nothing.
void MessageBeep(unsigned type);
