#include "engine/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Workers {

namespace {

// More threads than this gain nothing for a frame's bands, and would only crowd the machine.
constexpr int MaxThreads = 8;

int DefaultCount() {
    return std::clamp(int(std::thread::hardware_concurrency()), 1, MaxThreads);
}

class Team {
public:
    static Team& Get() {
        static Team team;
        return team;
    }

    ~Team() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    int count() const { return count_; }
    void SetCount(int n) { count_ = n > 0 ? std::min(n, MaxThreads) : DefaultCount(); }

    void Run(int parts, void (*call)(void*, int), void* job) {
        int helpers = std::min(count_, parts) - 1;
        if (helpers <= 0) {
            for (int p = 0; p < parts; ++p) call(job, p);
            return;
        }
        while (int(threads_.size()) < helpers) {
            int index = int(threads_.size());
            threads_.emplace_back([this, index] { Loop(index); });
        }
        {
            std::lock_guard lock(mutex_);
            call_ = call;
            job_ = job;
            parts_ = parts;
            helpers_ = helpers;
            next_.store(0, std::memory_order_relaxed);
            busy_ = int(threads_.size());
            ++generation_;
        }
        wake_.notify_all();
        Take();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
    }

private:
    Team() = default;

    void Take() {
        for (int p; (p = next_.fetch_add(1, std::memory_order_relaxed)) < parts_;) call_(job_, p);
    }

    // Every thread wakes for every job and reports back, those beyond the job's share without
    // taking a part, so that none can still be in one job when the next is set up.
    void Loop(int index) {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            bool share = index < helpers_;
            lock.unlock();
            if (share) Take();
            lock.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    int count_ = DefaultCount();
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stopping_ = false;
    uint64_t generation_ = 0;
    int busy_ = 0;
    // The job in hand: set under the mutex before the threads wake, read only while it runs.
    void (*call_)(void*, int) = nullptr;
    void* job_ = nullptr;
    int parts_ = 0;
    int helpers_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace

int Count() {
    return Team::Get().count();
}

void SetCount(int n) {
    Team::Get().SetCount(n);
}

void Detail::Run(int parts, void (*call)(void*, int), void* job) {
    if (parts <= 0) return;
    Team::Get().Run(parts, call, job);
}

}  // namespace Engine::Workers
