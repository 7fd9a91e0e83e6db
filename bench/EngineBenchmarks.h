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

template <> void KeyPressBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void KeyPressBench<ArithmeticBackend::Portable>(benchmark::State&);
template <> void FormatNumberBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void FormatNumberBench<ArithmeticBackend::Portable>(benchmark::State&);
template <> void ParseNumberBench<ArithmeticBackend::X87>(benchmark::State&);
template <> void ParseNumberBench<ArithmeticBackend::Portable>(benchmark::State&);
