/*
 * Exercises named pools of template instances inside a booted engine: spawning, returning, growth,
 * outside destruction, scene unloads and delayed returns. Small templates are registered by static
 * initialisers, and the fixture looks up the bullet and the coin after boot. Probe components
 * write their notices to one shared journal, so a test can compare the exact order in which a
 * hierarchy was told things. The journal is global, so a test clears it just before the step it
 * wants to watch.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

std::vector<std::string> journal;  // what pooled components were told, in order

// The builders set the tag after AddComponent returns, so an expected line such as "bullet awake"
// also shows that Awake waits for the first spawn instead of running while the instance is being
// built.
class Probe : public Component, public IPoolable {
public:
    std::string tag;
    void Awake() override { journal.push_back(tag + " awake"); }
    void OnEnable() override { journal.push_back(tag + " enable"); }
    void OnDisable() override { journal.push_back(tag + " disable"); }
    void OnSpawned() override { journal.push_back(tag + " spawned"); }
    void OnDespawned() override { journal.push_back(tag + " despawned"); }
};

// Two levels with a probe on each, so the journal shows both that children are reached and in what
// order relative to their parent.
ENGINE_TEMPLATE("PoolTestBullet", [](GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Probe>()->tag = "bullet";
    GameObject* trail = GameObject::Create("trail", &root);
    trail->AddComponent<Probe>()->tag = "trail";
});
ENGINE_TEMPLATE("PoolTestScope", [](GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Probe>()->tag = "scope";
});
// Rotation 30 and scale (2, 0.5) differ from an untouched transform, so BuiltRotation and
// BuiltScale cannot pass by returning plain defaults.
ENGINE_TEMPLATE("PoolTestCoin", [](GameObject& root, const Engine::TemplateData&) {
    root.transform().SetLocalRotation(30);
    root.transform().SetLocalScale({2, 0.5f});
});

// Runs during static initialisation, so both scenes are known before SetUp boots into the first.
// The bool exists to give the lambda something to initialise.
const bool scenesRegistered = [] {
    SceneManager::RegisterScene("PoolTestRun", [](Scene&) { GameObject::Create("map"); });
    SceneManager::RegisterScene("PoolTestHome", [](Scene&) {});
    return true;
}();

class PoolTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Engine::AppOptions options;
        options.scene = "PoolTestRun";
        Boot(options);
        // The journal outlives a single test, so lines left by an earlier one are dropped here.
        journal.clear();
        bullet = Template::Find("PoolTestBullet");
        coin = Template::Find("PoolTestCoin");
    }
    const Template* bullet = nullptr;
    const Template* coin = nullptr;
};

TEST_F(PoolTest, SpawnPlacesAWaitingInstanceAndTellsItsComponents) {
    Pool* pool = Pool::Create("Bullets", {{bullet, 3}});
    ASSERT_EQ(Pool::Find("Bullets"), pool);
    EXPECT_EQ(pool->EntrySize(*bullet), 3);
    EXPECT_EQ(pool->WaitingCount(*bullet), 3);
    EXPECT_TRUE(journal.empty());  // made in advance, nothing of them has run

    GameObject* parent = GameObject::Create("gun");
    parent->transform().SetPosition({10, 0});
    // The position is a world position: with the parent at (10, 0), (12, 3) must be read back
    // unchanged, not shifted to (22, 3).
    GameObject* b = pool->Spawn(*bullet, {12, 3}, 90, parent);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->parent(), parent);
    EXPECT_EQ(b->transform().position(), Vector2(12, 3));
    EXPECT_FLOAT_EQ(b->transform().rotation(), 90);
    // The bullet wakes and is enabled before its trail, and the spawn notices wait until both are
    // active, so OnSpawned can rely on components further down being awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"bullet awake", "bullet enable", "trail awake",
                                                 "trail enable", "bullet spawned", "trail spawned"}));
    EXPECT_TRUE(pool->IsSpawned(b));
    EXPECT_EQ(Pool::PoolOf(b), pool);
    EXPECT_EQ(Pool::PoolOf(parent), nullptr);
    EXPECT_EQ(pool->WaitingCount(*bullet), 2);

    // No entry for a template: nothing, and a warning naming both.
    Log::BeginCapture();
    EXPECT_EQ(pool->Spawn(*coin), nullptr);
    std::string said = Log::EndCapture();
    EXPECT_NE(said.find("'Bullets'"), std::string::npos) << said;
    EXPECT_NE(said.find("'PoolTestCoin'"), std::string::npos) << said;
}

TEST_F(PoolTest, DespawnTwiceReturnsTheObjectOnce) {
    Pool* pool = Pool::Create("Bullets", {{bullet, 1}});
    GameObject* b = pool->Spawn(*bullet);
    journal.clear();
    EXPECT_TRUE(pool->Despawn(b));
    // Both despawn notices come before the first disable, so OnDespawned runs while the hierarchy
    // is still active.
    EXPECT_EQ(journal, (std::vector<std::string>{"bullet despawned", "trail despawned", "bullet disable",
                                                 "trail disable"}));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->parent(), pool->root());
    journal.clear();
    EXPECT_FALSE(pool->Despawn(b));  // already in its pool: nothing happens
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pool->WaitingCount(*bullet), 1);
    EXPECT_FALSE(pool->IsSpawned(b));
    // Belonging to a pool and being spawned are separate states: a waiting instance still names
    // its pool.
    EXPECT_EQ(Pool::PoolOf(b), pool);

    // An object the pool did not make is refused, and so is one of another pool.
    Pool* other = Pool::Create("VFX", {{coin, 1}});
    GameObject* c = other->Spawn(*coin);
    EXPECT_FALSE(pool->Despawn(GameObject::Create("stranger")));
    EXPECT_FALSE(pool->Despawn(c));
    EXPECT_TRUE(other->IsSpawned(c));
}

TEST_F(PoolTest, EntriesGrowOnDemandAndAreReused) {
    Pool* pool = Pool::Create("Characters", {{bullet, 2}});
    // A set drops repeats, so five members prove five distinct instances from an entry that began
    // with two.
    std::set<GameObject*> first;
    for (int i = 0; i < 5; ++i) first.insert(pool->Spawn(*bullet));
    EXPECT_EQ(first.size(), 5u);
    EXPECT_EQ(pool->EntrySize(*bullet), 5);
    for (GameObject* o : first) pool->Despawn(o);
    std::set<GameObject*> second;
    for (int i = 0; i < 5; ++i) second.insert(pool->Spawn(*bullet));
    EXPECT_EQ(second, first);  // the same five again, none new
    EXPECT_EQ(pool->EntrySize(*bullet), 5);

    // Enlarging never shrinks: 5 then 20 gives 20, a later 10 leaves 20.
    pool->EnlargeEntry(*bullet, 20);
    EXPECT_EQ(pool->EntrySize(*bullet), 20);
    // The name is already taken, so this request for 10 meets the existing pool; the earlier
    // pointer must stay usable and still report 20.
    Pool::Create("Characters", {{bullet, 10}});
    EXPECT_EQ(pool->EntrySize(*bullet), 20);
    pool->AddEntry({coin, 4});
    EXPECT_EQ(pool->EntrySize(*coin), 4);
    EXPECT_FLOAT_EQ(pool->BuiltRotation(*coin), 30);  // as its builder turns and scales it
    EXPECT_EQ(pool->BuiltScale(*coin), (Vector2{2, 0.5f}));
    EXPECT_EQ(pool->BuiltScale(*bullet), Vector2::one());

    // A fixed entry gives none once everything is out.
    Pool* fixed = Pool::Create("Weapon", {{coin, 1, false}});
    EXPECT_NE(fixed->Spawn(*coin), nullptr);
    // The single coin is out and the entry was declared with false, so the answer is null where a
    // growing entry would have made a second coin.
    EXPECT_EQ(fixed->Spawn(*coin), nullptr);
}

TEST_F(PoolTest, InstancesDestroyedElsewhereAreForgotten) {
    Pool* pool = Pool::Create("DropItem", {{coin, 1}});
    GameObject* parent = GameObject::Create("enemy");
    Ref<GameObject> c = pool->Spawn(*coin, {}, 0, parent);
    GameObject::Destroy(parent);  // takes the coin with it
    Frames(1);
    EXPECT_FALSE(c);
    GameObject* again = pool->Spawn(*coin);
    ASSERT_NE(again, nullptr);
    // The lost coin no longer counts, so its replacement leaves the entry at 1 instead of 2.
    EXPECT_EQ(pool->EntrySize(*coin), 1);
    EXPECT_TRUE(pool->Despawn(again));
}

TEST_F(PoolTest, WaitingInstancesDestroyedElsewhereAreCountedOut) {
    Pool* pool = Pool::Create("Bullets", {{bullet, 2, false}});
    GameObject::Destroy(pool->root()->GetChild(0));  // the one handed out last
    Frames(1);
    // Destroying a waiting instance lowers both numbers from 2 to 1; a stale waiting count would
    // promise an object that is gone.
    EXPECT_EQ(pool->EntrySize(*bullet), 1);
    EXPECT_EQ(pool->WaitingCount(*bullet), 1);
    GameObject* a = pool->Spawn(*bullet);
    GameObject* b = pool->Spawn(*bullet);  // made anew: the fixed entry holds one instance
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The limit stays at the 2 asked for at creation: the survivor and one replacement fill it, so
    // a third spawn gets null.
    EXPECT_EQ(pool->Spawn(*bullet), nullptr);
    EXPECT_EQ(pool->EntrySize(*bullet), 2);
    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_TRUE(pool->Despawn(b));
    EXPECT_EQ(pool->WaitingCount(*bullet), 2);
}

TEST_F(PoolTest, NoticesReachComponentsAddedSinceAndPooledChildrenButNotDestroyedOnes) {
    Pool* pool = Pool::Create("Bullets", {{bullet, 1}});
    Pool* sights = Pool::Create("Sights", {{Template::Find("PoolTestScope"), 1}});
    GameObject* b = pool->Spawn(*bullet);
    // Neither object carries a probe at the first despawn. The probes come later, so a list of
    // receivers remembered from that first pass would miss them.
    GameObject* mount = GameObject::Create("mount", b);
    GameObject* socket = GameObject::Create("socket", mount);
    ASSERT_TRUE(pool->Despawn(b));  // its components have had notices once; nothing is below mount
    ASSERT_EQ(pool->Spawn(*bullet), b);
    // Adding to an active object wakes the probe before its tag is set, which puts untagged lines
    // in the journal; the clear further down removes them.
    b->AddComponent<Probe>()->tag = "extra";
    // No frame runs between this and the despawn under test, so the notice pass itself has to
    // leave out the destroyed component.
    GameObject::Destroy(b->GetChild(0)->GetComponent<Probe>());  // the trail's
    socket->AddComponent<Probe>()->tag = "socket";
    GameObject* loose = GameObject::Create("loose");
    loose->AddComponent<Probe>()->tag = "loose";
    loose->SetParent(mount, false);
    ASSERT_NE(sights->Spawn(*Template::Find("PoolTestScope"), {}, 0, b), nullptr);

    journal.clear();
    EXPECT_TRUE(pool->Despawn(b));
    std::vector<std::string> despawned;
    for (const std::string& line : journal)
        if (line.ends_with(" despawned")) despawned.push_back(line);
    // Depth first: the bullet's own components in the order they were added, then the two objects
    // under mount, then the scope that came from the other pool. The trail's probe is absent
    // because it was destroyed.
    EXPECT_EQ(despawned, (std::vector<std::string>{"bullet despawned", "extra despawned", "socket despawned",
                                                   "loose despawned", "scope despawned"}));
}

TEST_F(PoolTest, UnloadingItsSceneDestroysThePoolAndItsInstances) {
    Ref<Pool> pool = Pool::Create("VFX", {{bullet, 2}});
    Pool* kept = Pool::Create("Common", {{coin, 1}}, true);
    // One instance out in the persistent scene, where the unload would not reach it by itself.
    GameObject* canvas = GameObject::Create("canvas");
    SceneManager::DontDestroyOnLoad(canvas);
    // One of the two instances goes out under the canvas and the other stays below the pool's
    // root, so the unload has to deal with both places.
    Ref<GameObject> out = pool->Spawn(*bullet, {}, 0, canvas);
    Ref<GameObject> waiting = pool->root()->GetChild(0);

    SceneManager::LoadSceneAsync("PoolTestHome");
    Frames(4);
    ASSERT_NE(SceneManager::GetSceneByName("PoolTestHome"), nullptr);
    EXPECT_FALSE(pool);
    EXPECT_EQ(Pool::Find("VFX"), nullptr);
    EXPECT_FALSE(waiting);
    // The instance under the persistent canvas is checked one frame after the waiting one, which
    // gives its separate destruction time to take effect.
    Frames(1);
    EXPECT_FALSE(out);
    EXPECT_EQ(Pool::Find("Common"), kept);  // the persistent pool stays
    EXPECT_NE(kept->Spawn(*coin), nullptr);

    // The next use builds everything anew in the scene now active.
    Pool* fresh = Pool::Create("VFX", {{bullet, 1}});
    EXPECT_EQ(fresh->root()->scene()->name(), "PoolTestHome");
    EXPECT_NE(fresh->Spawn(*bullet), nullptr);
}

TEST_F(PoolTest, DelayedDespawnOnScaledOrUnscaledTime) {
    Pool* pool = Pool::Create("Effect", {{coin, 3}});
    GameObject* scaled = pool->Spawn(*coin);
    GameObject* unscaled = pool->Spawn(*coin);
    pool->Despawn(scaled, 0.5f);
    pool->Despawn(unscaled, 0.5f, TimeMode::Unscaled);
    // Stopping time once both delays are running separates them: during the next second the
    // unscaled half second runs out while the scaled one stands still.
    Time::SetTimeScale(0);
    Seconds(1);
    EXPECT_TRUE(pool->IsSpawned(scaled));
    EXPECT_FALSE(pool->IsSpawned(unscaled));
    Time::SetTimeScale(1);
    Seconds(0.6f);
    EXPECT_FALSE(pool->IsSpawned(scaled));

    // A timer belongs to one spawn: despawned and spawned again, the object keeps its new life.
    GameObject* o = pool->Spawn(*coin);
    pool->Despawn(o, 0.5f);
    pool->Despawn(o);
    // All three coins are waiting at this point, so getting o back needs the pool to hand out the
    // most recently returned one first. With another coin the old timer would not be put to the
    // test.
    ASSERT_EQ(pool->Spawn(*coin), o);
    Seconds(1);
    EXPECT_TRUE(pool->IsSpawned(o));
}

}  // namespace
