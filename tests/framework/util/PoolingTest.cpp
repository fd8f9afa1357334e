/*
 * Checks how pools are created, grown and spawned from, and how two self-ending components,
 * AnimationText and LifeTimeObject, return to their pool or destroy themselves without one. Small
 * templates registered under names unique to these tests supply the objects. Pools are looked up
 * by name and hold a separate entry for each template. Timing is checked by stepping the engine
 * clock, partly with the time scale at 0.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TextRenderer.h"
#include "framework/util/AnimationText.h"
#include "framework/util/GameObjectExtensions.h"
#include "framework/util/LifeTimeObject.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Builds nothing, for tests that only look at pool counts and placement.
ENGINE_TEMPLATE("PoolingTestPlain", [](GameObject&, const nlohmann::json&) {});
// The physics mode each instance was built under.
std::vector<SimulationMode2D> builtUnder;
// Notes the physics mode on every build, so the list gives both the number of instances made and
// the mode each one saw. The list outlives a test, so clear it before use.
ENGINE_TEMPLATE("PoolingTestBody", [](GameObject& go, const nlohmann::json&) {
    builtUnder.push_back(Physics2D::simulationMode());
    go.AddComponent<Rigidbody2D>();
});
ENGINE_TEMPLATE("PoolingTestTurned",
                [](GameObject& go, const nlohmann::json&) { go.transform().SetLocalRotation(30); });
ENGINE_TEMPLATE("PoolingTestFloatingText", [](GameObject& go, const nlohmann::json&) {
    go.AddComponent<AnimationText>();
    GameObject::Create("Text", &go)->AddComponent<TextRenderer>();
});
ENGINE_TEMPLATE("PoolingTestEffect",
                [](GameObject& go, const nlohmann::json&) { go.AddComponent<LifeTimeObject>(); });

class PoolingTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
    // One test sets the time scale to 0. Resetting it here also covers a test that a failing
    // ASSERT has ended early.
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // Dereferences the result of Find, so the name must be one of those registered above.
    const Template& T(const char* name) { return *Template::Find(name); }
};

TEST_F(PoolingTest, CreatOrExpandPoolOnlyGrowsAnEntry) {
    const Template& plain = T("PoolingTestPlain");
    GameObjectExtensions::CreatOrExpandPool(plain, "Common", 5);
    Pool* pool = Pool::Find("Common");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->EntrySize(plain), 5);
    GameObjectExtensions::CreatOrExpandPool(plain, "Common", 20);
    EXPECT_EQ(pool->EntrySize(plain), 20);
    // Asking for less than the entry already has changes nothing: it stays at 20.
    GameObjectExtensions::CreatOrExpandPool(plain, "Common", 10);
    EXPECT_EQ(pool->EntrySize(plain), 20);
    // A second template in the same pool gets its own entry.
    GameObjectExtensions::CreatOrExpandPool(T("PoolingTestEffect"), "Common", 3);
    EXPECT_EQ(Pool::Find("Common"), pool);
    EXPECT_EQ(pool->EntrySize(T("PoolingTestEffect")), 3);
}

TEST_F(PoolingTest, PoolsAreMadeWhileThePhysicsIsScriptDrivenAndLeaveItOnTheFixedStep) {
    const Template& body = T("PoolingTestBody");
    builtUnder.clear();
    Physics2D::SetSimulationMode(SimulationMode2D::Script);  // set elsewhere; the pool call ends it
    GameObjectExtensions::CreatOrExpandPool(body, "Bodies", 3);
    // Three instances were built and all of them saw the script-driven mode.
    EXPECT_EQ(builtUnder, std::vector<SimulationMode2D>(3, SimulationMode2D::Script));
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::FixedUpdate);

    // Enlarging an existing entry does not touch the mode.
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    GameObjectExtensions::CreatOrExpandPool(body, "Bodies", 5);
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::Script);
    // Starting the next part from the fixed step shows that the call itself switches to
    // script-driven mode while it builds; otherwise the two entries recorded below would say
    // FixedUpdate.
    Physics2D::SetSimulationMode(SimulationMode2D::FixedUpdate);

    builtUnder.clear();
    // The entry is filled to its size of 2 before one object is handed out, so the builder runs
    // twice for a single spawn.
    ASSERT_NE(GameObjectExtensions::SpawnFromPool(body, "OtherBodies", 2), nullptr);
    EXPECT_EQ(builtUnder, std::vector<SimulationMode2D>(2, SimulationMode2D::Script));
    EXPECT_EQ(Physics2D::simulationMode(), SimulationMode2D::FixedUpdate);
}

TEST_F(PoolingTest, SpawnFromPoolMakesTheEntryOnceAndNeverEnlargesIt) {
    const Template& plain = T("PoolingTestPlain");
    auto* parent = GameObject::Create("parent");
    parent->transform().SetPosition({3, 3});
    Ref<Pool> pool;
    // This overload also fills the caller's pool reference, which was empty until now.
    GameObject* first = GameObjectExtensions::SpawnFromPool(plain, "VFX", pool, 10, parent);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool.Get(), Pool::Find("VFX"));
    EXPECT_EQ(pool->EntrySize(plain), 10);
    EXPECT_EQ(first->parent(), parent);
    EXPECT_EQ(first->transform().position(), Vector2(0, 0));  // the world origin; callers place it
    EXPECT_TRUE(first->activeInHierarchy());

    // The entry exists by now, so the 50 is ignored and the object comes from the ten already
    // made.
    GameObject* second = GameObjectExtensions::SpawnFromPool(plain, "VFX", 50);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool->EntrySize(plain), 10);
    EXPECT_EQ(pool->SpawnedCount(plain), 2);
}

TEST_F(PoolingTest, SpawnFromPoolTurnsTheObjectAsTheTemplateIsUnderItsParent) {
    const Template& turned = T("PoolingTestTurned");
    auto* parent = GameObject::Create("turnedParent");
    parent->transform().SetRotation(45);
    for (int i = 0; i < 2; ++i) {  // a fresh instance, then one that has been out before
        GameObject* object = GameObjectExtensions::SpawnFromPool(turned, "VFX", 10, parent);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(object->transform().localRotation(), 30) << "spawn " << i;
        // The parent's 45 and the template's own 30 add up to 75 in the world.
        EXPECT_FLOAT_EQ(object->transform().rotation(), 75) << "spawn " << i;
        // If the pool left this turn in place, the second round would find -90 instead of 30.
        object->transform().SetLocalRotation(-90);  // a user turns it while it is out
        Pool::Find("VFX")->Despawn(object);
    }
}

TEST_F(PoolingTest, FloatingTextRisesFadesAndGoesBackToItsPool) {
    const Template& prefab = T("PoolingTestFloatingText");
    Ref<Pool> pool;
    GameObject* go = GameObjectExtensions::SpawnFromPool(prefab, "Common", pool);
    ASSERT_NE(go, nullptr);
    go->transform().SetPosition({4, 1});
    auto* text = go->GetComponent<AnimationText>();
    text->cachePos = {4, 1};  // spawners place the text after it was enabled at the origin
    // The text has to know its pool, since it goes back there by itself at the end of its life.
    EXPECT_EQ(text->cachePool.Get(), pool.Get());
    auto* label = go->GetComponentInChildren<TextRenderer>();
    label->text = "-12";

    Seconds(0.5f);
    EXPECT_NEAR(label->alpha, 1, 1e-5f);  // still opaque at half a second
    Seconds(0.25f);                       // 0.75 s
    EXPECT_NEAR(text->currentTime, 0.75f, 1e-4f);
    // The rise is measured from cachePos, whose y is 1, and comes to 1.5 after 0.75 s.
    EXPECT_NEAR(go->transform().position().y, 1 + 1.5f, 1e-3f);
    EXPECT_NEAR(go->transform().position().x, 4, 1e-5f);
    // The fade runs from half a second to the end at one second, so at 0.75 s it is half done.
    EXPECT_NEAR(label->alpha, 0.5f, 1e-3f);
    Seconds(0.3f);  // past 1 s
    EXPECT_FALSE(pool->IsSpawned(go));
    EXPECT_TRUE(pool->Contains(go));
    // No size was given at the spawn, so the entry has the default of ten, and all ten are waiting
    // again.
    EXPECT_EQ(pool->WaitingCount(prefab), 10);

    // Without a pool it destroys itself.
    Ref<GameObject> loose = prefab.Instantiate();
    // Slightly longer than the one-second life. The Ref turns false once the object is gone.
    Seconds(1.1f);
    EXPECT_FALSE(loose);
}

TEST_F(PoolingTest, LifeTimeObjectCountsScaledTimeOnlyWhenPooled) {
    const Template& prefab = T("PoolingTestEffect");
    Ref<Pool> pool;
    GameObject* pooled = GameObjectExtensions::SpawnFromPool(prefab, "Effect", pool);
    Ref<GameObject> loose = prefab.Instantiate();
    Frames(1);
    // From here scaled time stands still while Seconds goes on advancing unscaled time, which
    // separates the two ways of counting.
    Time::SetTimeScale(0);
    Seconds(1.1f);
    EXPECT_FALSE(loose);                   // unscaled time went on
    EXPECT_TRUE(pool->IsSpawned(pooled));  // scaled time stood still
    // The pooled object has used up only the one frame run before the stop, so 1.1 s more takes it
    // past its life of one second.
    Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_FALSE(pool->IsSpawned(pooled));

    // Spawned again it counts its whole life anew.
    GameObject* again = GameObjectExtensions::SpawnFromPool(prefab, "Effect");
    // The pool hands out the very instance that came back, so its used-up lifetime must have been
    // reset to the full 1.
    EXPECT_EQ(again, pooled);
    EXPECT_FLOAT_EQ(again->GetComponent<LifeTimeObject>()->currentLifeTime, 1);
}

}  // namespace
