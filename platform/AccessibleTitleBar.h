#pragma once

// Our title bars paint the window icon themselves, so Qt knows nothing of it. This describes
// it to assistive technology as the button it is ("Fenstermenü", opens the window menu),
// the first child of its title bar. Call before the first title bar is made.
void installAccessibleTitleBar();
