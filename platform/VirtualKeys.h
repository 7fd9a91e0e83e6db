#pragma once

// Key codes as the forms' key-down handlers receive them.
enum : int {
    VK_BACK = 0x08,
};
