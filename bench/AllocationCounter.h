#pragma once
// Counts heap allocations made by the benchmark program: the global operator new is replaced in
// AllocationCounter.cpp, so a benchmark can report how many allocations its timed loop made.

#include <cstdint>

namespace Bench {

uint64_t Allocations();

}  // namespace Bench
