#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "engine/DueQueue.h"

using Engine::DueQueue;

namespace {

// Everything due at or before now, in the order taken.
std::vector<int> TakeDue(DueQueue<int>& queue, double now) {
    std::vector<int> out;
    int value = 0;
    while (queue.PopDue(now, value)) out.push_back(value);
    return out;
}

TEST(DueQueueTest, TakesEarliestFirstAndEqualTimesInTheOrderAdded) {
    struct Case {
        const char* what;
        std::vector<double> dues;  // value i is added with dues[i]
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"in due order", {1, 2, 2, 3}, {0, 1, 2, 3}},
        {"one due before the last added", {1, 3, 2, 4}, {0, 2, 1, 3}},
        {"equal to an earlier one, added after it", {2, 3, 2, 1}, {3, 0, 2, 1}},
        {"all equal", {5, 5, 5}, {0, 1, 2}},
        {"reversed", {4, 3, 2, 1}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        DueQueue<int> queue;
        for (size_t i = 0; i < c.dues.size(); ++i) queue.Push(c.dues[i], int(i));
        EXPECT_EQ(TakeDue(queue, 100), c.expected) << c.what;
        EXPECT_TRUE(queue.empty()) << c.what;
    }
}

TEST(DueQueueTest, TakesOnlyWhatIsDueAndKeepsTheOrderAcrossTakesAndAdds) {
    // Long runs with entries out of order among them, taken a little at a time while more are
    // added: the order must be that of a stable sort by due time.
    std::mt19937 random(11);
    DueQueue<int> queue;
    std::vector<std::pair<double, int>> reference;  // (due, value) in the order added
    std::vector<int> taken;
    double now = 0;
    int next = 0;
    for (int frame = 0; frame < 400; ++frame) {
        now += 0.1;
        int adds = int(random() % 12);
        for (int k = 0; k < adds; ++k) {
            // Mostly the same delay (due in order), sometimes a shorter or an equal earlier one.
            double delay = random() % 5 == 0 ? double(random() % 20) * 0.1 : 1.0;
            queue.Push(now + delay, next);
            reference.emplace_back(now + delay, next);
            ++next;
        }
        for (int v : TakeDue(queue, now)) taken.push_back(v);
    }
    for (int v : TakeDue(queue, 1e9)) taken.push_back(v);

    std::stable_sort(reference.begin(), reference.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // What was taken in one frame was due by then; across frames the sort holds as well, since
    // nothing is added with a due time before the frame it is added in.
    std::vector<int> expected;
    for (const auto& r : reference) expected.push_back(r.second);
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(queue.empty());

    // Nothing due: nothing taken, nothing lost.
    queue.Push(now + 5, 1);
    EXPECT_TRUE(TakeDue(queue, now).empty());
    EXPECT_EQ(queue.size(), 1u);
    queue.Clear();
    EXPECT_TRUE(queue.empty());
}

}  // namespace
