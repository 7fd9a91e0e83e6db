#pragma once
// The two builds of the extended arithmetic, for code that links both (see Backend.h).

enum class ArithmeticBackend { X87, Portable };
