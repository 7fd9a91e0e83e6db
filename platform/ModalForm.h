#pragma once

class TFormFrame;

enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// Shows a form modally: every other top-level window is disabled and, if it stays on top,
// stops doing so until the form closes, so the form lies in front of it. Runs the form's own
// event loop until it is hidden or closed and returns its modal result (mrCancel when it was
// closed without one, by its close box or Alt+F4).
int ShowModal(TFormFrame* form);

// Closes a modally shown form with the given result (what its OK button does).
void EndModal(TFormFrame* form, int result);
