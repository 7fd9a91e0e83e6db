#pragma once
// The engine's benchmarks for one arithmetic build: EngineBenchmarks.cpp is compiled once per
// build, so one program times both side by side.

#include "ArithmeticBackend.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Results as a calculator shows them: short decimals, eight-decimal quotients, long integers.
const std::vector<double>& BenchValues();

template <ArithmeticBackend> void KeyPressBench(benchmark::State& state);
template <ArithmeticBackend> void FormatNumberBench(benchmark::State& state);
template <ArithmeticBackend> void ParseNumberBench(benchmark::State& state);
// A paste of the display's texts of BenchValues with the thousands grouped, and the refusal of
// a megabyte of digits (the cost of a megabyte on the clipboard, its conversion from the
// clipboard's text aside).
template <ArithmeticBackend> void PasteBench(benchmark::State& state);
template <ArithmeticBackend> void PasteMegabyteBench(benchmark::State& state);

template <> void KeyPressBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void KeyPressBench<ArithmeticBackend::Portable>(benchmark::State&);
template <> void FormatNumberBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void FormatNumberBench<ArithmeticBackend::Portable>(benchmark::State&);
template <> void ParseNumberBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void ParseNumberBench<ArithmeticBackend::Portable>(benchmark::State&);
template <> void PasteBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void PasteBench<ArithmeticBackend::Portable>(benchmark::State&);
template <> void PasteMegabyteBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void PasteMegabyteBench<ArithmeticBackend::Portable>(benchmark::State&);
