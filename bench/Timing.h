#pragma once
// Measuring helpers shared by the benchmarks.

#include <algorithm>
#include <cstddef>
#include <ctime>
#include <vector>

namespace Bench {

// This thread's processor time: the machine running the benchmarks may be busy with other work,
// and waiting for it is no cost of what is measured.
inline double ThreadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

// The middle of the samples (reordering them), 0 for none: one sample slowed by the rest of the
// machine does not move it as it would a mean.
inline double Median(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

}  // namespace Bench
