/*
 * Moves an actor by its direction plus a decaying knock-back force, and keeps the animator and
 * collider in step with that motion. Input and other callers only set state; the body itself moves
 * in the physics step, through MoveBody. FixedEveryFrame does this for an authorised ability, and
 * FixedUpdate covers knock-back while it is not authorised. Nearly every setter ends in
 * UpdateAnimator, which writes to the animator only when a value differs from its cached copy or
 * the update is forced.
 */
#include "run/actors/CharacterMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/actors/AnimatorMachine.h"
#include "run/actors/Character.h"
#include "run/input/Vector2GameEvent.h"

namespace GRV::Scripts::Core {

namespace {

constexpr float ZeroLength = 1e-5f;    // a direction or force this short counts as none
constexpr float ZeroSquared = 1e-10f;  // the same, squared, for the animator's tests

// Scales to length 1, so (3, 4) becomes (0.6, 0.8). The threshold keeps a zero or tiny vector from
// being divided by its own length.
Engine::Vector2 UnitOrZero(Engine::Vector2 v) {
    const float m = v.Magnitude();
    return m > ZeroLength ? v / m : Engine::Vector2{};
}

}  // namespace

// ---------------- creation ----------------

void CharacterMovement::Awake() {
    _rigidbody2D = GetComponent<Engine::Rigidbody2D>();
    SetCharacterOnwer(GetComponent<Character>());
    const Character* owner = CharacterOnwer();
    IAnimator* animator = owner ? owner->_animatorModel.get() : nullptr;
    // Remembers which parameters the animator has; without an animator both flags are false.
    walkingAnimation = animator && animator->HasParameter(ANIM_WALKING);
    speedParameter = animator && animator->HasParameter(SPEED);
}

void CharacterMovement::OnDestroy() {
    // The listener captures this object, so it must be gone before the object is, or the next
    // input would call into a destroyed component.
    if (inputListener && inputMove) inputMove->RemoveListener(inputListener);
    inputListener = 0;
}

// ---------------- direction, force and speed ----------------

void CharacterMovement::SetDirection(Engine::Vector2 value) {
    const Engine::Vector2 before = direction;
    direction = UnitOrZero(value);
    UpdateAnimator(false);
    // Compared after normalising, so a longer input in the same direction normally leaves no trace
    // event.
    if (direction != before) TraceHero("hero_direction");
}

// The hero's way across the map, for the trace: each change of direction, and its place every half
// second while it moves.
void CharacterMovement::TraceHero(const char* event) const {
    if (!Engine::Trace::Enabled()) return;
    const Character* owner = CharacterOnwer();
    if (!owner || !owner->IsMain) return;
    const Engine::Vector2 p = BodyPosition();
    Engine::Trace::Event(
        event,
        {{"x", p.x}, {"y", p.y}, {"dirX", direction.x}, {"dirY", direction.y}, {"speed", CurrentSpeed()}});
}

void CharacterMovement::SetDirectionInput(Engine::Vector2 value) {
    // A zero input that arrives during destruction is dropped, because SetDirection would go on to
    // the owner's animator and collider.
    if (value == Engine::Vector2{} && (IsBeingDestroyed() || gameObject().IsBeingDestroyed())) return;
    SetDirection(value);
}

void CharacterMovement::AddForce(Engine::Vector2 force) {
    // The new force replaces what is left of the old one; forces do not sum.
    if (AbleKnockBack) forceManual = force;
    UpdateAnimator(false);
}

void CharacterMovement::Run(bool value) {
    runBooster = value;
    UpdateAnimator(false);
    if (!onRunFeedbacks) return;
    if (value)
        onRunFeedbacks->PlayFeedbacks(transform().position());
    else
        onRunFeedbacks->StopFeedbacks();
}

void CharacterMovement::SetRunBooster(bool value) {
    // Same flag as Run, but without playing or stopping the feedbacks.
    runBooster = value;
    UpdateAnimator(false);
}

void CharacterMovement::AddMultipleSpeed(float multiplier) {
    multipleSpeeds.push_back(multiplier);
    OnMultipleSpeedsChanged();
}

void CharacterMovement::RemoveMultipleSpeed(float multiplier) {
    // Matches by exact float value and removes one entry, so callers must pass the very number
    // they added, and a multiplier added twice needs two removals.
    auto it = std::find(multipleSpeeds.begin(), multipleSpeeds.end(), multiplier);
    if (it == multipleSpeeds.end()) return;
    multipleSpeeds.erase(it);
    OnMultipleSpeedsChanged();
}

void CharacterMovement::SetMultipleSpeeds(std::vector<float> multipliers) {
    multipleSpeeds = std::move(multipliers);
    OnMultipleSpeedsChanged();
}

void CharacterMovement::OnMultipleSpeedsChanged() {
    // Multiplies the whole list again instead of dividing one factor out, so a multiplier of 0 can
    // be undone. An empty list gives 1; {0.5, 2, 0.5} gives 0.5.
    float product = 1;
    for (float m : multipleSpeeds) product *= m;
    _cacheMultipleSpeed = product;
    UpdateAnimator(false);
}

void CharacterMovement::SetSpeedMoveProp(float value) {
    SpeedMove = value;
    UpdateAnimator(false);
}

void CharacterMovement::SetEnableMove(bool value) {
    enableMove = value;
    UpdateAnimator(true);
}

float CharacterMovement::CurrentSpeed() const {
    // With SpeedMove 4, multipliers giving 0.5 and a run factor of 1.5, running gives 3; with
    // enableMove off the result is 0 whatever the rest.
    return SpeedMove * _cacheMultipleSpeed * (runBooster ? factorSpeedOnRun : 1.0f) *
           (enableMove ? 1.0f : 0.0f);
}

// ---------------- the physics step ----------------

// The run factor and enableMove do not slow the decay: a rooted actor still loses its knock-back.
void CharacterMovement::DecayForce() {
    // The length shrinks linearly and stops at 0, so the force never turns round. With SpeedMove
    // 5, a step of 0.02, multiplier 1 and MutipleBackOnForce 10, a force of length 2 loses 1 per
    // call.
    const float m = std::max(0.0f, forceManual.Magnitude() - SpeedMove * Engine::Time::fixedDeltaTime() *
                                                                 _cacheMultipleSpeed * MutipleBackOnForce);
    forceManual = UnitOrZero(forceManual) * m;
}

void CharacterMovement::MoveBody() {
    // InvertMove turns only the chosen direction; the knock-back keeps its own.
    const float s = InvertMove ? -1.0f : 1.0f;
    // The force is scaled by speed just like the direction. At speed 5 and a step of 0.02,
    // direction (1, 0) with force (-3, 0) moves the body by (-0.2, 0).
    const Engine::Vector2 step =
        (forceManual + direction * s) * (CurrentSpeed() * Engine::Time::fixedDeltaTime());
    if (step == Engine::Vector2{}) return;
    MoveBodyTo(BodyPosition() + step);
    // Counts only steps that moved the body; 25 of them make half a second when a step is 0.02 s.
    if (++movedSteps % 25 == 0) TraceHero("hero_position");
}

void CharacterMovement::FixedEveryFrame() {
    abilityAuthorized = AbilityAuthorized();
    DecayForce();
    MoveBody();
    if (!abilityAuthorized || !rotateModelFollowDirection) return;
    Character* owner = CharacterOnwer();
    if (twoSideMode) {
        // Purely vertical movement leaves the actor facing the way it last did.
        if (owner && direction.x != 0)
            owner->Flip(direction.x > 0 ? FacingCharacter::RIGHT : FacingCharacter::LEFT);
        return;
    }
    if (!owner || !owner->modelCharacter || direction == Engine::Vector2{}) return;
    // The compass angle: clockwise from up.
    float compass = std::atan2(direction.x, direction.y) * 180.0f / 3.14159265f;
    // Brings the angle into 0 to 360: direction (-1, 0) gives -90, which becomes 270, and the
    // model's rotation is set to -270.
    if (direction.x < 0) compass += 360;
    owner->modelCharacter->transform().SetRotation(-compass);
}

void CharacterMovement::FixedUpdate() {
    const Character* owner = CharacterOnwer();
    if (owner && owner->IsDead()) return;
    DecayForce();
    // Moves only when the ability is not authorised, since otherwise FixedEveryFrame makes the
    // move and the body would be moved twice. A stunned actor can thus still be pushed back.
    if (forceManual.Magnitude() > 0 && !AbilityAuthorized()) MoveBody();
}

// ---------------- the ability's moments ----------------

void CharacterMovement::EnableAbility() {
    CharacterAbility::EnableAbility();
    RefreshAnimatorCache();
    // Set before the forced update, because enableMove feeds CurrentSpeed and so decides both
    // animator values.
    enableMove = AbilityAuthorized();
    UpdateAnimator(true);
}

void CharacterMovement::OnEnableInput(bool enabled) {
    const Character* owner = CharacterOnwer();
    if (!owner || !owner->Controller() || !inputMove) return;
    // A non-zero inputListener marks an existing subscription, so enabling twice does not deliver
    // each input twice.
    if (enabled && !inputListener)
        inputListener = inputMove->AddListener([this](Engine::Vector2 value) { SetDirectionInput(value); });
    else if (!enabled && inputListener) {
        inputMove->RemoveListener(inputListener);
        inputListener = 0;
    }
}

void CharacterMovement::OnChangeState() {
    CharacterAbility::OnChangeState();
    const Character* owner = CharacterOnwer();
    // A dead actor drops its knock-back at once, as FixedUpdate no longer decays it.
    if (owner && owner->IsDead()) forceManual = {};
}

void CharacterMovement::OnSpawn() {
    // Clears multipliers left from an earlier use. This comes before the cache resets because
    // SetMultipleSpeeds runs UpdateAnimator, which may write those caches.
    if (!multipleSpeeds.empty()) SetMultipleSpeeds({});
    cacheAnimatorWalking = false;
    cahcesSeedAnimator = 0;
}

// ---------------- the animator ----------------

void CharacterMovement::RefreshAnimatorCache() {
    const Character* owner = CharacterOnwer();
    IAnimator* animator = owner ? owner->_animatorModel.get() : nullptr;
    if (!animator) return;
    // Takes the animator's present value as the baseline for later change tests.
    cacheAnimatorWalking = walkingAnimation && animator->GetBool(ANIM_WALKING);
    // Only the engine animator has hashes, and only it can read a float by name: a graph's speed is
    // not read back (the forced update that follows sets it anyway).
    if (dynamic_cast<AnimatorMachine*>(animator)) {
        cahcesSeedAnimator = speedParameter ? animator->GetFloat(SPEED) : 0;
        walkingHash = Engine::Animator::StringToHash(ANIM_WALKING);
        speedHash = Engine::Animator::StringToHash(SPEED);
    }
}

void CharacterMovement::UpdateAnimator(bool forceUpdate) {
    Character* owner = CharacterOnwer();
    // Knock-back does not count as moving here. For an initialised actor that is not the main one,
    // the collider is a trigger while idle and solid while it moves by its own direction.
    const bool idle = CurrentSpeed() == 0 || direction.SqrMagnitude() < ZeroSquared;
    if (owner && !owner->IsMain && owner->IsInitialized()) SetColliderTrigger(idle);
    IAnimator* animator = owner ? owner->_animatorModel.get() : nullptr;
    if (forceUpdate) {
        // A forced update looks the parameters up again, so it also fits an animator that was
        // replaced since Awake.
        walkingAnimation = animator && animator->HasParameter(ANIM_WALKING);
        speedParameter = animator && animator->HasParameter(SPEED);
        RefreshAnimatorCache();
    }
    if (!animator) return;
    // Walking needs a direction, some speed and no remaining force, so the walk animation pauses
    // until a knock-back has run out.
    const bool walking = direction.SqrMagnitude() >= ZeroSquared &&
                         forceManual.SqrMagnitude() < ZeroSquared && CurrentSpeed() != 0;
    if (walking != cacheAnimatorWalking || forceUpdate) {
        cacheAnimatorWalking = walking;
        // A hash of 0 means RefreshAnimatorCache has not found an engine animator, so the
        // parameter is set by name.
        if (walkingHash != 0)
            animator->SetBool(walkingHash, walking);
        else
            animator->SetBool(ANIM_WALKING, walking);
    }
    if (speedParameter) {
        // Speed 3 with NormalizeSpeed 2 gives 1.5; a NormalizeSpeed of 0 gives 0 instead of a
        // division by zero.
        const float v = NormalizeSpeed != 0 ? CurrentSpeed() / NormalizeSpeed : 0;
        // The tolerance is about the smallest positive float, so practically any change is
        // written.
        if (std::fabs(v - cahcesSeedAnimator) > 1e-45f || forceUpdate) {
            if (speedHash != 0)
                animator->SetFloat(speedHash, v);
            else
                animator->SetFloat(SPEED, v);
            cahcesSeedAnimator = v;
        }
    }
}

// ---------------- the body ----------------
// An actor without a rigid body (a test's bare object) moves its transform instead.

Engine::Vector2 CharacterMovement::BodyPosition() const {
    if (const Engine::Rigidbody2D* body = _rigidbody2D.Get()) return body->position();
    return transform().position();
}

void CharacterMovement::MoveBodyTo(Engine::Vector2 position) {
    if (Engine::Rigidbody2D* body = _rigidbody2D.Get())
        body->MovePosition(position);
    else
        transform().SetPosition(position);
}

void CharacterMovement::SetColliderTrigger(bool trigger) {
    // Looked up on first need and kept; while none is found, each call searches again.
    if (!_Collider2D) _Collider2D = GetComponent<Engine::Collider2D>();
    if (Engine::Collider2D* collider = _Collider2D.Get(); collider && collider->isTrigger() != trigger)
        collider->SetIsTrigger(trigger);
}

void CharacterMovement::AddBody(Engine::GameObject& object, float radius) {
    auto* body = object.GetOrAddComponent<Engine::Rigidbody2D>();
    // A dynamic body without gravity or rotation, so that it moves by MoveBodyTo and contacts do
    // not spin it.
    body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    // An existing collider keeps its shape; radius applies only to a circle added here.
    if (!object.GetComponent<Engine::Collider2D>())
        object.AddComponent<Engine::CircleCollider2D>()->SetRadius(radius);
}

}  // namespace GRV::Scripts::Core
