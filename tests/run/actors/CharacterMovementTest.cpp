// Movement: the speed product, the knock-back's decay in its two paths, drifting while blocked, the
// direction's dead zone and facing, the stick's event steering an actor with input, and an idle
// enemy's collider turning into a trigger.

#include <gtest/gtest.h>

#include "data/inventory/CharacterInstanceSave.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/input/Vector2GameEvent.h"
#include "support/EngineFixture.h"

namespace {

using namespace GRV::Scripts::Core;

class CharacterMovementTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        object = Engine::GameObject::Create("Actor");
        actor = object->AddComponent<Character>();
        movement = object->AddComponent<CharacterMovement>();
        movement->BlockConditionStates = {CharacterConditionStates::Stun, CharacterConditionStates::Dead};
    }
    void Enable() {
        actor->Initialization(std::make_shared<CharacterInstanceSave>());
        actor->EnableCharacter();
        Frames(1);  // started
    }
    // Exactly one physics step of 0.02 s (and the frame around it).
    static void Step() {
        const int before = int(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5);
        while (int(Engine::Time::fixedTime() / Engine::Time::fixedDeltaTime() + 0.5) == before)
            Engine::Runtime::Frame(0.02f);
    }
    Engine::Vector2 Position() const { return object->transform().position(); }

    Engine::GameObject* object = nullptr;
    Character* actor = nullptr;
    CharacterMovement* movement = nullptr;
};

TEST_F(CharacterMovementTest, CurrentSpeedIsTheProductOfSpeedMultipliersRunFactorAndEnableMove) {
    Enable();
    movement->SpeedMove = 5;
    movement->AddMultipleSpeed(0.5f);
    movement->AddMultipleSpeed(0.8f);
    movement->Run(true);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 4);
    movement->SetEnableMove(false);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 0);
    movement->SetEnableMove(true);
    movement->Run(false);
    EXPECT_FLOAT_EQ(movement->CurrentSpeed(), 2);

    // A zero multiplier roots the actor, knock-back and all; taking it away restores the rest.
    movement->AddMultipleSpeed(0);
    movement->SetDirection({1, 0});
    movement->AddForce({10, 0});
    const Engine::Vector2 start = Position();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Position(), start);
    movement->RemoveMultipleSpeed(0);
    EXPECT_FLOAT_EQ(movement->CacheMultipleSpeed(), 0.4f);
    movement->RemoveMultipleSpeed(7);  // not there: nothing
    EXPECT_FLOAT_EQ(movement->CacheMultipleSpeed(), 0.4f);
    movement->OnSpawn();  // a reused actor starts without multipliers
    EXPECT_FLOAT_EQ(movement->CacheMultipleSpeed(), 1);
}

TEST_F(CharacterMovementTest, KnockBackDecaysInBothPathsWhileAuthorisedAndInOneWhileBlocked) {
    Enable();
    movement->SpeedMove = 5;
    movement->AddForce({10, 0});
    Step();
    EXPECT_NEAR(movement->forceManual.x, 9.8f, 1e-4f);  // 0.1 in each path
    actor->AddConditionState(CharacterConditionStates::Stun);
    Step();
    EXPECT_NEAR(movement->forceManual.x, 9.7f, 1e-4f);
    EXPECT_NEAR(movement->forceManual.y, 0, 1e-6f);

    // Dead clears it, and a dead actor's own path does nothing.
    actor->AddConditionState(CharacterConditionStates::Dead);
    EXPECT_EQ(movement->forceManual, Engine::Vector2{});
    movement->AbleKnockBack = false;  // a boss takes no knock-back
    movement->AddForce({3, 0});
    EXPECT_EQ(movement->forceManual, Engine::Vector2{});
}

TEST_F(CharacterMovementTest, AStunnedActorDriftsAlongItsLastDirectionWhileItsKnockBackLasts) {
    Enable();
    movement->SpeedMove = 5;
    movement->SetDirection({0, 1});
    Step();
    EXPECT_NEAR(Position().y, 0.1f, 1e-5f);  // 5 units/s for 0.02 s

    actor->AddConditionState(CharacterConditionStates::Stun);
    const Engine::Vector2 stunnedAt = Position();
    Step();
    EXPECT_EQ(Position(), stunnedAt);  // no knock-back: the stun holds it
    movement->AddForce({0.3f, 0});
    Step();  // decays to 0.2, then moves by (0.2, 1) x 5 x 0.02
    EXPECT_NEAR(Position().x - stunnedAt.x, 0.02f, 1e-5f);
    EXPECT_NEAR(Position().y - stunnedAt.y, 0.1f, 1e-5f);
    for (int i = 0; i < 3; ++i) Step();  // 0.1, then 0 left
    const Engine::Vector2 spent = Position();
    Step();
    EXPECT_EQ(Position(), spent);
}

TEST_F(CharacterMovementTest, ADirectionIsAUnitVectorOrNothingAndTurnsTheModel) {
    Engine::GameObject* model = Engine::GameObject::Create("model", object);
    actor->modelCharacter = model;
    Enable();
    struct Case {
        Engine::Vector2 input;
        Engine::Vector2 direction;
        float rotation;  // minus the compass angle
    };
    for (Case c : {Case{{3, 0}, {1, 0}, -90}, Case{{0, 0.5f}, {0, 1}, 0}, Case{{-2, 0}, {-1, 0}, -270},
                   Case{{0, -4}, {0, -1}, -180}, Case{{0.000005f, 0}, {0, 0}, -180}}) {
        movement->SetDirection(c.input);
        Step();
        EXPECT_NEAR(movement->direction.x, c.direction.x, 1e-6f) << c.input.x << "," << c.input.y;
        EXPECT_NEAR(movement->direction.y, c.direction.y, 1e-6f);
        EXPECT_NEAR(std::fmod(model->transform().rotation() - c.rotation, 360.0f), 0, 1e-3f) << c.rotation;
    }

    // Two-sided models flip instead; fear walks the other way along the same direction.
    movement->twoSideMode = true;
    movement->SetDirection({-1, 0});
    Step();
    EXPECT_EQ(actor->currentFacing, FacingCharacter::LEFT);
    movement->InvertMove = true;
    const float x = Position().x;
    Step();
    EXPECT_GT(Position().x, x);
}

TEST_F(CharacterMovementTest, TheSticksEventSteersAnActorWithInputUntilItsInputIsOff) {
    Vector2GameEvent stick;
    movement->inputMove = &stick;
    actor->SetActiveInput(true);
    Enable();
    stick.Raise({0, 0.5f});
    EXPECT_EQ(movement->direction, Engine::Vector2(0, 1));
    stick.Raise({});
    EXPECT_EQ(movement->direction, Engine::Vector2{});
    actor->DisableCharacter();
    EXPECT_EQ(stick.ListenerCount(), 0u);
    stick.Raise({1, 0});
    EXPECT_EQ(movement->direction, Engine::Vector2{});

    // An enemy (no input) never listens.
    Engine::GameObject* other = Engine::GameObject::Create("Enemy");
    Character* enemy = other->AddComponent<Character>();
    other->AddComponent<CharacterMovement>()->inputMove = &stick;
    enemy->Initialization(std::make_shared<CharacterInstanceSave>());
    enemy->EnableCharacter();
    EXPECT_EQ(stick.ListenerCount(), 0u);
}

TEST_F(CharacterMovementTest, AnIdleEnemysColliderIsATriggerAndAMovingOneIsSolid) {
    CharacterMovement::AddBody(*object, 0.5f);
    auto* collider = object->GetComponent<Engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    Enable();
    movement->SetDirection({1, 0});
    EXPECT_FALSE(collider->isTrigger());
    movement->SetDirection({});
    EXPECT_TRUE(collider->isTrigger());
    movement->SetDirection({1, 0});
    movement->SetEnableMove(false);  // a speed of 0 is idle too
    EXPECT_TRUE(collider->isTrigger());

    // The body moves with the physics step, by the same amounts as a bare transform.
    movement->SetEnableMove(true);
    movement->SpeedMove = 5;
    const float x = Position().x;
    Step();
    Step();
    EXPECT_NEAR(Position().x - x, 0.2f, 1e-4f);  // 5 units/s for two steps of 0.02 s

    actor->IsMain = true;  // the hero stays solid
    movement->SetDirection({});
    EXPECT_FALSE(collider->isTrigger());
}

}  // namespace
