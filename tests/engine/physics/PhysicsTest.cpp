#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

std::vector<std::string> journal;  // contact callbacks, "<receiver> <kind> <other>"

class ContactProbe : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { Note("trigger-enter", other); }
    void OnTriggerStay2D(Collider2D& other) override { Note("trigger-stay", other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("collision-enter", *c.collider); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("collision-stay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("collision-exit", *c.collider); }

private:
    void Note(const char* kind, Collider2D& other) {
        journal.push_back(gameObject().name() + " " + kind + " " + other.gameObject().name());
    }
};

// Destroys whatever it first touches, from inside the delivery.
class Destroyer : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override { GameObject::Destroy(&other.gameObject()); }
};

// Moves its body from FixedUpdate, the way the movement ability does.
class FixedMover : public Component {
public:
    Vector2 target;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->MovePosition(target); }
};

ENGINE_TEMPLATE("PhysicsTestBullet", [](GameObject& root, const Engine::TemplateData&) {
    auto* rb = root.AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    root.AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    root.AddComponent<ContactProbe>();
});

const bool sceneRegistered = [] {
    SceneManager::RegisterScene("PhysicsTestScene", [](Scene&) {});
    return true;
}();

// The journal in name order, for callbacks whose order between the two sides is the solver's.
std::vector<std::string> Sorted(std::vector<std::string> entries) {
    std::sort(entries.begin(), entries.end());
    return entries;
}

int Count(const std::string& entry) {
    return int(std::count(journal.begin(), journal.end(), entry));
}

class PhysicsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        AppOptions options;
        options.scene = "PhysicsTestScene";
        Boot(options);
        journal.clear();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        Physics2D::SetSimulationMode(SimulationMode2D::FixedUpdate);
        EngineFixture::TearDown();
    }

    // A dynamic body with a circle, at a place and on a layer.
    static GameObject* Body(const char* name, Vector2 at, const char* layer = "Default",
                            bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(LayerMask::NameToLayer(layer));
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetIsTrigger(trigger);
        o->AddComponent<ContactProbe>();
        return o;
    }
    // A static shape without a body of its own.
    static GameObject* Zone(const char* name, Vector2 at, float radius = 1, bool trigger = true,
                            const char* layer = "Default") {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(LayerMask::NameToLayer(layer));
        o->transform().SetPosition(at);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        o->AddComponent<ContactProbe>();
        return o;
    }
    // Frames that run exactly n physics steps (0.02 s each).
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Frame(0.02f);
    }
};

TEST_F(PhysicsTest, TriggerEntersOnceStaysEveryStepAndExitsOnSeparation) {
    GameObject* hero = Body("hero", {-5, 0});
    Zone("zone", {0, 0});
    Steps(2);
    EXPECT_TRUE(journal.empty());

    hero->transform().SetPosition({0.5f, 0});  // moved by hand: the body follows at the next step
    Steps(1);
    // Which side hears first follows the solver's own order.
    EXPECT_EQ(Sorted(journal),
              (std::vector<std::string>{"hero trigger-enter zone", "zone trigger-enter hero"}));
    journal.clear();
    Steps(3);
    EXPECT_EQ(Count("hero trigger-stay zone"), 3);
    EXPECT_EQ(Count("zone trigger-stay hero"), 3);
    EXPECT_EQ(Count("hero trigger-enter zone"), 0);
    EXPECT_EQ(Physics2D::touchingPairCount(), 1);

    journal.clear();
    hero->transform().SetPosition({5, 0});
    Steps(2);
    EXPECT_EQ(Sorted(journal),
              (std::vector<std::string>{"hero trigger-exit zone", "zone trigger-exit hero"}));
    EXPECT_EQ(Physics2D::touchingPairCount(), 0);
}

TEST_F(PhysicsTest, ContactsEndWithAnExitWhenASideGoes) {
    struct Case {
        const char* name;
        std::function<void(GameObject& hero)> remove;
    };
    const Case cases[] = {
        {"object switched off", [](GameObject& h) { h.SetActive(false); }},
        {"collider disabled", [](GameObject& h) { h.GetComponent<CircleCollider2D>()->SetEnabled(false); }},
        {"body disabled", [](GameObject& h) { h.GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        {"body unsimulated", [](GameObject& h) { h.GetComponent<Rigidbody2D>()->SetSimulated(false); }},
        {"object destroyed", [](GameObject& h) { GameObject::Destroy(&h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        GameObject* hero = Body("hero", {0, 0});
        GameObject* zone = Zone("zone", {0.5f, 0});
        Steps(2);
        ASSERT_EQ(Count("zone trigger-enter hero"), 1);
        journal.clear();
        Ref<GameObject> heroRef = hero;
        c.remove(*hero);
        Steps(2);  // a destroyed object goes at the end of the frame it was destroyed in
        EXPECT_EQ(Count("zone trigger-exit hero"), 1);
        EXPECT_EQ(Count("zone trigger-stay hero"), 0);
        EXPECT_EQ(Physics2D::touchingPairCount(), 0);
        if (heroRef) GameObject::Destroy(heroRef.Get());  // gone already in the destroyed case
        GameObject::Destroy(zone);
        Steps(1);
    }
}

TEST_F(PhysicsTest, APooledObjectExitsOnReturnAndBringsNoContactToItsNextPlace) {
    Pool* pool = Pool::Create("PhysicsTestBullets", {{Template::Find("PhysicsTestBullet"), 1, false}});
    const Template& bullet = *Template::Find("PhysicsTestBullet");
    Body("enemy", {0, 0});
    GameObject* b = pool->Spawn(bullet, {0.5f, 0});
    b->SetName("bullet");
    Steps(2);
    EXPECT_EQ(Count("enemy trigger-enter bullet"), 1);

    journal.clear();
    pool->Despawn(b);
    EXPECT_EQ(journal, (std::vector<std::string>{"enemy trigger-exit bullet"}));  // at once

    journal.clear();
    GameObject* again = pool->Spawn(bullet, {20, 0});
    ASSERT_EQ(again, b);
    Steps(3);
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(Physics2D::touchingPairCount(), 0);
}

TEST_F(PhysicsTest, AHandlerMayDestroyTheOtherObjectDuringDelivery) {
    GameObject* killer = Zone("killer", {0, 0});
    killer->AddComponent<Destroyer>();
    Zone("second", {0.2f, 0});
    Ref<GameObject> victim = Body("victim", {5, 0});
    Steps(1);
    victim->transform().SetPosition({0.1f, 0});
    Steps(1);
    // The killer's own probe heard the Enter; from the destroy on the victim hears and is heard of
    // nothing, and at its removal the survivors are told it left.
    EXPECT_FALSE(victim);
    EXPECT_EQ(Count("killer trigger-enter victim"), 1);
    EXPECT_EQ(Count("killer trigger-exit victim"), 1);
    EXPECT_EQ(Count("victim trigger-enter second") + Count("victim trigger-enter killer"), 0);
    EXPECT_EQ(Count("second trigger-stay victim"), 0);
    Steps(2);
    EXPECT_EQ(Physics2D::touchingPairCount(), 0);
}

TEST_F(PhysicsTest, TheLayerMatrixAndIgnoredPairsDecideWhoTouches) {
    struct Case {
        const char* a;
        const char* b;
        bool touch;
    };
    const Case cases[] = {
        {"Player", "Enemies", true},           {"Enemies", "Enemies", true},
        {"Player", "ProjectileEnemies", true}, {"Enemies", "Projectile", true},
        {"Player", "Projectile", false},       {"Enemies", "ProjectileEnemies", false},
        {"Projectile", "Projectile", false},   {"Default", "Projectile", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        ASSERT_GE(LayerMask::NameToLayer(c.a), 0);
        ASSERT_GE(LayerMask::NameToLayer(c.b), 0);
        EXPECT_EQ(
            Physics2D::GetIgnoreLayerCollision(LayerMask::NameToLayer(c.a), LayerMask::NameToLayer(c.b)),
            !c.touch);
        journal.clear();
        GameObject* x = Body("x", {0, 0}, c.a, true);
        GameObject* y = Body("y", {0.5f, 0}, c.b, true);
        Steps(2);
        EXPECT_EQ(Count("x trigger-enter y"), c.touch ? 1 : 0);
        GameObject::Destroy(x);
        GameObject::Destroy(y);
        Steps(1);
    }

    // A pair told to ignore each other stops touching, and touches again when released.
    journal.clear();
    GameObject* hero = Body("hero", {0, 0}, "Player", true);
    GameObject* enemy = Body("enemy", {0.5f, 0}, "Enemies", true);
    Steps(2);
    ASSERT_EQ(Count("hero trigger-enter enemy"), 1);
    Physics2D::IgnoreCollision(*hero->GetComponent<Collider2D>(), *enemy->GetComponent<Collider2D>());
    Steps(1);
    EXPECT_EQ(Count("hero trigger-exit enemy"), 1);
    Physics2D::IgnoreCollision(*hero->GetComponent<Collider2D>(), *enemy->GetComponent<Collider2D>(), false);
    Steps(2);
    EXPECT_EQ(Count("hero trigger-enter enemy"), 2);

    // A collider torn down takes its own ignored pairs with it and leaves the others.
    {
        GameObject* mage = Body("mage", {4, 0}, "Player", true);
        GameObject* a = Body("a", {4.5f, 0}, "Enemies", true);
        GameObject* b = Body("b", {4, 0.5f}, "Enemies", true);
        auto* m = mage->GetComponent<Collider2D>();
        Physics2D::IgnoreCollision(*m, *a->GetComponent<Collider2D>());
        Physics2D::IgnoreCollision(*m, *b->GetComponent<Collider2D>());
        Physics2D::IgnoreCollision(*a->GetComponent<Collider2D>(), *b->GetComponent<Collider2D>());
        ASSERT_EQ(Physics2D::IgnoredPairCount(), 3u);
        GameObject::Destroy(a);
        Steps(1);
        EXPECT_EQ(Physics2D::IgnoredPairCount(), 1u) << "mage-a and a-b forgotten";
        EXPECT_TRUE(Physics2D::GetIgnoreCollision(*m, *b->GetComponent<Collider2D>()));
        GameObject::Destroy(mage);
        Steps(1);
        EXPECT_EQ(Physics2D::IgnoredPairCount(), 0u);
        GameObject::Destroy(b);
        Steps(1);
    }

    // Moving an object to a layer its partner does not hit ends the contact.
    journal.clear();
    enemy->SetLayer(LayerMask::NameToLayer("Projectile"));
    Steps(1);
    EXPECT_EQ(Count("hero trigger-exit enemy"), 1);
}

// Each side of a solid contact is told the normal pointing at itself, whichever shapes meet and
// whichever was made first (the solver puts a box before a circle, and otherwise orders the sides
// by its own entries).
TEST_F(PhysicsTest, EachSideIsToldTheNormalPointingAtIt) {
    class NormalProbe : public Component {
    public:
        void OnCollisionEnter2D(const Collision2D& c) override {
            journal.push_back(gameObject().name() + (c.normal.x < -0.5f  ? " told -x"
                                                     : c.normal.x > 0.5f ? " told +x"
                                                                         : " told ?"));
        }
    };
    struct Case {
        bool leftBox, rightBox, leftFirst;
    };
    for (Case c : {Case{false, false, true}, Case{false, false, false}, Case{false, true, true},
                   Case{false, true, false}, Case{true, false, true}, Case{true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "left box " << c.leftBox << ", right box " << c.rightBox
                                        << ", left made first " << c.leftFirst);
        journal.clear();
        auto make = [](const char* name, float x, bool box) {
            GameObject* o = GameObject::Create(name);
            o->transform().SetPosition({x, 0});
            o->AddComponent<Rigidbody2D>();
            if (box)
                o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
            else
                o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
            o->AddComponent<NormalProbe>();
            return o;
        };
        GameObject* first = c.leftFirst ? make("left", 0, c.leftBox) : make("right", 0.9f, c.rightBox);
        GameObject* second = c.leftFirst ? make("right", 0.9f, c.rightBox) : make("left", 0, c.leftBox);
        Steps(1);
        EXPECT_EQ(Sorted(journal), (std::vector<std::string>{"left told -x", "right told +x"}));
        GameObject::Destroy(first);
        GameObject::Destroy(second);
        Steps(1);
    }
}

TEST_F(PhysicsTest, RaycastGivesHitsInDistanceOrderWithinTheMaskAndTheLimit) {
    Zone("far", {9, 0}, 0.5f, false, "Enemies");
    Zone("near", {3, 0}, 0.5f, false, "Enemies");
    Zone("middle", {6, 0}, 0.5f, true, "Enemies");
    Zone("wall", {4.5f, 0}, 0.5f, false, "Ground");
    Zone("aside", {5, 5}, 0.5f, false, "Enemies");
    Steps(1);
    int enemies = LayerMask::GetMask({"Enemies"});

    RaycastHit2D hits[8];
    int n = Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits, 100, enemies);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "near");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "middle");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "far");
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);

    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, std::span(hits, 2), 100, enemies), 2);
    EXPECT_EQ(hits[1].collider->gameObject().name(), "middle");
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits, 5, enemies), 1);  // the length
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider->gameObject().name(), "near");
    EXPECT_EQ(
        Physics2D::Raycast({0, 0}, {1, 0}, 100, LayerMask::GetMask({"Ground"})).collider->gameObject().name(),
        "wall");
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits, 100, enemies), 2);
    Physics2D::queriesHitTriggers = true;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 100));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100));  // no direction, no hit

    Collider2D* found[8];
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({4, 0}, 0.8f, found, LayerMask::Everything), 2);  // near, wall
    EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 0.8f, enemies)->gameObject().name(), "near");
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({4, 0}, 0.8f, std::span(found, 1), LayerMask::Everything), 1);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({6, 0}, {7, 1}, 0, found, enemies), 3);
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({6, 0}, {7, 1}, 90, found, enemies), 1);  // upright: only middle
    EXPECT_EQ(Physics2D::OverlapBox({0, -5}, {1, 1}, 0), nullptr);
}

TEST_F(PhysicsTest, SwitchingTheTriggerFlagWhileTouchingChangesTheKindOfContact) {
    GameObject* hero = Body("hero", {0, 0});
    hero->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    GameObject* enemy = Body("enemy", {0.9f, 0});
    Steps(2);
    EXPECT_EQ(Count("hero collision-enter enemy"), 1);
    EXPECT_EQ(Count("enemy collision-enter hero"), 1);

    journal.clear();
    enemy->GetComponent<Collider2D>()->SetIsTrigger(true);
    EXPECT_EQ(Count("hero collision-exit enemy"), 1);  // the solid contact is over at once
    enemy->transform().SetPosition({0.5f, 0});
    Steps(1);
    EXPECT_EQ(Count("hero trigger-enter enemy"), 1);
    EXPECT_EQ(Count("enemy trigger-enter hero"), 1);
    Steps(1);
    EXPECT_EQ(Count("hero trigger-stay enemy"), 1);
    EXPECT_EQ(Count("hero collision-stay enemy"), 0);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesTheWorld) {
    GameObject* ball = Body("ball", {0, 0});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    Steps(5);
    float x = ball->transform().position().x;
    EXPECT_NEAR(x, 0.1f, 1e-3f);
    int steps = Physics2D::stepCount();
    Time::SetTimeScale(0);
    Steps(10);
    EXPECT_EQ(Physics2D::stepCount(), steps);
    EXPECT_EQ(ball->transform().position().x, x);
    Time::SetTimeScale(1);
    Steps(5);
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-3f);
}

TEST_F(PhysicsTest, MovePositionFromFixedUpdateLandsInTheSameStep) {
    GameObject* hero = Body("hero", {0, 0});
    hero->AddComponent<FixedMover>()->target = {0.3f, 0.1f};
    Steps(1);
    EXPECT_NEAR(hero->transform().position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(hero->transform().position().y, 0.1f, 1e-4f);
    EXPECT_EQ(hero->GetComponent<Rigidbody2D>()->velocity(), Vector2());  // the move's speed is given back
}

TEST_F(PhysicsTest, ScriptModeStepsOnlyOnRequest) {
    GameObject* ball = Body("ball", {0, 0});
    ball->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    EXPECT_FALSE(Physics2D::Simulate(0.1f));  // not in script mode
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    Steps(5);
    EXPECT_EQ(ball->transform().position().x, 0);
    EXPECT_TRUE(Physics2D::Simulate(0.1f));
    EXPECT_NEAR(ball->transform().position().x, 0.1f, 1e-3f);
}

TEST_F(PhysicsTest, ChildShapesBelongToTheParentBodyAndTellBothObjects) {
    GameObject* hero = Body("hero", {-5, 0});
    GameObject* sensor = GameObject::Create("sensor", hero);
    sensor->transform().SetLocalPosition({2, 0});
    sensor->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    sensor->AddComponent<ContactProbe>();
    ASSERT_EQ(sensor->GetComponent<Collider2D>()->attachedRigidbody(), hero->GetComponent<Rigidbody2D>());
    Zone("coin", {0, 0}, 0.5f);
    hero->GetComponent<Rigidbody2D>()->SetVelocity({50, 0});  // sensor reaches x = 0 after 0.06 s
    Steps(4);
    EXPECT_EQ(Count("sensor trigger-enter coin"), 1);
    EXPECT_EQ(Count("hero trigger-enter coin"), 1);  // the body's object hears its child's shape

    // A shape moved relative to its body is reshaped where it now is.
    journal.clear();
    hero->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    Vector2 at = hero->transform().position();
    sensor->transform().SetLocalPosition({0, 30});
    Steps(1);
    EXPECT_EQ(Count("coin trigger-exit sensor"), 1);
    EXPECT_TRUE(sensor->GetComponent<Collider2D>()->OverlapPoint(at + Vector2{0, 30}));

    // Put under another body, the shape goes with that one.
    GameObject* other = Body("other", {10, 10});
    sensor->SetParent(other, false);
    Steps(1);
    EXPECT_EQ(sensor->GetComponent<Collider2D>()->attachedRigidbody(), other->GetComponent<Rigidbody2D>());
    other->GetComponent<Rigidbody2D>()->SetVelocity({0, -10});
    Steps(5);
    EXPECT_TRUE(sensor->GetComponent<Collider2D>()->OverlapPoint(other->transform().TransformPoint({0, 30})));
}

TEST_F(PhysicsTest, ABodyAddedOrRemovedUnderItsShapesTakesThemAlong) {
    GameObject* crate = Zone("crate", {-5, 0}, 0.5f);
    Zone("zone", {0, 0});
    Steps(1);
    // A body added later carries the shape that was static until then.
    auto* rb = crate->AddComponent<Rigidbody2D>();
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    rb->SetVelocity({50, 0});  // 1 unit a step: touching from the fourth, told after the fifth
    Steps(5);
    EXPECT_EQ(Count("zone trigger-enter crate"), 1);

    // Removed, it ends the contacts of its shapes, which leave the world with it.
    GameObject::Destroy(rb);
    Steps(1);
    EXPECT_EQ(Count("zone trigger-exit crate"), 1);
    EXPECT_FALSE(crate->GetComponent<Collider2D>()->InWorld());
    EXPECT_EQ(Physics2D::touchingPairCount(), 0);
    // Switched off and on again, the shape is a static one where the object is.
    crate->SetActive(false);
    crate->SetActive(true);
    EXPECT_TRUE(crate->GetComponent<Collider2D>()->InWorld());
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle(crate->transform().position(), 0.1f)->gameObject().name(), "crate");
}

TEST_F(PhysicsTest, MapBoundsKeepABodyInside) {
    GameObject* bounds = GameObject::Create("bounds");
    bounds->AddComponent<EdgeCollider2D>()->SetPoints({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}}, true);
    GameObject* hero = Body("hero", {0, 0});
    hero->GetComponent<Rigidbody2D>()->SetVelocity({20, 0});
    Steps(60);
    EXPECT_LT(hero->transform().position().x, 5);
    EXPECT_EQ(Count("hero collision-enter bounds"), 1);
}

// A component with no contact handlers.
class Idle : public Component {};

// The physics stops calling receivers that leave a lasting contact alone. One that hears it, added
// or switched on while the contact lasts, hears it from the next step, wherever the shape sits.
TEST_F(PhysicsTest, AReceiverAddedOrSwitchedOnDuringALastingContactHearsItsStay) {
    struct Case {
        const char* name;
        bool shapeOnChild;        // the hero's collider on a child of its body
        bool disabledProbeFirst;  // a switched-off probe sits on the listener from the start
        bool listenOnChild;       // the probe goes on the child (else on the body's object)
    };
    const Case cases[] = {
        {"probe added to the shape's object", false, false, false},
        {"switched-off probe switched on", false, true, false},
        {"probe added to the body's object above the shape", true, false, false},
        {"probe added to the child shape's object", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* hero = GameObject::Create("hero");
        hero->transform().SetPosition({0.5f, 0});
        hero->AddComponent<Rigidbody2D>();
        hero->AddComponent<Idle>();
        GameObject* shape = c.shapeOnChild ? GameObject::Create("hero-shape", hero) : hero;
        shape->AddComponent<CircleCollider2D>();
        GameObject* listener = c.listenOnChild ? shape : hero;
        ContactProbe* probe = nullptr;
        if (c.disabledProbeFirst) {
            probe = listener->AddComponent<ContactProbe>();
            probe->SetEnabled(false);
        }
        GameObject* zone = GameObject::Create("zone");
        zone->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
        zone->AddComponent<Idle>();
        journal.clear();
        Steps(4);
        EXPECT_TRUE(journal.empty());

        if (probe)
            probe->SetEnabled(true);
        else
            listener->AddComponent<ContactProbe>();
        Steps(2);
        EXPECT_EQ(Count(listener->name() + " trigger-stay zone"), 2);
        GameObject::Destroy(hero);
        GameObject::Destroy(zone);
        Steps(1);
    }
}

// Sets its body's velocity every physics step.
class Pusher : public Component {
public:
    Vector2 velocity;
    void FixedUpdate() override { GetComponent<Rigidbody2D>()->SetVelocity(velocity); }
};

class CollisionRecorder : public Component {
public:
    Collision2D last, exit;
    int stays = 0, exits = 0;
    void OnCollisionStay2D(const Collision2D& c) override {
        last = c;
        ++stays;
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        exit = c;
        ++exits;
    }
};

// Adds a collision recorder to the object it is told of, from inside the delivery of a lasting
// trigger contact.
class RecorderAdder : public Component {
public:
    GameObject* target = nullptr;
    CollisionRecorder* added = nullptr;
    void OnTriggerStay2D(Collider2D& other) override {
        if (target && &other.gameObject() == target) added = target->AddComponent<CollisionRecorder>();
        target = nullptr;
    }
};

// Nobody hears a contact that slides along a wall, so the physics stops reading its points. A
// receiver added by a handler of an earlier contact in the same delivery is told where the contact
// is now.
TEST_F(PhysicsTest, AReceiverAddedToALastingCollisionIsToldTheCurrentContact) {
    GameObject* area = GameObject::Create("area");
    area->AddComponent<CircleCollider2D>()->SetRadius(10);
    area->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    auto* adder = area->AddComponent<RecorderAdder>();
    GameObject* wall = GameObject::Create("wall");
    wall->AddComponent<BoxCollider2D>()->SetSize({1, 100});
    GameObject* hero = GameObject::Create("hero");
    hero->transform().SetPosition({-1.1f, 0});
    hero->AddComponent<Rigidbody2D>();
    hero->AddComponent<CircleCollider2D>();
    auto* push = hero->AddComponent<Pusher>();
    // Touch, leave (both sides learn that nobody hears the end either), touch again and slide.
    push->velocity = {2, 0};
    Steps(5);
    push->velocity = {-2, 0};
    Steps(5);
    push->velocity = {2, 3};
    Steps(15);

    adder->target = hero;  // the area's contact with the hero began first: it is told first
    Steps(1);
    ASSERT_NE(adder->added, nullptr);
    CollisionRecorder* recorder = adder->added;
    ASSERT_EQ(recorder->stays, 1);
    EXPECT_EQ(recorder->last.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(recorder->last.contactCount, 1);
    EXPECT_NEAR(recorder->last.point.x, -0.5f, 0.05f);
    EXPECT_NEAR(recorder->last.point.y, hero->transform().position().y, 0.1f);
    EXPECT_NEAR(recorder->last.relativeVelocity.y, -push->velocity.y, 0.5f);

    // Once apart there is no contact point left to report.
    push->velocity = {-3, 0};
    Steps(10);
    ASSERT_EQ(recorder->exits, 1);
    EXPECT_EQ(recorder->exit.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(recorder->exit.contactCount, 0);
    EXPECT_EQ(recorder->exit.point.x, 0);
    EXPECT_EQ(recorder->exit.point.y, 0);
}

}  // namespace
