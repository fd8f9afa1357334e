/*
 * Carries out the concrete skills on top of the base's execute, lock, activate and complete steps.
 * With no delays the base runs the lock and then the activation inside OnExecuteController, so a
 * subclass must have its state ready before that call if those steps use it. Speed holds, speed
 * raises, stat copies and multipliers are counted or remembered by the skill that placed them, so
 * that it takes back only its own. The completion overrides call the base first, so the finish
 * callback runs before their own cleanup. OnDestroy completes an active skill and then gives up
 * what is still held.
 */
#include "combat/skills/ActiveSkills.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "framework/util/MathExtends.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

// SkillJumpCore is not registered: it is only the shared base of SkillJump and PigSkill.
ENGINE_REGISTER_TYPE(SkillRun);
ENGINE_REGISTER_TYPE(SkillJump);
ENGINE_REGISTER_TYPE(PigSkill);
ENGINE_REGISTER_TYPE(SkillGiant);
ENGINE_REGISTER_TYPE(MaySayRunning);
ENGINE_REGISTER_TYPE(CastEffectOnSelf);

namespace {

// Null when the owner is gone, so callers test the result before touching the speed.
CharacterMovement* MovementOf(Character* owner) {
    return owner ? owner->GetComponent<CharacterMovement>() : nullptr;
}

}  // namespace

// ---------------- SkillRun ----------------

std::shared_ptr<ISkillController> SkillRun::Clone() const {
    auto clone = CloneBase();
    clone->speedExtra = speedExtra;
    clone->flipToTarget = flipToTarget;
    clone->updateDirectionToTarget = updateDirectionToTarget;
    return clone;
}

void SkillRun::OnStart() {
    BaseSkillActiveControllerCore::OnStart();
    movement = MovementOf(Owner());
}

void SkillRun::OnExecuteController(std::function<void()> onFinish) {
    // The reset and the hold come before the base call, which may lock and activate before it
    // returns. With delayActive 0, OnActiveSkill has already run by then; a hold placed afterwards
    // would outlast the activation meant to release it, and a late reset would wipe a lock just
    // taken.
    lockTarget = false;
    if (CharacterMovement* move = movement.Get()) {
        move->AddMultipleSpeed(0);
        ++holds;
        stopMove = true;
    }
    BaseSkillActiveControllerCore::OnExecuteController(std::move(onFinish));
}

// The direction is the raw difference to the aim, not a unit vector. A target straight above or
// below (x difference 0) turns the owner left.
void SkillRun::Steer(Engine::Vector2 aim) {
    CharacterMovement* move = movement.Get();
    if (!move) return;
    const Engine::Vector2 direction = aim - move->transform().position();
    move->SetDirection(direction);
    if (flipToTarget)
        if (Character* owner = Owner())
            owner->Flip(direction.x > 0 ? FacingCharacter::RIGHT : FacingCharacter::LEFT);
}

void SkillRun::LockTarget() {
    BaseSkillActiveControllerCore::LockTarget();
    Engine::GameObject* target = Target();
    // Without a target lockTarget stays false, and Update then leaves the direction alone instead
    // of steering to a stale posLock.
    if (!target) return;
    posLock = target->transform().position();
    lockTarget = true;
    Steer(posLock);
}

void SkillRun::OnActiveSkill() {
    BaseSkillActiveControllerCore::OnActiveSkill();
    CharacterMovement* move = movement.Get();
    if (!move) return;
    // One activation releases one hold. If a second execution began during the first wind-up,
    // holds is 2: the first activation leaves 1 and stopMove stays true, the second brings it to
    // 0.
    if (holds > 0) {
        move->RemoveMultipleSpeed(0);
        --holds;
    }
    stopMove = holds > 0;
    move->SetSpeedMoveProp(move->SpeedMove + speedExtra);
    ++speedRaises;
}

void SkillRun::Update() {
    BaseSkillActiveControllerCore::Update();
    if (!updateDirectionToTarget) return;
    Engine::GameObject* target = Target();
    // While a delayed lock is still pending the actor is not steered; after it, each frame aims
    // again at the fixed posLock.
    if (!target || (delayLockTarget && !lockTarget)) return;
    Steer(lockTarget ? posLock : target->transform().position());
}

// Example: base speed 3 and speedExtra 5, activated twice, gives 13; completion subtracts 5 * 2
// and returns to 3. The subtraction works on the current speed, so changes made by others in the
// meantime survive.
void SkillRun::OnComplete() {
    BaseSkillActiveControllerCore::OnComplete();
    if (CharacterMovement* move = movement.Get(); move && speedRaises > 0)
        move->SetSpeedMoveProp(move->SpeedMove - speedExtra * speedRaises);
    speedRaises = 0;
}

void SkillRun::ReleaseHolds() {
    if (CharacterMovement* move = movement.Get())
        for (; holds > 0; --holds) move->RemoveMultipleSpeed(0);
    holds = 0;
    stopMove = false;
}

void SkillRun::OnDestroy() {
    BaseSkillActiveControllerCore::OnDestroy();
    // The base call has stopped the pending wind-up, so no activation will come to release a
    // remaining hold.
    if (stopMove) ReleaseHolds();
}

// ---------------- SkillJump and PigSkill ----------------

SkillJumpCore::~SkillJumpCore() {
    // The flight's callbacks reach this skill: none may run once it is freed.
    tween.Kill();
}

// The curve is shared with the clone through its pointer, not duplicated: editing its keys affects
// both.
void SkillJumpCore::CopyTuning(SkillJumpCore& clone) const {
    BaseSkillActiveControllerCore::CopyTuning(clone);
    clone.durationJump = durationJump;
    clone.jumpHeight = jumpHeight;
    clone.curveJump = curveJump;
}

void SkillJumpCore::OnExecuteController(std::function<void()> onFinish) {
    BaseSkillActiveControllerCore::OnExecuteController(std::move(onFinish));
    if (CharacterMovement* move = MovementOf(Owner())) {
        // The hold does not stop the leap itself, because the flight writes the owner's position
        // directly.
        move->AddMultipleSpeed(0);
        ++holds;
        stopMove = true;
    }
}

void SkillJumpCore::LockTarget() {
    BaseSkillActiveControllerCore::LockTarget();
    if (Engine::GameObject* target = Target()) posJump = target->transform().position();
}

// The end point is copied here, so a lock that comes later does not bend a flight under way. With
// timeLockTarget 1 and delayActive 0.5, the leap starts before the lock and uses the earlier
// posJump.
void SkillJumpCore::OnActiveSkill() {
    BaseSkillActiveControllerCore::OnActiveSkill();
    Character* owner = Owner();
    if (!owner) return;
    Engine::Transform& body = owner->transform();
    body.SetLocalZ(0);
    const Engine::Vector3 start(body.position());
    const Engine::Vector3 end(posJump.x, posJump.y, 0);
    // Two flights at once would both write the owner's position, so the earlier one ends first.
    tween.Kill();
    tween = {};
    // Shared by the tween's getter, setter and update callback, so the value outlives this call.
    // It runs from 0 to 1 as the fraction of the path covered.
    auto progress = std::make_shared<float>(0);
    tween = Engine::Tween::To<float>([progress] { return *progress; },
                                     [progress](float value) { *progress = value; }, 1.0f, durationJump)
                .SetTarget(&owner->gameObject());
    if (curveJump)
        tween.SetEase(*curveJump);
    else
        tween.SetEase(Engine::Ease::Linear);
    tween.OnUpdate([this, progress, start, end] {
        if (Character* owner = Owner()) {
            const Engine::Vector3 point = MathExtends::paraboldDraw(start, end, jumpHeight, *progress);
            owner->transform().SetPosition({point.x, point.y});
        }
    });
    tween.OnComplete([this] {
        // Cleared before landing, so that a new leap started from the landing keeps its own
        // handle.
        tween = {};
        OnLanded();
    });
}

void SkillJumpCore::ReleaseHolds() {
    if (CharacterMovement* move = MovementOf(Owner()))
        for (; holds > 0; --holds) move->RemoveMultipleSpeed(0);
    holds = 0;
    stopMove = false;
}

void SkillJumpCore::OnLanded() {
    ReleaseHolds();
}

// A flight cut off here does not reach OnLanded, so the holds are released directly. stopMove is
// true from construction, but with holds at 0 the release removes nothing.
void SkillJumpCore::OnDestroy() {
    BaseSkillActiveControllerCore::OnDestroy();
    if (stopMove) ReleaseHolds();
    tween.Kill();
    tween = {};
}

void PigSkill::OnLanded() {
    SkillJumpCore::OnLanded();
    if (Character* owner = Owner())
        owner->ActiveSkill(ChainedSkill, [this, alive = AliveToken()] {
            // The token is checked before the skill is touched, since the chained skill may finish
            // after this one is freed. If durationSkill has already run out, this is a second
            // completion and calls the kept finish callback again.
            if (alive.lock()) OnComplete();
        });
}

// ---------------- SkillGiant ----------------

std::shared_ptr<ISkillController> SkillGiant::Clone() const {
    auto clone = CloneBase();
    clone->boosterStats = boosterStats;
    return clone;
}

void SkillGiant::OnExecuteController(std::function<void()> onFinish) {
    BaseSkillActiveControllerCore::OnExecuteController(std::move(onFinish));
    Character* owner = Owner();
    if (!owner) return;
    for (const auto& prototype : boosterStats) {
        if (!prototype) continue;
        // The level is written into a copy because the prototypes are shared by all clones of this
        // skill.
        std::shared_ptr<BoosterStat> copy = prototype->Clone();
        copy->Level = Level();
        owner->statsInstance.push_back(copy);
        boosters.push_back(std::move(copy));
    }
    owner->RefreshData();
}

// Copies are matched by pointer, so an equal booster from another source stays in the stats.
void SkillGiant::OnComplete() {
    BaseSkillActiveControllerCore::OnComplete();
    if (Character* owner = Owner())
        for (const auto& copy : boosters) std::erase(owner->statsInstance, copy);
    boosters.clear();
}

// ---------------- MaySayRunning ----------------

std::shared_ptr<ISkillController> MaySayRunning::Clone() const {
    auto clone = CloneBase();
    clone->extraSpeed = extraSpeed;
    clone->effectOnComplete = effectOnComplete;
    return clone;
}

void MaySayRunning::OnActiveSkill() {
    BaseSkillActiveControllerCore::OnActiveSkill();
    CharacterMovement* move = MovementOf(Owner());
    if (!move) return;
    // A second activation before a completion (an earlier wind-up still running) swaps the
    // multiplier rather than stacking one that no completion would take away.
    if (speedAdded) move->RemoveMultipleSpeed(extraSpeedValue);
    // An extraSpeed of 0.5 gives a multiplier of 1.5. The value is stored because removal goes by
    // value, and the level may have changed by completion.
    extraSpeedValue = float(extraSpeed.GetValueLevel(Level()) + 1);
    move->AddMultipleSpeed(extraSpeedValue);
    speedAdded = true;
}

void MaySayRunning::OnComplete() {
    BaseSkillActiveControllerCore::OnComplete();
    Character* owner = Owner();
    // Only the multiplier this skill placed: a completion in the wind-up, or a second completion,
    // must not take away someone else's entry of the same value (a stun's 0 among them).
    if (speedAdded) {
        if (CharacterMovement* move = MovementOf(owner)) move->RemoveMultipleSpeed(extraSpeedValue);
        speedAdded = false;
    }
    if (!owner) return;
    Health* health = owner->GetComponent<Health>();
    // A completion caused by the owner's death casts nothing; one during the wind-up still casts,
    // though no multiplier was placed.
    if (health && health->CurrentHealth() > 0) owner->CastEffect(owner, effectOnComplete, nullptr, 1);
}

// ---------------- CastEffectOnSelf ----------------

std::shared_ptr<ISkillController> CastEffectOnSelf::Clone() const {
    auto clone = CloneBase();
    clone->effect = effect;
    return clone;
}

// Completion does not take the effect back.
void CastEffectOnSelf::OnActiveSkill() {
    BaseSkillActiveControllerCore::OnActiveSkill();
    if (Character* owner = Owner()) owner->CastEffect(owner, effect, nullptr, 1);
}

}  // namespace GRV::Scripts::Core
