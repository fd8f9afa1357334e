/*
 * Runs the engine frame by frame and compares the callbacks that components receive with exact
 * expected sequences. Recorder components append their tag and the callback's name to one shared
 * list, which tests clear before the part they want to look at. Adding or activating a component
 * calls it at once, while Start, the updates and the teardown after a destroy happen inside a
 * frame. Further tests cover component queries, reparenting, scene loading and handles to objects
 * that are gone. Since whole sequences are compared, one extra or missing call fails a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Shared by all the recorders, so it shows the order between objects as well as within one. It
// outlives a test, so SetUp empties it.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    // The tag tells several recorders apart in the list: "child" gives "child.Awake".
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}

protected:
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

// Adds another Recorder during its Update, once.
class Spawner : public Component {
protected:
    void Update() override {
        if (done_) return;
        done_ = true;
        // The new component gets Awake and OnEnable inside this call, while the engine is still
        // running the updates of the frame.
        gameObject().AddComponent<Recorder>("late");
    }
    bool done_ = false;
};

// Not a Component itself, so a query for it has to look at what each component's class implements.
struct IShape {
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
class Square : public Component, public IShape {
public:
    int Sides() const override { return 4; }
};

class LifecycleTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        calls.clear();
        Boot({});
    }
};

TEST_F(LifecycleTest, CallbacksArriveInOrderAndStartWaitsForTheNextFrame) {
    GameObject* go = GameObject::Create("hero");
    go->AddComponent<Recorder>();
    // Both calls come from AddComponent itself, before any frame has run.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    Frames(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));

    calls.clear();
    go->SetActive(false);
    Frames(1);
    go->SetActive(true);
    GameObject::Destroy(go);
    // Neither the frame spent inactive nor switching back on brings an Update or a second Awake,
    // and Destroy has sent nothing yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    calls.clear();
    Frames(1);
    // Destroyed before this frame began, so it gets the teardown but no Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsInTheNextFrame) {
    GameObject* go = GameObject::Create("spawner");
    go->AddComponent<Spawner>();
    Frames(1);
    // The component was added while updates were running, yet it gets no Start or Update in that
    // same frame. The Spawner records nothing itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesTestEmptyAfterTheFrame) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* rec = child->AddComponent<Recorder>("child");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(rec);
    Frames(1);
    calls.clear();

    // Only the parent is named. The child and its component go with it, as the three handles show
    // after the frame.
    GameObject::Destroy(parent);
    EXPECT_TRUE(parentRef) << "destroy waits for the end of the frame";
    EXPECT_TRUE(childRef);
    Frames(1);
    // No Update after Destroy; only the teardown callbacks.
    EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
}

// Each per-frame call reaches, in enabling order, the components whose class has it, also once a
// component has been found to lack another one and after it is enabled again.
TEST_F(LifecycleTest, EachFrameCallReachesTheComponentsThatHaveIt) {
    class OnlyFixed : public Component {
        void FixedUpdate() override { calls.push_back("fixed.FixedUpdate"); }
    };
    class OnlyLate : public Component {
        void LateUpdate() override { calls.push_back("late.LateUpdate"); }
    };
    // Has none of the per-frame calls, so it must leave no trace in the list.
    class None : public Component {};
    // Its own base has an Update, which it calls.
    class Derived : public Recorder {
    public:
        // The tag "base" marks the calls that run the body inherited from Recorder.
        Derived() : Recorder("base") {}
        void Update() override {
            calls.push_back("derived.Update");
            Recorder::Update();
        }
    };
    GameObject* a = GameObject::Create("a");
    a->AddComponent<OnlyFixed>();
    a->AddComponent<None>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<OnlyLate>();
    GameObject::Create("c")->AddComponent<Derived>();
    // Each kind of call goes through all its components before the next kind begins. Within
    // LateUpdate, b comes before c because it was enabled first.
    const std::vector<std::string> frame = {"fixed.FixedUpdate", "derived.Update", "base.Update",
                                            "late.LateUpdate", "base.LateUpdate"};
    // The fixed step equals the frame length used below, so each frame checked holds one
    // FixedUpdate.
    Time::SetFixedDeltaTime(1 / 60.0f);
    auto run = [](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Cleared before each frame, so only the last frame's calls are left to compare.
            calls.clear();
            Runtime::Frame(1 / 60.0f);
        }
    };
    run(2);  // the first frame starts them
    EXPECT_EQ(calls, frame);
    run(2);
    EXPECT_EQ(calls, frame);

    // Enabled again: last in each list it is in.
    a->SetActive(false);
    a->SetActive(true);
    run(1);
    // Only one component has a FixedUpdate, so moving it to the end of its list changes nothing.
    EXPECT_EQ(calls, frame);
    b->SetActive(false);
    b->SetActive(true);
    run(1);
    // Now b was enabled after c, so its LateUpdate moves behind "base.LateUpdate".
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed.FixedUpdate", "derived.Update", "base.Update",
                                               "base.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsAwakeWhenFirstActivated) {
    GameObject* go = GameObject::Create("sleeper");
    // Must come before AddComponent, which would call Awake at once on an active object.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentQueriesFollowHierarchyOrderAndInterfaces) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* a1 = GameObject::Create("a1", a);
    GameObject* b = GameObject::Create("b", root);
    // Added in another order than the hierarchy's, so results sorted by creation would not match
    // the lists below.
    auto* sa1 = a1->AddComponent<Square>();
    auto* sb = b->AddComponent<Square>();
    auto* sr = root->AddComponent<Square>();
    a->SetActive(false);

    // a1 is active itself but its parent is not, which is enough to leave it out. Passing true
    // includes it, in its place between the root and b.
    EXPECT_EQ(root->GetComponentsInChildren<IShape>(), (std::vector<IShape*>{sr, sb}));
    EXPECT_EQ(root->GetComponentsInChildren<IShape>(true), (std::vector<IShape*>{sr, sa1, sb}));
    // The search begins with the object itself, so a1 finds its own component before looking at a
    // parent.
    EXPECT_EQ(a1->GetComponentInParent<Square>(true), sa1);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(root->Find("a/a1"), a1);
    EXPECT_EQ(SceneManager::FindObjectOfType<Square>(), sr);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0});
    parent->transform().SetRotation(90);
    parent->transform().SetLocalScale({2, 2});
    GameObject* item = GameObject::Create("item");
    item->transform().SetPosition({10, 4});

    // The item lies (0, 4) from the parent. Undoing the 90 degree turn gives (4, 0), and dividing
    // by the scale of 2 gives the local position (2, 0). The world scale stays 1.
    item->SetParent(parent);
    EXPECT_NEAR(item->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(item->transform().position().y, 4, 1e-4);
    EXPECT_NEAR(item->transform().localPosition().x, 2, 1e-4);  // 4 up is 2 local units along x
    EXPECT_NEAR(item->transform().lossyScale().x, 1, 1e-4);

    // With false the local values are kept and not the place in the world, so the local x of 2
    // becomes the world x.
    item->SetParent(nullptr, false);
    EXPECT_NEAR(item->transform().position().x, 2, 1e-4);
}

// --- scenes ---

TEST_F(LifecycleTest, PersistentObjectSurvivesASingleSceneLoad) {
    SceneManager::RegisterScene("TestA", [](Scene&) { GameObject::Create("inA"); });
    SceneManager::RegisterScene("TestB", [](Scene&) { GameObject::Create("inB"); });
    SceneManager::LoadSceneAsync("TestA");
    Frames(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "TestA");
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>("keeper");
    SceneManager::DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper);
    // The keeper has already moved to the persistent scene, so the first root is the object that
    // TestA's builder made.
    Ref<GameObject> inA(SceneManager::GetActiveScene()->GetRoot(0));

    auto op = SceneManager::LoadSceneAsync("TestB");
    ASSERT_TRUE(op);
    Frames(4);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(keeperRef);
    EXPECT_FALSE(inA);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "TestB");
    // Surviving does not make the keeper part of TestB; it stays in the scene it was moved to.
    EXPECT_EQ(keeperRef->scene(), SceneManager::PersistentScene());
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndHoldsActivation) {
    int built = 0;
    SceneManager::RegisterScene("Held", [&](Scene&) { ++built; });
    auto op = SceneManager::LoadSceneAsync("Held", LoadSceneMode::Additive);
    // Set before the first frame runs, so the load cannot activate the scene before it is held.
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnCompleted([&](AsyncOperation&) { completed = true; });

    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        progress.push_back(op->progress);
    }
    // Five frames pass and the builder has not run: progress climbs to 0.9 and waits there until
    // activation is allowed.
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_LT(progress.front(), 0.9f);

    op->allowSceneActivation = true;
    // One frame is enough once it is allowed: the builder runs, the callback fires and progress
    // becomes 1.
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_TRUE(SceneManager::GetSceneByName("Held"));
    // A name that was never registered gives no operation at all, so callers have to test for
    // null.
    EXPECT_EQ(SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjects) {
    SceneManager::RegisterScene("Extra",
                                [](Scene&) { GameObject::Create("extra")->AddComponent<Recorder>("x"); });
    SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    Frames(4);
    ASSERT_TRUE(SceneManager::GetSceneByName("Extra"));
    calls.clear();
    SceneManager::UnloadSceneAsync("Extra");
    Frames(1);
    // The unload is applied at the end of the frame: this frame's updates still ran.
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Update", "x.LateUpdate", "x.OnDisable", "x.OnDestroy"}));
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
}

// Destroys its target during its own Update.
class Killer : public Component {
public:
    GameObject* target = nullptr;

protected:
    void Update() override {
        // Empties target before destroying, so later updates do not ask again for an object that
        // may be gone.
        if (target) GameObject::Destroy(std::exchange(target, nullptr));
    }
};

TEST_F(LifecycleTest, AStaleRefStaysEmptyWhenItsSlotIsReused) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale(first);
    // Read now, because the object no longer exists after the frame below.
    uint32_t slot = first->HandleSlot();
    GameObject::Destroy(first);
    Frames(1);
    ASSERT_FALSE(stale);

    GameObject* second = GameObject::Create("second");
    // An ASSERT, since the checks that follow prove nothing unless the slot really is used again.
    ASSERT_EQ(second->HandleSlot(), slot) << "the freed slot is handed out again";
    Ref<GameObject> fresh(second);
    EXPECT_FALSE(stale) << "a new object in the same slot is not the old one";
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(stale == fresh);
}

TEST_F(LifecycleTest, AnObjectDestroyedDuringAnotherComponentsUpdateGetsNoMoreCallbacks) {
    // The three objects are created in the order they must update in: killer, victim, bystander.
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>("v");
    GameObject::Create("bystander")->AddComponent<Recorder>("b");
    // Gets the Start calls out of the way. The killer has no target yet, so nothing is destroyed.
    Frames(1);
    calls.clear();

    killer->target = victim;  // the killer updates first: the victim's Update of this frame is skipped
    Ref<GameObject> victimRef(victim);
    Frames(1);
    // The victim's teardown comes after the LateUpdate calls, at the end of the same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "b.LateUpdate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObjectAndTheOthers) {
    GameObject* go = GameObject::Create("hero");
    // Added before "kept", so a query that did not skip it would return this one first.
    auto* doomed = go->AddComponent<Recorder>("doomed");
    go->AddComponent<Recorder>("kept");
    Ref<Recorder> doomedRef(doomed);
    Frames(1);
    calls.clear();

    GameObject::Destroy(doomed);
    EXPECT_EQ(go->GetComponent<Recorder>()->IsBeingDestroyed(), false)
        << "queries skip a component being destroyed";
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.Update", "kept.LateUpdate", "doomed.OnDisable",
                                               "doomed.OnDestroy"}));
    EXPECT_FALSE(doomedRef);
    // The component is really taken off the object at the end of the frame, not just switched off.
    EXPECT_EQ(go->componentCount(), 1u);
    EXPECT_FALSE(go->IsBeingDestroyed());
}

TEST_F(LifecycleTest, TimedDestroysFollowScaledTimeInTheOrderTheyFallDue) {
    std::vector<Ref<GameObject>> refs;
    // Asked out of order; one asked twice (the earlier time wins).
    for (float delay : {0.5f, 0.1f, 0.3f}) {
        GameObject* go = GameObject::Create("timed");
        // The tag is the first delay in tenths of a second: 0.5 gives "5". It does not change when
        // the object is asked again with another delay.
        go->AddComponent<Recorder>(std::to_string(int(delay * 10)));
        GameObject::Destroy(go, delay);
        refs.emplace_back(go);
    }
    // Moves the first object from 0.5 to 0.2, between the other two. The order due is then 0.1,
    // 0.2, 0.3, which are the tags 1, 5, 3.
    GameObject::Destroy(refs[0].Get(), 0.2f);
    Frames(1);
    calls.clear();

    Time::SetTimeScale(0);
    // A whole second passes, longer than any of the delays, but none of it counts at time scale 0.
    Seconds(1);
    EXPECT_TRUE(refs[1]) << "scaled time stands still";
    Time::SetTimeScale(1);
    std::vector<std::string> destroyed;
    for (int frame = 0; frame < 40; ++frame) {
        // Cleared each frame, while the OnDestroy calls are gathered in a list of their own to
        // keep their order across frames.
        calls.clear();
        Frames(1);
        for (auto& c : calls)
            if (c.ends_with(".OnDestroy")) destroyed.push_back(c);
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"1.OnDestroy", "5.OnDestroy", "3.OnDestroy"}));
    for (auto& r : refs) EXPECT_FALSE(r);
}

}  // namespace
