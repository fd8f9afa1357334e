#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/Workers.h"

namespace {

// Every part runs once, a job returns only when all its parts are done, and jobs that follow one
// another closely never mix (a thread late from one job must not take parts of the next).
TEST(WorkersTest, EveryPartRunsOnceAndTheJobEndsWithItsLastPart) {
    Engine::Workers::SetCount(4);
    std::set<std::thread::id> threads;
    std::mutex mutex;
    for (int parts : {1, 2, 3, 7, 16, 64}) {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(parts));
            Engine::Workers::ParallelFor(parts, [&](int part) {
                // Slow parts now and then, so that other threads are still in theirs when the
                // caller runs out of parts to take.
                if (round % 10 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
                runs[size_t(part)].fetch_add(1);
                if (round == 0) {
                    std::lock_guard lock(mutex);
                    threads.insert(std::this_thread::get_id());
                }
            });
            for (int p = 0; p < parts; ++p)
                ASSERT_EQ(runs[size_t(p)].load(), 1) << parts << " parts, part " << p;
        }
    }
    EXPECT_GT(threads.size(), 1u) << "the parts were shared out";

    Engine::Workers::SetCount(1);
    EXPECT_EQ(Engine::Workers::Count(), 1);
    std::vector<std::thread::id> ran;
    Engine::Workers::ParallelFor(5, [&](int) { ran.push_back(std::this_thread::get_id()); });
    EXPECT_EQ(ran, std::vector<std::thread::id>(5, std::this_thread::get_id())) << "one thread: the caller's";
    Engine::Workers::ParallelFor(0, [&](int) { ADD_FAILURE() << "no parts, no calls"; });
    Engine::Workers::SetCount(0);
}

}  // namespace
