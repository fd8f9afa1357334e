#pragma once
// Starts the engine headless for one benchmark: seed 1, a data folder of the benchmarks' own, and
// the given scene (none: the game's first scene; EmptyScene: a scene with nothing in it). On failure
// the benchmark is skipped with the reason and false is returned.

#include <benchmark/benchmark.h>

namespace Bench {

inline constexpr const char* EmptyScene = "BenchEmptyScene";

bool BootHeadless(benchmark::State& state, const char* scene = nullptr);

}  // namespace Bench
