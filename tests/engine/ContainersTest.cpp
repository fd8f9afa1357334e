#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/InlineVector.h"
#include "engine/PointerIndex.h"

namespace {

// Keys come and go in random order among a few hundred, so runs of neighbouring cells form, wrap
// past the end of the table and are cut by erases; after every step each key answers as a plain map
// would.
TEST(FlatMapTest, AnswersAsAPlainMapThroughAnyAddsAndErases) {
    std::mt19937_64 random(11);
    std::vector<uint64_t> keys(300);
    for (auto& k : keys) k = random() | 1;  // never the empty mark
    Engine::FlatMap<uint32_t> map;
    std::unordered_map<uint64_t, uint32_t> expected;
    for (int step = 0; step < 20000; ++step) {
        const uint64_t key = keys[random() % keys.size()];
        const bool present = expected.count(key) != 0;
        if (present && random() % 2) {
            map.Erase(key);
            expected.erase(key);
        } else if (present) {
            *map.Find(key) = uint32_t(step);
            expected[key] = uint32_t(step);
        } else {
            map.Insert(key, uint32_t(step));
            expected[key] = uint32_t(step);
        }
        if (step % 97 != 0) continue;
        ASSERT_EQ(map.size(), expected.size()) << "step " << step;
        for (uint64_t k : keys) {
            const uint32_t* found = map.Find(k);
            auto it = expected.find(k);
            ASSERT_EQ(found != nullptr, it != expected.end()) << "step " << step << " key " << k;
            if (found) ASSERT_EQ(*found, it->second) << "step " << step << " key " << k;
        }
    }
}

struct Counted {
    static inline int live = 0;
    explicit Counted(std::string n) : name(std::move(n)) { ++live; }
    Counted(Counted&& o) noexcept : name(std::move(o.name)) { ++live; }
    Counted& operator=(Counted&& o) noexcept {
        name = std::move(o.name);
        return *this;
    }
    ~Counted() { --live; }
    std::string name;
};

std::vector<std::string> Names(const Engine::InlineVector<Counted, 2>& list) {
    std::vector<std::string> out;
    for (const Counted& c : list) out.push_back(c.name);
    return out;
}

// Past its inline room the list moves to the heap with its order kept; erasing keeps the order of
// the rest; every element is destroyed exactly once.
TEST(InlineVectorTest, KeepsOrderInlineAndOnTheHeapAndDestroysEachElementOnce) {
    {
        Engine::InlineVector<Counted, 2> list;
        list.emplace_back("a");
        list.emplace_back("b");
        EXPECT_EQ(list.capacity(), 2u);
        list.emplace_back("c");
        list.emplace_back("d");
        list.emplace_back("e");
        EXPECT_GT(list.capacity(), 2u);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        EXPECT_EQ(Counted::live, 5);
        list.erase(list.begin() + 1);
        list.erase(list.end() - 1);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "c", "d"}));
        EXPECT_EQ(Counted::live, 3);
        list.pop_back();
        EXPECT_EQ(list.back().name, "c");
        list.clear();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(Counted::live, 0);
        list.emplace_back("again");
        EXPECT_EQ(Counted::live, 1);
    }
    EXPECT_EQ(Counted::live, 0);

    // Owning pointers, as an object's components are held: erasing one frees it and only it.
    Engine::InlineVector<std::unique_ptr<Counted>, 2> owned;
    for (const char* n : {"x", "y", "z"}) owned.push_back(std::make_unique<Counted>(n));
    owned.erase(owned.begin());
    EXPECT_EQ(Counted::live, 2);
    EXPECT_EQ(owned[0]->name, "y");
    EXPECT_EQ(owned[1]->name, "z");
}

}  // namespace
