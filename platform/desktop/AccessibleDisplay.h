#pragma once

class QLabel;
class QString;

// A label that shows the calculator's number, as screen readers should meet it: a read-only
// line of text with a value, named by its purpose ("Anzeige") and read with what it shows
// ("Anzeige, 15").
//
// Screen readers speak the changes of the control that has the keyboard focus, so the
// label takes its window's focus; the keys it does not use go on to the window.
void makeAccessibleDisplay(QLabel* label, const QString& name);

// Call after every change of the label's text: tells assistive technology the new text and
// value, so that a reader speaks it once, after the key that caused it.
void displayChanged(QLabel* label);
