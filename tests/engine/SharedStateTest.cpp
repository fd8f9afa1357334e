/*
 * Checks the engine's shared state, where one part of a program changes something and others are
 * told. The bus tests subscribe recorders that append to one common list, so a single comparison
 * covers who was called, with what and in which order, including events raised inside a delivery.
 * The variable and event tests do the same with captured counters. The asset tests boot the
 * engine, load shared objects from JSON written to a temporary folder, and follow a collection
 * while its objects are removed or destroyed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/SharedVariable.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

struct Damage {
    int amount = 0;
};
struct Death {
    int who = 0;
};

// Shared by the bus tests and by whatever runs inside a callback. The fixture empties it before
// each test, so the expected lists start from nothing.
std::vector<std::string> calls;

// The bus gets the recorder's address, and the same address takes it off again. Each test
// unsubscribes its recorders before they go out of scope, since the bus is reached through static
// calls and keeps its subscriptions between tests.
struct Recorder : EventListener<Damage> {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void OnBusEvent(const Damage& d) override {
        // Recorded before the hook runs, so that whatever the hook triggers is listed after the
        // call that caused it.
        calls.push_back(name + ":" + std::to_string(d.amount));
        if (onDamage) onDamage(d);
    }
    std::string name;
    std::function<void(const Damage&)> onDamage;
};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

// A death inside a damage call: the dying listener leaves during the delivery and raises another
// event whose listener subscribes a newcomer to the event still being delivered.
TEST_F(EventBusTest, ReentrantDeliveryWithListenersLeavingAndJoining) {
    Recorder first("first"), second("second"), third("third"), newcomer("newcomer");
    // A lambda has no listener address to remove it by, so the returned id is kept for the end of
    // the test.
    EventBus::ListenerId deathId = EventBus::AddListener<Death>([&](const Death& d) {
        calls.push_back("death:" + std::to_string(d.who));
        EventBus::AddListener<Damage>(&newcomer);
    });
    first.onDamage = [&](const Damage&) {
        EventBus::RemoveListener<Damage>(&first);
        EventBus::RemoveListener<Damage>(&third);  // not reached yet: must not be called
        // The nested event is delivered in full before Trigger returns, which puts "death:1"
        // between "first:10" and "second:10". The newcomer it subscribes misses the 10 and first
        // hears the 5.
        EventBus::Trigger(Death{1});
    };
    EventBus::AddListener<Damage>(&first);
    EventBus::AddListener<Damage>(&second);
    EventBus::AddListener<Damage>(&third);

    EventBus::Trigger(Damage{10});
    EXPECT_EQ(calls, (std::vector<std::string>{"first:10", "death:1", "second:10"}));
    EXPECT_EQ(EventBus::ListenerCount<Damage>(), 2u);  // second, newcomer

    calls.clear();
    EventBus::Trigger(Damage{5});
    EXPECT_EQ(calls, (std::vector<std::string>{"second:5", "newcomer:5"}));

    EventBus::RemoveListener<Damage>(&second);
    EventBus::RemoveListener<Damage>(&newcomer);
    EventBus::RemoveListener<Death>(deathId);
    EXPECT_EQ(EventBus::ListenerCount<Damage>(), 0u);
    EXPECT_EQ(EventBus::ListenerCount<Death>(), 0u);
}

// The same event raised again from inside its own delivery reaches every listener at each depth,
// and a listener removed in the inner delivery is not called by the outer one afterwards.
TEST_F(EventBusTest, SameEventRaisedInsideItsOwnDelivery) {
    Recorder outer("outer"), inner("inner");
    outer.onDamage = [&](const Damage& d) {
        // The check on the amount ends the recursion: 1 raises 2, and 2 raises nothing.
        if (d.amount == 1) EventBus::Trigger(Damage{2});
    };
    inner.onDamage = [&](const Damage& d) {
        if (d.amount == 2) EventBus::RemoveListener<Damage>(&inner);
    };
    EventBus::AddListener<Damage>(&outer);
    EventBus::AddListener<Damage>(&inner);
    EventBus::Trigger(Damage{1});
    // outer gets 1 and raises 2; that inner delivery calls outer, then inner, which unsubscribes.
    // Back in the delivery of 1, inner would be next but is skipped, so there is no "inner:1".
    EXPECT_EQ(calls, (std::vector<std::string>{"outer:1", "outer:2", "inner:2"}));
    EXPECT_EQ(EventBus::ListenerCount<Damage>(), 1u);
    EventBus::RemoveListener<Damage>(&outer);
}

TEST_F(EventBusTest, AddingAListenerTwiceKeepsOneSubscription) {
    Recorder r("r");
    EventBus::AddListener<Damage>(&r);
    EventBus::AddListener<Damage>(&r);
    EXPECT_EQ(EventBus::ListenerCount<Damage>(), 1u);
    EventBus::Trigger(Damage{3});
    EXPECT_EQ(calls, (std::vector<std::string>{"r:3"}));
    // One removal is enough after two adds. The 4 then reaches nobody and the list stays at one
    // entry.
    EventBus::RemoveListener<Damage>(&r);
    EventBus::Trigger(Damage{4});
    EXPECT_EQ(calls.size(), 1u);
}

TEST(SharedVariableTest, ValueClampsStoresAndNotifiesValueRawOnlyStores) {
    IntVariable v;
    {
        // Bounds as authored: clamp to 0..100.
        nlohmann::json j = {{"value", 10}, {"clampToRange", true}, {"minValue", 0}, {"maxValue", 100}};
        // The clamping expected below depends on these bounds, so the test stops here if the
        // record can't be read.
        ASSERT_TRUE(ReadRecord(j, v, "test"));
    }
    std::vector<int> typed;
    int plain = 0;
    // Listeners come in two forms, one handed the value and one without arguments; a change
    // notifies both.
    auto typedId = v.AddListener([&](const int& value) { typed.push_back(value); });
    v.AddListener([&] { ++plain; });

    // 150 is cut to 100 before the notice, so the typed listener receives 100, not the value
    // passed in.
    v.SetValue(150);
    EXPECT_EQ(v.Value(), 100);
    v.SetValueRaw(-5);
    EXPECT_EQ(v.Value(), 0);  // stored clamped, without a notice
    v.SetValueRaw(42);
    EXPECT_EQ(v.Value(), 42);
    v.Raise();  // a notice without a change
    // 100 comes from SetValue and 42 from Raise, which sends the value held at that moment. The
    // two raw stores add nothing.
    EXPECT_EQ(typed, (std::vector<int>{100, 42}));
    EXPECT_EQ(plain, 2);

    v.RemoveListener(typedId);
    v.SetValue(7);
    EXPECT_EQ(typed.size(), 2u);
    EXPECT_EQ(plain, 3);
}

// A listener that sets the variable again inside the notice: every listener runs for each
// assignment and all of them see the latest value.
TEST(SharedVariableTest, ListenerSettingTheValueInsideTheNotice) {
    IntVariable state;
    std::vector<int> seen;
    state.AddListener([&](const int& v) {
        if (v == 1) state.SetValue(2);
    });
    state.AddListener([&](const int& v) { seen.push_back(v); });
    state.SetValue(1);
    EXPECT_EQ(state.Value(), 2);
    // Setting 1 calls the first listener, which sets 2. The nested notice records 2, then the
    // outer one goes on and records the current value, 2 again, instead of the 1 it started with.
    EXPECT_EQ(seen, (std::vector<int>{2, 2}));
}

TEST(SharedEventTest, ListenerRemovingItselfDuringRaise) {
    SharedEvent e;
    int a = 0, b = 0;
    // Declared ahead of the lambda, which captures it by reference and reads the id only when
    // called, after AddListener has returned it.
    SharedEvent::ListenerId idA = 0;
    idA = e.AddListener([&] {
        ++a;
        e.RemoveListener(idA);
    });
    e.AddListener([&] { ++b; });
    e.Raise();
    e.Raise();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

class SharedAssetTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
    void TearDown() override {
        // The asset root is global, so it is put back to the build's own folder for whatever runs
        // next.
        Assets::SetRoot(QV_ASSET_DIR);
        EngineFixture::TearDown();
    }
};

TEST_F(SharedAssetTest, SharedStateAssetsLoadByName) {
    Testing::TempDir dir;
    // The files sit in a subfolder, yet are loaded below by bare name, without folder or
    // extension.
    std::filesystem::create_directories(dir.path() / "register");
    std::ofstream(dir.path() / "register" / "currentCoin.json")
        << R"({"type": "IntVariable", "value": 150, "clampToRange": true, "minValue": 0, "maxValue": 1000})";
    std::ofstream(dir.path() / "register" / "newGame.json") << R"({"type": "SharedEvent"})";
    std::ofstream(dir.path() / "register" / "worldEntities.json") << R"({"type": "GameObjectCollection"})";
    Assets::SetRoot(dir.path());

    auto* coins = Assets::Load<IntVariable>("currentCoin");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Value(), 150);
    coins->SetValue(5000);
    EXPECT_EQ(coins->Value(), 1000);
    // The same pointer comes back, so a value set through one user is what the others read.
    EXPECT_EQ(Assets::Load<IntVariable>("currentCoin"), coins);  // one asset for every user
    EXPECT_NE(Assets::Load<SharedEvent>("newGame"), nullptr);
    EXPECT_NE(Assets::Load<GameObjectCollection>("worldEntities"), nullptr);
    EXPECT_TRUE(DataIssues::All().empty());
}

// Scene objects are held by handle: one destroyed without being removed leaves the collection.
TEST_F(SharedAssetTest, CollectionNoticesAndDestroyedObjectsDropOut) {
    GameObjectCollection actors;
    std::vector<std::string> notices;
    actors.onItemAdded.AddListener([&](GameObject* o) { notices.push_back("+" + o->name()); });
    actors.onItemRemoved.AddListener([&](GameObject* o) { notices.push_back("-" + o->name()); });
    int changes = 0;
    actors.onChangeCollection.AddListener([&] { ++changes; });

    GameObject* hero = GameObject::Create("hero");
    GameObject* slime = GameObject::Create("slime");
    GameObject* bat = GameObject::Create("bat");
    actors.Add(hero);
    actors.Add(slime);
    actors.Add(hero);  // already in: ignored
    actors.Add(bat);
    actors.Remove(slime);
    EXPECT_EQ(notices, (std::vector<std::string>{"+hero", "+slime", "+bat", "-slime"}));
    // Three accepted adds and one removal; the repeated hero raises neither notice.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(actors.Count(), 2u) << "the removed entry's hole is not counted";
    // Removing slime leaves a hole between hero and bat, but indexes count only what is left, so
    // bat is at 1.
    EXPECT_EQ(actors[1], bat);
    EXPECT_EQ(actors.Count(), 2u);

    GameObject::Destroy(bat);
    // The count is checked after one frame has run on the destroyed object.
    Frames(1);
    EXPECT_EQ(actors.Count(), 1u);
    std::vector<GameObject*> live;
    for (auto& entry : actors) live.push_back(entry.Get());
    EXPECT_EQ(live, (std::vector<GameObject*>{hero}));

    actors.Clear();
    EXPECT_EQ(actors.Count(), 0u);
    actors.onChangeCollection.RemoveAllListeners();
    actors.Add(hero);
    // bat's drop-out and Clear together raise one notice after the first four. The last Add comes
    // when the listeners are gone and isn't counted.
    EXPECT_EQ(changes, 5);
}

}  // namespace
