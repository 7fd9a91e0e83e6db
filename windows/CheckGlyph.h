#pragma once
// The OK button's check mark: a green tick with smooth edges on a clear ground, 'size' pixels
// square, followed by 'gap' clear columns that keep the caption beside it apart, as an icon the
// caller destroys (DestroyIcon).

#include <windows.h>

HICON MakeCheckGlyph(int size, int gap);
