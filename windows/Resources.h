#pragma once
// The resources built into the program, by number: the application's icon and the two
// pictures, as JPEG bytes.

#define IDI_APPLICATION_ICON 1
#define IDR_BACKGROUND_JPEG 101
#define IDR_LOGO_JPEG 102
