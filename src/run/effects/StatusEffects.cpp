/*
 * Applies each status effect to its actor and takes it back. The lasting effects call the base
 * first for tint, clock and visual, then change the actor's conditions, speed or stats, and a flag
 * remembers that the change was made so that OnDisable undoes it once. The burn instead works from
 * Update on a clock of its own, while instant death and life steal do all their work in OnEnable.
 * Damage and healing both go through Health::CauseDamage.
 */
#include "run/effects/StatusEffects.h"

#include <algorithm>

#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/Health.h"
#include "run/effects/EffectInstance.h"
#include "run/effects/EffectItem.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(EffectItem);
ENGINE_REGISTER_TYPE(StunEffect);
ENGINE_REGISTER_TYPE(FreezeEffect);
ENGINE_REGISTER_TYPE(FearEffect);
ENGINE_REGISTER_TYPE(SlowEffect);
ENGINE_REGISTER_TYPE(BurnHealthEffect);
ENGINE_REGISTER_TYPE(InstantDeathEffect);
ENGINE_REGISTER_TYPE(StealHealthEffect);
ENGINE_REGISTER_TYPE(ShieldPigEffect);

namespace {

// The weapon may be gone by the time an effect acts; the damage then simply names no owner.
Character* OwnerOf(Weapon* weapon) {
    return weapon ? weapon->Owner() : nullptr;
}

// Pushes the condition unless the actor is the boss; true when pushed.
bool PushCondition(Character* affected, bool isBoss, CharacterConditionStates state) {
    // The false result stays in the caller's flag, so OnDisable later removes nothing from a boss.
    if (!affected || isBoss) return false;
    affected->AddConditionState(state);
    return true;
}

// Removes only a condition this effect added. The flag is cleared even when the actor is gone,
// which makes a repeated OnDisable harmless.
void PopCondition(Character* affected, bool& pushed, CharacterConditionStates state) {
    if (pushed && affected) affected->RemoveConditionState(state);
    pushed = false;
}

}  // namespace

void EffectInstance::ChangeEffectItem() {
    // The whole "effect && prototype" test is the condition of the choice, so a missing definition
    // is never dereferenced.
    effectController = effect && effect->effectController ? effect->effectController->Clone() : nullptr;
}

// ---------------- conditions ----------------

void StunEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    // A second OnEnable without an OnDisable between them must not add the condition twice, as
    // PopCondition removes it once.
    if (!pushed)
        pushed = PushCondition(AffectedCharacter(), AffectedIsBoss(), CharacterConditionStates::Stun);
}

void StunEffect::OnDisable() {
    BaseEffectControllerCore::OnDisable();
    PopCondition(AffectedCharacter(), pushed, CharacterConditionStates::Stun);
}

void FreezeEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    if (!pushed)
        pushed = PushCondition(AffectedCharacter(), AffectedIsBoss(), CharacterConditionStates::Frozen);
}

void FreezeEffect::OnDisable() {
    BaseEffectControllerCore::OnDisable();
    PopCondition(AffectedCharacter(), pushed, CharacterConditionStates::Frozen);
}

void FearEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    if (pushed) return;
    pushed = PushCondition(AffectedCharacter(), AffectedIsBoss(), CharacterConditionStates::Slow);
    // On a boss nothing was pushed, so its movement is not inverted either.
    if (!pushed) return;
    if (auto* movement = AffectedCharacter()->GetComponent<CharacterMovement>()) movement->InvertMove = true;
}

void FearEffect::OnDisable() {
    BaseEffectControllerCore::OnDisable();
    Character* affected = AffectedCharacter();
    // The inversion is undone before PopCondition, which clears the flag tested here.
    if (pushed && affected)
        if (auto* movement = affected->GetComponent<CharacterMovement>()) movement->InvertMove = false;
    PopCondition(affected, pushed, CharacterConditionStates::Slow);
}

// ---------------- slow ----------------

float SlowEffect::DownSpeedPercent() const {
    if (!mathLevelSlow) return downSpeedPercent;
    return static_cast<float>(mathLevelSlow->GetValueAtLevel(downSpeedPercent, level));
}

void SlowEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    Character* affected = AffectedCharacter();
    if (pushed || !affected) return;
    // Unlike stun, freeze and fear, there is no boss test here: a boss is slowed too.
    affected->AddConditionState(CharacterConditionStates::Slow);
    // A share of 0.3 gives 0.7, 0.95 is held at 0.1 and -0.2 at 1. The result is stored because
    // OnDisable must remove the very value that was added, even if the level has changed since.
    multipleSpeed = std::clamp(1 - DownSpeedPercent(), 0.1f, 1.0f);
    if (auto* movement = affected->GetComponent<CharacterMovement>())
        movement->AddMultipleSpeed(multipleSpeed);
    pushed = true;
}

void SlowEffect::OnDisable() {
    BaseEffectControllerCore::OnDisable();
    Character* affected = AffectedCharacter();
    if (pushed && affected)
        if (auto* movement = affected->GetComponent<CharacterMovement>())
            movement->RemoveMultipleSpeed(multipleSpeed);
    PopCondition(affected, pushed, CharacterConditionStates::Slow);
}

std::shared_ptr<IBaseEffectController> SlowEffect::Clone() const {
    auto clone = BaseEffectController<SlowEffect>::Clone();
    auto& slow = static_cast<SlowEffect&>(*clone);
    // The share is evaluated at this object's level while the clone's own level starts at 0, as
    // with the base duration. The cast holds because the base Clone creates a SlowEffect.
    slow.downSpeedPercent = DownSpeedPercent();
    slow.mathLevelSlow = mathLevelSlow;
    return clone;
}

// ---------------- burn ----------------

float BurnHealthEffect::DamageBurn() const {
    if (!mathLevelDamage) return damageBurn;
    return static_cast<float>(mathLevelDamage->GetValueAtLevel(damageBurn, level));
}

void BurnHealthEffect::InitData(Character* affected, Weapon* weapon, const EffectItem* effectItem) {
    BaseEffectControllerCore::InitData(affected, weapon, effectItem);
    healthAffected = affected ? affected->GetComponent<Health>() : nullptr;
    // Starting with a full interval makes the first update tick: with an interval of 1 s and a
    // frame of 0.02 s the clock reaches 1.02, ticks and keeps 0.02.
    currentTime = timeBetweenDamage;
    burnText = prefabBurnText.empty() ? nullptr : Engine::Template::Find(prefabBurnText);
}

void BurnHealthEffect::Update() {
    BaseEffectControllerCore::Update();
    currentTime += Engine::Time::deltaTime();
    // An interval of 0 or less would tick without end; it ticks once per update instead.
    if (currentTime < timeBetweenDamage) return;
    // The remainder is carried over so that ticks don't drift with the frame rate. At most one
    // tick falls per update; after a long frame the surplus is worked off in the following
    // updates.
    currentTime = timeBetweenDamage > 0 ? currentTime - timeBetweenDamage : 0;
    Health* health = healthAffected.Get();
    if (!health) return;
    // The overrides live on the shared Health, so they are set just for this one call and reset
    // after it; otherwise later damage from other sources would show in the burn's style.
    health->OverrideColor = colorBurn;
    health->OverrideTextPrefab = burnText;
    Weapon* weapon = WeaponCause();
    health->CauseDamage(DamageBurn(), OwnerOf(weapon), weapon, nullptr, false, false);
    // The burn may have killed the actor and sent its object back to the pool; the health stays.
    if (Health* still = healthAffected.Get()) {
        still->OverrideColor = Engine::Color::white();
        still->OverrideTextPrefab = nullptr;
    }
}

std::shared_ptr<IBaseEffectController> BurnHealthEffect::Clone() const {
    auto clone = BaseEffectController<BurnHealthEffect>::Clone();
    auto& burn = static_cast<BurnHealthEffect&>(*clone);
    // The damage is copied at its base value, not evaluated as the slow's share is, so the clone's
    // own level decides what a tick deals.
    burn.damageBurn = damageBurn;
    burn.colorBurn = colorBurn;
    burn.prefabBurnText = prefabBurnText;
    burn.mathLevelDamage = mathLevelDamage;
    burn.timeBetweenDamage = timeBetweenDamage;
    return clone;
}

void BurnHealthEffect::MergeOldEffect(IBaseEffectController& old) {
    BaseEffectControllerCore::MergeOldEffect(old);
    // Has to follow InitData, which would reset the clock. With an interval of 1 s and an old
    // clock of 0.7, the next tick comes 0.3 s later; without this every re-cast would tick at
    // once.
    if (auto* oldBurn = dynamic_cast<BurnHealthEffect*>(&old)) currentTime = oldBurn->currentTime;
}

// ---------------- instant death ----------------

void InstantDeathEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    Character* affected = AffectedCharacter();
    if (!affected || AffectedIsBoss()) return;
    if (const Engine::Template* impact = dataEffect ? dataEffect->GetModel(IMPACT_MODEL) : nullptr) {
        // The pool handle is local because the prototype itself may be applied to many actors and
        // should keep no state from one of them.
        Engine::Ref<Engine::Pool> pool;
        if (Engine::GameObject* burst = GameObjectExtensions::SpawnFromPool(*impact, POOL_VFX, pool, 10)) {
            // The burst is placed before the damage, which may send the actor's object back to its
            // pool. It gets a position rather than a parent, so it can outlast the actor for its
            // 0.6 s.
            burst->transform().SetPosition(affected->transform().position());
            if (Engine::Pool* owner = pool.Get()) owner->Despawn(burst, 0.6f);
        }
    }
    if (Health* health = affected->GetComponent<Health>()) {
        Weapon* weapon = WeaponCause();
        health->CauseDamage(health->CurrentHealth(), OwnerOf(weapon), weapon, nullptr, false, false);
    }
}

// ---------------- life steal ----------------

void StealHealthEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    // The heal goes to the weapon's owner, not to the affected actor; a healthValue of 5 becomes a
    // damage of -5.
    Character* owner = OwnerOf(WeaponCause());
    if (!owner) return;
    if (Health* health = owner->GetComponent<Health>())
        health->CauseDamage(-healthValue, nullptr, nullptr, nullptr, false, false);
}

std::shared_ptr<IBaseEffectController> StealHealthEffect::Clone() const {
    auto clone = BaseEffectController<StealHealthEffect>::Clone();
    static_cast<StealHealthEffect&>(*clone).healthValue = healthValue;
    return clone;
}

// ---------------- stat shield ----------------

void ShieldPigEffect::InitData(Character* affected, Weapon* weapon, const EffectItem* effectItem) {
    BaseEffectControllerCore::InitData(affected, weapon, effectItem);
    // Each run gets its own booster, so two shields from one prototype can be told apart in the
    // actor's list.
    boosterInstance = booster ? booster->Clone() : nullptr;
}

void ShieldPigEffect::OnEnable() {
    BaseEffectControllerCore::OnEnable();
    Character* affected = AffectedCharacter();
    if (applied || !affected) return;
    // The booster joins the list before RefreshData, so the refresh already sees it. Without a
    // booster the animator bool is still set.
    if (boosterInstance) affected->statsInstance.push_back(boosterInstance);
    affected->RefreshData();
    affected->SetBool(SHIELD_PARAMETER, true);
    applied = true;
}

void ShieldPigEffect::OnDisable() {
    BaseEffectControllerCore::OnDisable();
    Character* affected = AffectedCharacter();
    if (!applied || !affected) return;
    applied = false;
    if (boosterInstance) {
        auto& stats = affected->statsInstance;
        // Found by pointer, not by content, so an equal booster of another effect stays. It may be
        // absent if something else has changed the list.
        auto it = std::find(stats.begin(), stats.end(), boosterInstance);
        if (it != stats.end()) stats.erase(it);
    }
    affected->RefreshData();
    affected->SetBool(SHIELD_PARAMETER, false);
}

std::shared_ptr<IBaseEffectController> ShieldPigEffect::Clone() const {
    auto clone = BaseEffectController<ShieldPigEffect>::Clone();
    // Only the prototype is shared; the clone makes its boosterInstance in its own InitData.
    static_cast<ShieldPigEffect&>(*clone).booster = booster;
    return clone;
}

}  // namespace GRV::Scripts::Core
