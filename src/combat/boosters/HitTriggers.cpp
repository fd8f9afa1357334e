/*
 * Answers combat and pickup notices with extra effects, heals, returned damage or coins for the
 * owner of an item. OnStart subscribes to the event bus, to the bound weapon's callbacks or to the
 * owner's cast event, and OnDestroy undoes it. Bus notices concern all actors, so each handler
 * first checks that its owner is involved and then applies whichever weapon, filter and chance
 * tests it needs. Effects go through RollEffects, which rolls each entry separately and casts in
 * the owner's name. The two boosters at the end cast nothing themselves: they alter an effect
 * reported by the owner's cast event.
 */
#include "combat/boosters/HitTriggers.h"

#include <algorithm>

#include "combat/boosters/UseItemHits.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/Weapon.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/Inventory.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/damage/Health.h"
#include "run/damage/IDamageBehavior.h"
#include "run/effects/StatusEffects.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(CastEffectOnImpact);
ENGINE_REGISTER_TYPE(CastEffectOnDamage);
ENGINE_REGISTER_TYPE(HealOnCritical);
ENGINE_REGISTER_TYPE(CastEffectAreaOnCritical);
ENGINE_REGISTER_TYPE(CastEffectAreaOnKill);
ENGINE_REGISTER_TYPE(BackDamageOnDamage);
ENGINE_REGISTER_TYPE(LuckyMoney);
ENGINE_REGISTER_TYPE(BoosterBurnHealth);
ENGINE_REGISTER_TYPE(BoosterSlowEffect);

namespace {

// Passes null through, so handlers can compare or test the result without checking the health
// first.
Engine::GameObject* ObjectOf(const Health* health) {
    return health ? &health->gameObject() : nullptr;
}

Character* ActorOf(const Health* health) {
    return health ? health->CharacterOwner() : nullptr;
}

}  // namespace

// ---------------- the common tests ----------------

bool HitTriggerSupport::OwnerTest(const IBaseUseItemController& controller, const Character* cause) {
    // The null test matters: a hit without a cause would otherwise match a controller without an
    // owner, null being equal to null.
    return cause && cause == controller.Owner();
}

bool HitTriggerSupport::WeaponTest(const IBaseUseItemController& controller, const Weapon* weapon) {
    Engine::GameObject* bound = controller.InstanceObject();
    // A controller not bound to a weapon object accepts hits from any weapon, and hits without
    // one.
    if (!bound) return true;
    // Compares the game objects, so a second weapon of the same kind does not set off this one's
    // trigger.
    return weapon && &weapon->gameObject() == bound;
}

bool HitTriggerSupport::FilterTest(const IBaseUseItemController& controller,
                                   const Engine::GameObject* damageObject) {
    return PassesUseItemFilter(controller, damageObject);
}

bool HitTriggerSupport::Draw(float chance) {
    // Drawn even when the chance is 1 or more, so each call uses up one random number whatever the
    // outcome.
    const float draw = Engine::Random::value();
    // A chance of 1 or more succeeds for any draw. Below that the comparison is strict: 0.25
    // succeeds on a draw of 0.2 and fails on 0.25 itself.
    return chance >= 1 || draw < chance;
}

void HitTriggerSupport::RollEffects(const ImpactCastEffects& effects, Character* owner, Character* affected,
                                    Weapon* weaponCause, int level) {
    // A missing list, owner or target means no roll at all, so callers may hand over a null actor.
    if (!effects || !owner || !affected) return;
    // By index: a cast may end in a death whose listeners reach this array again.
    for (size_t i = 0; i < effects->size(); ++i) {
        ImpactCastEffect& entry = (*effects)[i];
        // Clone copies the pointer to this list, so controllers of different levels can share the
        // entries. The level is therefore written anew before each roll, ahead of Chance().
        entry.Level = level;
        // Each entry has its own draw: of two entries, both, one or neither may be cast by the
        // same hit.
        if (Draw(entry.Chance())) owner->CastEffect(affected, entry.effect, weaponCause, level);
    }
}

std::vector<Character*> HitTriggerSupport::ActorsAround(const WorldEntitiesCollection* actors,
                                                        Engine::Vector2 centre, float radius,
                                                        int ownerLayer) {
    std::vector<Character*> found;
    if (!actors) return found;
    // Static to reuse its memory between calls, which ties this method to one thread at a time.
    static std::vector<Engine::GameObject*> objects;
    Core::ActorsAround(*actors, centre, radius, ownerLayer, objects);
    // The result goes into a vector of its own because the callers cast while walking it: a cast
    // that leads to another area trigger refills objects, but not this list.
    found.reserve(objects.size());
    // Objects without a Character component are left out, so the result has no null entries.
    for (Engine::GameObject* object : objects)
        if (Character* actor = object->GetComponent<Character>()) found.push_back(actor);
    return found;
}

// ---------------- CastEffectOnImpact ----------------

void CastEffectOnImpact::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::GameObject* bound = InstanceObject();
    weapon = bound ? bound->GetComponent<Weapon>() : nullptr;
    Weapon* held = weapon.Get();
    // Without a bound weapon nothing is subscribed and alive stays null, which OnDestroy and the
    // destructor allow for.
    if (!held) return;
    // A flag shared with the callbacks. Those put on projectiles in flight are not removed by
    // OnDestroy, so they need something that outlives the controller to tell them it has ended.
    alive = std::make_shared<bool>(true);
    // The token is captured by value and read before this is used; the other way round, a late
    // impact would reach into a freed controller.
    auto onImpact = [this, token = alive](Character* affected, IDamageBehavior* damageObject) {
        if (*token) OnImpact(affected, damageObject);
    };
    // A projectile weapon's impacts are reported by its projectiles, so the spawn event is used to
    // attach the impact callback to each new one. Other weapons report impacts themselves.
    if (auto* projectileWeapon = dynamic_cast<ProjectileWeapon*>(held)) {
        // Remembers which event was subscribed to, so OnDestroy removes the matching id.
        onProjectiles = true;
        spawnListener = projectileWeapon->OnSpawnProjectileEvent.AddListener(
            [token = alive, onImpact](Engine::GameObject* object) {
                if (!*token || !object) return;
                // The projectile clears its impact listeners when its pool takes it back.
                if (auto* projectile = object->GetComponent<Projectile>())
                    projectile->OnImpactTargetCallback.AddListener(onImpact);
            });
    } else {
        onProjectiles = false;
        impactListener = held->OnImpactTargetCallback.AddListener(onImpact);
    }
}

// Needs no owner or weapon test, as its callbacks hang on its own weapon or that weapon's
// projectiles. A target already dead is skipped, and a missing damageObject reaches the filter as
// null.
void CastEffectOnImpact::OnImpact(Character* affected, IDamageBehavior* damageObject) {
    if (!IsActive() || !affected || affected->IsDead()) return;
    if (!HitTriggerSupport::FilterTest(*this, damageObject ? &damageObject->gameObject() : nullptr)) return;
    HitTriggerSupport::RollEffects(effects, Owner(), affected, weapon.Get(), Level());
}

void CastEffectOnImpact::OnDestroy() {
    // Switched off first, so a projectile that lands later finds false and returns.
    if (alive) *alive = false;
    // When the weapon is gone, so are its events, and clearing the ids and the handle below is
    // enough.
    if (Weapon* held = weapon.Get()) {
        if (onProjectiles) {
            if (auto* projectileWeapon = dynamic_cast<ProjectileWeapon*>(held))
                projectileWeapon->OnSpawnProjectileEvent.RemoveListener(spawnListener);
        } else {
            held->OnImpactTargetCallback.RemoveListener(impactListener);
        }
    }
    spawnListener = impactListener = 0;
    weapon = nullptr;
    BaseUseItemControllerCore::OnDestroy();
}

// Covers a controller freed without OnDestroy: callbacks still attached elsewhere see false and
// leave the freed object alone.
CastEffectOnImpact::~CastEffectOnImpact() {
    if (alive) *alive = false;
}

// The weapon, ids and token are not copied here; the clone binds to its own weapon in its own
// OnStart.
std::shared_ptr<IBaseUseItemController> CastEffectOnImpact::Clone() const {
    auto clone = CloneBase();
    clone->effects = effects;
    return clone;
}

// ---------------- CastEffectOnDamage ----------------

void CastEffectOnDamage::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<GRVUltis::DamageEvent>(this);
}

void CastEffectOnDamage::OnDestroy() {
    // Leaves the bus before the base ends, so no damage notice reaches a controller that is half
    // ended.
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

void CastEffectOnDamage::OnBusEvent(const GRVUltis::DamageEvent& record) {
    if (!HitTriggerSupport::OwnerTest(*this, record.CharacterCause)) return;
    if (!HitTriggerSupport::WeaponTest(*this, record.weapon)) return;
    if (!HitTriggerSupport::FilterTest(*this, record.damageObject)) return;
    // ActorOf gives null for a damaged object without an actor, and RollEffects then casts
    // nothing.
    HitTriggerSupport::RollEffects(effects, Owner(), ActorOf(record.healthAffected), record.weapon, Level());
}

std::shared_ptr<IBaseUseItemController> CastEffectOnDamage::Clone() const {
    auto clone = CloneBase();
    clone->effects = effects;
    return clone;
}

// ---------------- HealOnCritical ----------------

double HealOnCritical::HealValue() const {
    // Without mathLevelHeal the heal is the same at each level.
    return mathLevelHeal ? mathLevelHeal->GetValueAtLevel(healValue, Level()) : healValue;
}

void HealOnCritical::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<GRVUltis::DamageEvent>(this);
}

void HealOnCritical::OnDestroy() {
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

void HealOnCritical::OnBusEvent(const GRVUltis::DamageEvent& record) {
    // OwnerTest has ruled out a null cause here, which is why CharacterCause is used further down
    // without a test.
    if (!HitTriggerSupport::OwnerTest(*this, record.CharacterCause) || !record.isCritical) return;
    if (!HitTriggerSupport::WeaponTest(*this, record.weapon)) return;
    if (!HitTriggerSupport::FilterTest(*this, record.damageObject)) return;
    // Drawn last, so hits that fail an earlier test use up no random number.
    if (!HitTriggerSupport::Draw(chance)) return;
    if (auto* health = record.CharacterCause->GetComponent<Health>())
        health->CauseDamage(-HealValue(), nullptr, nullptr, nullptr, false, true);
}

std::shared_ptr<IBaseUseItemController> HealOnCritical::Clone() const {
    auto clone = CloneBase();
    clone->healValue = HealValue();
    clone->chance = chance;
    clone->mathLevelHeal = mathLevelHeal;
    return clone;
}

// ---------------- CastEffectAreaOnCritical ----------------

void CastEffectAreaOnCritical::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<GRVUltis::DamageEvent>(this);
}

void CastEffectAreaOnCritical::OnDestroy() {
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

void CastEffectAreaOnCritical::OnBusEvent(const GRVUltis::DamageEvent& record) {
    if (!HitTriggerSupport::OwnerTest(*this, record.CharacterCause) || !record.isCritical) return;
    if (!HitTriggerSupport::WeaponTest(*this, record.weapon)) return;
    if (!HitTriggerSupport::FilterTest(*this, record.damageObject)) return;
    Engine::GameObject* damaged = ObjectOf(record.healthAffected);
    Character* owner = Owner();
    if (!damaged || !owner) return;
    // Copied as a value before any cast, so the area stays where the hit landed even if a cast
    // moves or kills the target.
    const Engine::Vector2 centre = damaged->transform().position();
    // The actors are collected once, before the first cast; those that come into range because of
    // a cast are not added. Each one gets its own rolls.
    for (Character* actor :
         HitTriggerSupport::ActorsAround(worldEntity.Get(), centre, radius, owner->gameObject().layer()))
        HitTriggerSupport::RollEffects(effects, owner, actor, record.weapon, Level());
}

std::shared_ptr<IBaseUseItemController> CastEffectAreaOnCritical::Clone() const {
    auto clone = CloneBase();
    clone->radius = radius;
    clone->effects = effects;
    clone->worldEntity = worldEntity;
    return clone;
}

// ---------------- CastEffectAreaOnKill ----------------

void CastEffectAreaOnKill::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<CharacterDeathEvent>(this);
}

void CastEffectAreaOnKill::OnDestroy() {
    Engine::EventBus::RemoveListener<CharacterDeathEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

// Follows the critical-hit version, but listens to deaths: the cause is the killer and the area
// lies around the dead entity.
void CastEffectAreaOnKill::OnBusEvent(const CharacterDeathEvent& record) {
    if (!HitTriggerSupport::OwnerTest(*this, record.characterCause)) return;
    if (!HitTriggerSupport::WeaponTest(*this, record.weaponCause)) return;
    if (!HitTriggerSupport::FilterTest(*this, record.damageObject)) return;
    Character* owner = Owner();
    // Without the dead entity there is no centre, so nothing is cast.
    if (!record.deathEntity || !owner) return;
    const Engine::Vector2 centre = record.deathEntity->transform().position();
    for (Character* actor :
         HitTriggerSupport::ActorsAround(worldEntity.Get(), centre, radius, owner->gameObject().layer()))
        HitTriggerSupport::RollEffects(effects, owner, actor, record.weaponCause, Level());
}

std::shared_ptr<IBaseUseItemController> CastEffectAreaOnKill::Clone() const {
    auto clone = CloneBase();
    clone->radius = radius;
    clone->effects = effects;
    clone->worldEntity = worldEntity;
    return clone;
}

// ---------------- BackDamageOnDamage ----------------

void BackDamageOnDamage::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<GRVUltis::DamageEvent>(this);
}

void BackDamageOnDamage::OnDestroy() {
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

void BackDamageOnDamage::OnBusEvent(const GRVUltis::DamageEvent& record) {
    Character* owner = Owner();
    Character* attacker = record.CharacterCause;
    // The roles are turned round here: the owner must be the one hurt. A record without a health
    // gives null, which never equals the owner's object.
    if (!owner || ObjectOf(record.healthAffected) != &owner->gameObject()) return;
    // Damage without an attacker has nobody to return to, and damage the owner does to itself is
    // not returned.
    if (!attacker || attacker == owner) return;
    if (!HitTriggerSupport::FilterTest(*this, record.damageObject)) return;
    // Returns the fixed damageBack, however large the hit was, and names the owner as the cause.
    if (auto* health = attacker->GetComponent<Health>())
        health->CauseDamage(damageBack, owner, nullptr, nullptr, false);
}

std::shared_ptr<IBaseUseItemController> BackDamageOnDamage::Clone() const {
    auto clone = CloneBase();
    clone->damageBack = damageBack;
    return clone;
}

// ---------------- LuckyMoney ----------------

void LuckyMoney::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<CollectItemEvent>(this);
}

void LuckyMoney::OnDestroy() {
    Engine::EventBus::RemoveListener<CollectItemEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

// Reacts to the owner's own coin pickups, told apart by item ID, and adds quantity on top. The
// amount picked up is not read: with quantity 2, each pickup notice adds 2 more.
void LuckyMoney::OnBusEvent(const CollectItemEvent& record) {
    Character* owner = Owner();
    if (!owner || record.owner != owner || !record.item || record.item->ID != GRVUltis::Constant::COIN_ID)
        return;
    // An owner without save data or an inventory gets nothing.
    if (owner->Data && owner->Data->inventory) owner->Data->inventory->AddItem(*record.item, quantity);
}

std::shared_ptr<IBaseUseItemController> LuckyMoney::Clone() const {
    auto clone = CloneBase();
    clone->quantity = quantity;
    return clone;
}

// ---------------- CastEffectListener ----------------

void CastEffectListener::Listen(Character& owner, std::function<void(const CastEffectInfo&)> onCast) {
    // Drops the earlier subscription first; otherwise its id would be overwritten and could no
    // longer be removed.
    Drop();
    owner_ = &owner;
    id_ = owner.CastEffectEvent.AddListener(std::move(onCast));
}

// Can be called without a subscription or after the owner is gone: the handle then gives null and
// the fields are merely reset.
void CastEffectListener::Drop() {
    if (Character* owner = owner_.Get()) owner->CastEffectEvent.RemoveListener(id_);
    owner_ = nullptr;
    id_ = 0;
}

// ---------------- BoosterBurnHealth ----------------

void BoosterBurnHealth::OnStart() {
    BaseUseItemControllerCore::OnStart();
    if (Character* owner = Owner())
        castListener.Listen(*owner, [this](const CastEffectInfo& info) { OnCastEffect(info); });
}

void BoosterBurnHealth::OnCastEffect(const CastEffectInfo& info) {
    // Other effects, and a null one, fail the cast and stay as they are. The reported effect
    // itself is changed, so two such items multiply: burn 10 with factorDamage 0.5 becomes 15,
    // then 22.5.
    if (auto* burn = dynamic_cast<BurnHealthEffect*>(info.controllerEffect))
        burn->damageBurn = burn->damageBurn * (1 + factorDamage);
}

void BoosterBurnHealth::OnDestroy() {
    castListener.Drop();
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> BoosterBurnHealth::Clone() const {
    auto clone = CloneBase();
    clone->factorDamage = factorDamage;
    return clone;
}

// ---------------- BoosterSlowEffect ----------------

void BoosterSlowEffect::OnStart() {
    BaseUseItemControllerCore::OnStart();
    if (Character* owner = Owner())
        castListener.Listen(*owner, [this](const CastEffectInfo& info) { OnCastEffect(info); });
}

void BoosterSlowEffect::OnCastEffect(const CastEffectInfo& info) {
    // percentIncreaseValue is a fraction, not a number out of 100: a slow of 0.2 with 0.5 becomes
    // 0.2 * 1.5 = 0.3. The value is read through the method but stored in the field.
    if (auto* slow = dynamic_cast<SlowEffect*>(info.controllerEffect))
        slow->downSpeedPercent = slow->DownSpeedPercent() * (1 + percentIncreaseValue);
}

void BoosterSlowEffect::OnDestroy() {
    // The callback captures this, so it has to be off the owner's event before the controller goes
    // away.
    castListener.Drop();
    BaseUseItemControllerCore::OnDestroy();
}

// The subscription is not copied here; a clone listens once its own OnStart has found an owner.
std::shared_ptr<IBaseUseItemController> BoosterSlowEffect::Clone() const {
    auto clone = CloneBase();
    clone->percentIncreaseValue = percentIncreaseValue;
    return clone;
}

}  // namespace GRV::Scripts::Core
