#pragma once
// A few threads kept for work that splits into independent parts (the offscreen rasteriser draws
// the rows of the frame in bands). The threads start on first use and last as long as the process;
// the calling thread takes parts too, and ParallelFor returns once every part is done. A job runs
// no engine code that is not safe off the main thread: it only touches what its part owns.

#include <type_traits>
#include <utility>

namespace Engine::Workers {

// How many threads share a job, the caller included (at least 1).
int Count();
// Use at most n threads from now on (1: every part on the calling thread); 0 goes back to the
// machine's default. Called between jobs, from the main thread.
void SetCount(int n);

namespace Detail {
void Run(int parts, void (*call)(void*, int), void* job);
}

// Calls job(part) once for each part in [0, parts), spread over the threads, and waits for all.
// Which thread runs which part is not fixed, so parts must not depend on one another.
template <typename Job>
void ParallelFor(int parts, Job&& job) {
    using Plain = std::remove_reference_t<Job>;
    Detail::Run(
        parts, [](void* j, int part) { (*static_cast<Plain*>(j))(part); },
        const_cast<void*>(static_cast<const void*>(&job)));
}

}  // namespace Engine::Workers
