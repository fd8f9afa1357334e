/*
 * Fetches the hero through the run manager and works out approach and facing. ApproachDirection
 * builds on ApproachGoal, and both normalise through UnitOrZero, so coinciding points give a zero
 * vector instead of a division by zero.
 */
#include "run/ai/MainPlayerTarget.h"

#include "engine/GameObject.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core::AI {

namespace {

constexpr float ZeroLength = 1e-5f;

Engine::Vector2 UnitOrZero(Engine::Vector2 v) {
    const float m = v.Magnitude();
    return m > ZeroLength ? v / m : Engine::Vector2{};
}

}  // namespace

Character* MainPlayer() {
    GameCoreManager* core = GameCoreManager::Instance();
    Character* hero = core ? core->MainPlayer() : nullptr;
    if (!hero || hero->gameObject().IsBeingDestroyed()) return nullptr;
    return hero;
}

Character* LiveMainPlayer() {
    Character* hero = MainPlayer();
    return hero && !hero->IsDead() ? hero : nullptr;
}

// Hero at (10,0), actor at (2,0) and standOff 3 give (7,0). An actor exactly on the hero gets the
// hero's own position.
Engine::Vector2 ApproachGoal(Engine::Vector2 h, Engine::Vector2 p, float standOff) {
    return h - UnitOrZero(h - p) * standOff;
}

Engine::Vector2 ApproachDirection(Engine::Vector2 h, Engine::Vector2 p, float standOff) {
    return UnitOrZero(ApproachGoal(h, p, standOff) - p);
}

void FaceToward(Character& actor, Engine::Vector2 h) {
    actor.Flip(h.x - actor.transform().position().x > 0 ? FacingCharacter::RIGHT : FacingCharacter::LEFT);
}

}  // namespace GRV::Scripts::Core::AI
