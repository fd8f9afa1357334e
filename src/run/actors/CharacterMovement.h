#pragma once
// The actor ability that moves the actor's body in the physics step: along its direction (the
// hero's stick, an enemy's decisions, a skill) at its current speed, plus a knock-back force that
// decays every step. It turns or flips the model toward the direction, feeds the animator's
// "Walking" and "Speed", and makes an idle enemy's collider a trigger (moving enemies are solid).
//
// Current speed = SpeedMove x the product of the speed multipliers x (factorSpeedOnRun while the
// run booster is on) x (1 while movement is enabled, else 0). The knock-back moves the actor scaled
// by the current speed too, so an actor whose speed is 0 is not pushed.
//
// Two paths run each physics step. The actor calls FixedEveryFrame while the ability is authorised:
// decay, move, turn. The component's own step (skipped once the actor is dead) decays again and,
// only while the ability is blocked (stunned, frozen, paused), moves while knock-back is left: so
// an authorised actor loses its knock-back twice as fast, and a blocked one drifts along its last
// direction while the knock-back lasts.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "run/actors/CharacterAbility.h"
#include "run/actors/FeedbackAction.h"

namespace Engine {
class Rigidbody2D;
class Collider2D;
}  // namespace Engine

namespace GRV::Scripts::Core {

class Vector2GameEvent;

class CharacterMovement : public CharacterAbility, public Engine::IPoolable {
public:
    float SpeedMove = 5;       // base speed, world units per second; the speed stat writes it
    float NormalizeSpeed = 5;  // divisor of the animator's "Speed"; the speed stat writes it too
    float factorSpeedOnRun = 2;
    bool rotateModelFollowDirection = true;
    bool twoSideMode = false;               // flip left and right instead of rotating
    Engine::Vector2 direction;              // unit length or zero
    float MutipleBackOnForce = 1;           // factor of the knock-back decay
    Vector2GameEvent* inputMove = nullptr;  // the stick's direction event
    FeedbackAction onRunFeedbacks;
    bool AbleKnockBack = true;  // off on bosses
    static inline const std::string ANIM_WALKING = "Walking";
    static inline const std::string SPEED = "Speed";

    // Normalises (a length of 1e-5 or less is zero) and refreshes the animator.
    void SetDirection(Engine::Vector2 value);
    // The stick's listener: a zero arriving once the actor is being destroyed is ignored.
    void SetDirectionInput(Engine::Vector2 value);
    // Input-action callbacks.
    void OnMove(Engine::Vector2 actionValue) { SetDirection(actionValue); }
    void OnStopMove() { SetDirection({}); }
    // A knock-back, taken only when AbleKnockBack.
    void AddForce(Engine::Vector2 force);
    // The run booster with its feedback; RunBooster sets the same without it.
    void Run(bool value);
    bool RunBooster() const { return runBooster; }
    void SetRunBooster(bool value);

    // Speed multipliers (slows add 1 - share, roots add 0); every change recomputes the product.
    void AddMultipleSpeed(float multiplier);
    // Removes the first equal one.
    void RemoveMultipleSpeed(float multiplier);
    const std::vector<float>& MultipleSpeeds() const { return multipleSpeeds; }
    void SetMultipleSpeeds(std::vector<float> multipliers);
    float CacheMultipleSpeed() const { return _cacheMultipleSpeed; }

    void SetSpeedMoveProp(float value);
    bool EnableMove() const { return enableMove; }
    void SetEnableMove(bool value);
    bool InvertMove = false;  // walk against the direction (fear)
    float CurrentSpeed() const;
    Engine::Vector2 forceManual;  // the current knock-back

    // Gives an actor's object what moving needs: a dynamic body without gravity or turning (the map
    // is seen from above) and, when it has none, a circle collider of this radius.
    static void AddBody(Engine::GameObject& object, float radius);

    // Pool notices: a reused actor starts without multipliers.
    virtual void OnSpawn();
    virtual void OnDespawn() {}
    void OnSpawned() override { OnSpawn(); }
    void OnDespawned() override { OnDespawn(); }
    virtual void UpdateAnimator(bool forceUpdate);

    void FixedEveryFrame() override;
    void EnableAbility() override;
    void OnEnableInput(bool enabled) override;
    void OnChangeState() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    void OnMultipleSpeedsChanged();
    void DecayForce();
    void MoveBody();
    void RefreshAnimatorCache();
    Engine::Vector2 BodyPosition() const;
    void MoveBodyTo(Engine::Vector2 position);
    void SetColliderTrigger(bool trigger);
    void TraceHero(const char* event) const;

    std::vector<float> multipleSpeeds;
    bool runBooster = false;
    bool enableMove = true;
    float _cacheMultipleSpeed = 1;
    bool walkingAnimation = false, speedParameter = false;
    int walkingHash = 0, speedHash = 0;
    bool cacheAnimatorWalking = false;
    float cahcesSeedAnimator = 0;
    bool abilityAuthorized = false;
    Engine::Ref<Engine::Rigidbody2D> _rigidbody2D;
    Engine::Ref<Engine::Collider2D> _Collider2D;
    uint32_t inputListener = 0;
    uint32_t movedSteps = 0;
};

}  // namespace GRV::Scripts::Core
