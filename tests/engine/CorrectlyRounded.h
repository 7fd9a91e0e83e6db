#pragma once
// The extended value nearest to a decimal text, from a converter that shares no code with
// ParseNumber: the C library's strtold in the x87 build, MPFR's strtofr in the portable one
// (where long double may be another format altogether).

#include "Arithmetic.h"

#include <string>

Real CorrectlyRounded(const std::string& decimal);
