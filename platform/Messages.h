#pragma once

#include <cstdint>

// Window messages the program's forms handle, with the values its handlers expect.
enum : unsigned {
    WM_USER = 0x0400,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_MBUTTONDOWN = 0x0207,
};

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
