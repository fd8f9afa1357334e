/*
 * Checks the radar that picks targets from a shared collection of game objects: the range and tie
 * rules, the limit, the replacement of a lost target, forced targets and enemy mode. Actors share
 * one layer and are normally listed in the collection, and the radar sits at the origin and
 * searches them on a timed tick. A Recorder on a child object keeps the add and remove notices in
 * order. Tests step time and compare the log and the found targets, or call the radar directly
 * where no tick should be waited for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/radar/IReceiveTarget.h"
#include "engine/GameObject.h"
#include "engine/SharedVariable.h"
#include "engine/Transform.h"
#include "support/EngineFixture.h"

using namespace Engine;
using ZentrikEngine::RPG::AIFindTargetInRange;

namespace {

// A layer index and not a mask. The radar's mask is the single bit 1 << 9 = 512.
constexpr int kEnemyLayer = 9;

// Records every notice it gets, in order: "+name" for an add, "-name" for a removal.
class Recorder : public Component, public ZentrikEngine::RPG::IReceiveTarget {
public:
    void AddTarget(GameObject* t) override { log.push_back("+" + t->name()); }
    void RemoveTarget(GameObject* t) override { log.push_back("-" + t->name()); }
    int OrderComponent() const override { return 0; }
    std::vector<std::string> log;
};

// Hands the radar a hero chosen by the test, so enemy mode needs no running game to find one.
class HeroRadar : public AIFindTargetInRange {
public:
    GameObject* hero = nullptr;

protected:
    GameObject* HeroObject() const override { return hero; }
};

class RadarTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // With listed false the object stays out of the collection, so the radar can reach it only by
    // force or as the hero.
    GameObject* Actor(const std::string& name, Vector2 at, bool listed = true) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(kEnemyLayer);
        go->transform().SetPosition(at);
        if (listed) actors.Add(go);
        return go;
    }
    // A radar at the origin watching the actors, with a recorder below it.
    template <class R = AIFindTargetInRange>
    R* MakeRadar(int limit = 1, bool enemyMode = false) {
        GameObject* go = GameObject::Create("radar");
        // The object stays inactive while it is set up. When it is switched on, the radar already
        // has its fields and the recorder is in place below it.
        go->SetActive(false);
        auto* radar = go->AddComponent<R>();
        radar->entities = &actors;
        radar->maskTarget = 1 << kEnemyLayer;
        radar->limitTargetFind = limit;
        radar->enemyAI = enemyMode;
        recorder = GameObject::Create("aim", go)->AddComponent<Recorder>();
        go->SetActive(true);
        return radar;
    }
    std::vector<std::string> Targets(const AIFindTargetInRange& radar) const {
        std::vector<std::string> out;
        // A found target whose object has been destroyed shows as "?", since there is no name to
        // read through an empty reference.
        for (const auto& t : radar.TargetFoundCollection()) out.push_back(t.Get() ? t->name() : "?");
        return out;
    }

    GameObjectCollection actors;
    Recorder* recorder = nullptr;
};

TEST_F(RadarTest, TakesACandidateAtExactlyTheRadiusOnlyFromTheFirstTickAndKeepsIt) {
    // The default radius is 5 and the bound itself is inside: 5.0 is taken, 5.01 is not.
    Actor("edge", {5.0f, 0});
    Actor("beyond", {0, 5.01f});
    auto* radar = MakeRadar();
    Frames(3);  // under one frequency: no search yet
    EXPECT_TRUE(radar->TargetFoundCollection().empty());
    Seconds(0.1f);
    EXPECT_EQ(Targets(*radar), std::vector<std::string>{"edge"});
    EXPECT_EQ(recorder->log, std::vector<std::string>{"+edge"});
    Seconds(1);  // ten more ticks: never dropped for range
    EXPECT_EQ(recorder->log, std::vector<std::string>{"+edge"});
}

TEST_F(RadarTest, NeverTakesACandidateJustBeyondTheRadius) {
    Actor("beyond", {5.01f, 0});
    auto* radar = MakeRadar();
    Seconds(1);
    EXPECT_TRUE(radar->TargetFoundCollection().empty());
    // A direct request keeps to the same radius as the timed search.
    EXPECT_EQ(radar->RequestFindClosetTarget(), nullptr);
}

TEST_F(RadarTest, ARemovedTargetIsReplacedByTheNearestInTheSameCall) {
    GameObject* near = Actor("near", {1, 0});
    Actor("far", {3, 0});
    Actor("farther", {4, 0});
    auto* radar = MakeRadar();
    Seconds(0.2f);
    ASSERT_EQ(Targets(*radar), std::vector<std::string>{"near"});
    // No frame passes after this. The collection tells the radar of the removal, and the radar
    // refills its free place at once, with far at 3 before farther at 4.
    actors.Remove(near);
    EXPECT_EQ(Targets(*radar), std::vector<std::string>{"far"});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"+near", "-near", "+far"}));
}

TEST_F(RadarTest, OfTwoEqualCandidatesTheLaterInTheListWins) {
    Actor("first", {0, 2});
    Actor("second", {2, 0});
    auto* radar = MakeRadar();
    // Both stand 2 from the origin, so a candidate at an equal distance has to replace the best
    // one found so far.
    EXPECT_EQ(radar->RequestFindClosetTarget()->name(), "second");
}

TEST_F(RadarTest, RefreshSwitchesToANearerCandidateAndCollectionAddsAreWatched) {
    Actor("far", {4, 0});
    auto* radar = MakeRadar();
    Seconds(0.2f);
    ASSERT_EQ(Targets(*radar), std::vector<std::string>{"far"});
    // Nearer, but it does not push far out by itself, because the limit of 1 is already filled.
    // The refresh drops the held target and searches again.
    Actor("near", {1, 0});
    radar->RefreshTarget();
    EXPECT_EQ(Targets(*radar), std::vector<std::string>{"near"});
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"+far", "-far", "+near"}));
}

TEST_F(RadarTest, ALimitOfZeroTargetsNothingAndRefreshOnlyClears) {
    Actor("a", {1, 0});
    GameObject* forced = Actor("b", {2, 0});
    auto* radar = MakeRadar(0);
    Seconds(0.5f);
    EXPECT_TRUE(radar->TargetFoundCollection().empty());
    // Gives the refresh something that it might have to clear. With a limit of 0 no search may
    // fill the place afterwards.
    radar->ForceTarget(forced);
    radar->RefreshTarget();
    EXPECT_TRUE(radar->TargetFoundCollection().empty());
}

TEST_F(RadarTest, ALimitOfTwoFillsFromTheNearest) {
    // Listed out of order of distance, so the result a, b cannot come from the list's order. The
    // limit leaves c out.
    Actor("c", {3, 0});
    Actor("a", {1, 0});
    Actor("b", {2, 0});
    auto* radar = MakeRadar(2);
    Seconds(0.2f);
    EXPECT_EQ(Targets(*radar), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RadarTest, AForcedTargetBeyondTheRadiusIsDroppedAtTheNextTick) {
    Actor("near", {1, 0});
    GameObject* far = Actor("far", {9, 0}, false);
    auto* radar = MakeRadar();
    // Forcing takes effect at once and asks neither for range nor for membership in the
    // collection: this one is 9 away and not listed.
    radar->ForceTarget(far);
    EXPECT_EQ(Targets(*radar), std::vector<std::string>{"far"});
    // The first tick finds the forced target outside the radius of 5, drops it and takes near.
    Seconds(0.1f);
    EXPECT_EQ(Targets(*radar), std::vector<std::string>{"near"});
}

TEST_F(RadarTest, CandidatesFollowArrivalsAndLeavesInTheirOrder) {
    auto* radar = MakeRadar();
    std::vector<GameObject*> far;
    // At 100 they are far outside the radius, so they are candidates but cannot become targets.
    for (int i = 0; i < 10; ++i) far.push_back(Actor("a" + std::to_string(i), {100, 0}));
    GameObject* near = Actor("near", {1, 0});
    for (int i : {1, 3, 4, 5, 6, 8}) actors.Remove(far[size_t(i)]);  // most of them: the holes close
    actors.Remove(near);
    actors.Add(far[3]);          // back, and last now
    radar->OnAddEntity(far[0]);  // told twice: still one candidate
    std::vector<std::string> names;
    // The collection may hold empty slots where candidates have left, so these are skipped.
    for (const auto& c : radar->TargetCollection())
        if (c) names.push_back(c->name());
    // The removals leave a0, a2, a7 and a9 in their old order, and a3 comes back at the end.
    EXPECT_EQ(names, (std::vector<std::string>{"a0", "a2", "a7", "a9", "a3"}));
    Seconds(0.2f);
    EXPECT_TRUE(radar->TargetFoundCollection().empty()) << "the near one left before the search";
}

TEST_F(RadarTest, EnemyModeTargetsTheHeroAtAnyDistanceAndIgnoresTheCollection) {
    Actor("enemy", {1, 0});
    GameObject* hero = Actor("hero", {50, 0}, false);
    // Built by hand and not with MakeRadar, because hero must be set before the object is switched
    // on.
    GameObject* go = GameObject::Create("enemyRadar");
    go->SetActive(false);
    auto* radar = go->AddComponent<HeroRadar>();
    radar->entities = &actors;
    radar->maskTarget = 1 << kEnemyLayer;
    radar->enemyAI = true;
    radar->hero = hero;
    go->SetActive(true);
    Seconds(1);
    EXPECT_EQ(Targets(*radar), std::vector<std::string>{"hero"});
    // Enemy mode lets go of the collection, so the newcomer added next has no way into the
    // candidates.
    EXPECT_EQ(radar->entities, nullptr);
    actors.Add(GameObject::Create("newcomer"));
    EXPECT_TRUE(radar->TargetCollection().empty());
}

}  // namespace
