#pragma once
// The numbers the face's controls carry (GetDlgCtrlID), by which their clicks reach the form
// and an accessibility client tells them apart: SpeedButton<n> is n.

enum ControlId : int {
    IdLabel1 = 101, // the display
    IdLabel2,       // the web link
    IdLabel3,       // the slogan
    IdLabel4,       // the memory indicator
    IdBitBtn1 = 1,  // the Info dialog's OK button (IDOK)
    IdForm2Label1 = 201,
    IdForm2Label2,
    IdForm2Label3,
    IdForm2Image1,
};

// The tray menu's items.
enum TrayMenuId : unsigned {
    IdAnzeigen1 = 1,
    IdBeenden1,
};
