#pragma once
// Which arithmetic the engine is built with. Every name of the engine lives in an inline
// namespace named after it: users write TCalculator either way, both builds can be linked into
// one program (the differential tests and the benchmark compare them), and an object compiled
// against one build never links against the other.

#include "ArithmeticBackend.h"

#if defined(VALKARO_ARITHMETIC_PORTABLE)
#define VALKARO_ENGINE_BEGIN inline namespace Portable {
#define VALKARO_BUILT_ARITHMETIC ArithmeticBackend::Portable
#elif defined(VALKARO_ARITHMETIC_X87)
#define VALKARO_ENGINE_BEGIN inline namespace X87 {
#define VALKARO_BUILT_ARITHMETIC ArithmeticBackend::X87
#else
#error "Build the engine through its CMake target, which chooses the arithmetic."
#endif
#define VALKARO_ENGINE_END }

VALKARO_ENGINE_BEGIN
inline constexpr ArithmeticBackend BuiltArithmetic = VALKARO_BUILT_ARITHMETIC;
VALKARO_ENGINE_END
