/*
 * Keeps stat contributors in the stat lists of the owner and its held weapons while the controller
 * that made them runs. OnStart applies the effect and, where later changes matter, subscribes to
 * the weapon holder or the event bus; OnDestroy unsubscribes and takes the effect back. The
 * helpers recognise a contributor by object identity, so a pass over the held weapons can be
 * repeated freely and one item's end leaves an equal contributor of another item in place. Where a
 * refresh is made here, it follows the change to the list or to the contributor. BoosterHeal uses
 * no contributor: it adds to a field of the health and remembers which health that was.
 */
#include "combat/boosters/EquipBoosters.h"

#include <algorithm>
#include <vector>

#include "combat/boosters/UseItemHits.h"
#include "combat/weapons/Weapon.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/BaseItem.h"
#include "data/items/WeaponItem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(BoosterDamageWeaponCategory);
ENGINE_REGISTER_TYPE(BoosterStatCharacterOnWeaponCategory);
ENGINE_REGISTER_TYPE(BoosterStatWeapon);
ENGINE_REGISTER_TYPE(BoosterDamageWeaponRange);
ENGINE_REGISTER_TYPE(BoosterHeal);
ENGINE_REGISTER_TYPE(BoosterDamageBaseHealth);
ENGINE_REGISTER_TYPE(BoosterStatWeaponBaseOnLevel);

namespace {

using StatList = std::vector<std::shared_ptr<IBaseStatController>>;

// Null both for a missing owner and for an owner without the component, so callers need a single
// test.
CharacterHandleWeapon* HolderOf(const Character* owner) {
    return owner ? owner->GetComponent<CharacterHandleWeapon>() : nullptr;
}

// The definition of a held weapon, from its saved record; nullptr when it has none.
const WeaponItem* ItemOf(const Weapon* weapon) {
    return weapon && weapon->Data ? weapon->Data->WeaponItem() : nullptr;
}

// A weapon without a saved record or item matches no category; the forAll paths, which skip this
// test, still take it.
bool OfCategory(const Weapon* weapon, WeaponCategory category) {
    const WeaponItem* item = ItemOf(weapon);
    return item && item->WeaponCategory == category;
}

// Compares addresses, not values: two items with the same bonus own two contributors, and both may
// sit in one list and add up.
bool Holds(const StatList& list, const IBaseStatController* stat) {
    return std::any_of(list.begin(), list.end(), [stat](const auto& s) { return s.get() == stat; });
}

// Calls f on each weapon the owner holds now, in holder order.
template <class F>
void ForEachHeld(const Character* owner, F&& f) {
    CharacterHandleWeapon* holder = HolderOf(owner);
    if (!holder) return;
    const auto& held = holder->CurrentHandleWeapons();
    // Walks by index and reads the size again at each step, so no iterator is kept across f, which
    // may refresh a weapon. Entries whose handle no longer resolves are passed over.
    for (size_t i = 0; i < held.size(); ++i)
        if (Weapon* weapon = held[i].Get()) f(*weapon);
}

// A flat damage contributor: level 1, not a percentage, damageBuff at every level.
std::shared_ptr<BoosterStat> DamageContributor(double value) {
    auto booster = std::make_shared<BoosterStat>();
    booster->stat.StatID = GRVUltis::Constant::STAT_DAMAGE_ID;
    booster->stat.baseUnit = value;
    return booster;
}

// Appends the contributor to a weapon that lacks it and refreshes that weapon.
void PutOn(Weapon& weapon, const std::shared_ptr<IBaseStatController>& contributor) {
    // Makes repeated passes harmless. With two swords already boosted by 5 and a third one
    // equipped, the pass returns here for the first two, without a refresh, and adds 5 to the
    // third.
    if (Holds(weapon.statsInstance, contributor.get())) return;
    weapon.statsInstance.push_back(contributor);
    weapon.RefreshData();
}

// Takes the contributor off a weapon that holds it and refreshes that weapon.
void TakeOff(Weapon& weapon, const IBaseStatController* contributor) {
    if (!Holds(weapon.statsInstance, contributor)) return;
    // The list holds shared pointers, so this drops the weapon's share while the controller's
    // cacheBooster keeps the object alive for the remaining weapons.
    std::erase_if(weapon.statsInstance, [contributor](const auto& s) { return s.get() == contributor; });
    weapon.RefreshData();
}

// Replaces whatever the listener held before, so a second start does not leave two subscriptions.
// An empty function is not added and its id stays 0, which Drop reads as nothing to remove.
// Without an owner or holder the listener is left empty.
void Subscribe(WeaponHolderListener& listener, Character* owner, std::function<void(Weapon*)> onEquip,
               std::function<void(Weapon*)> onUnEquip) {
    listener.Drop();
    CharacterHandleWeapon* holder = HolderOf(owner);
    if (!holder) return;
    listener.holder = holder;
    if (onEquip) listener.equipId = holder->OnEquipWeaponEvent().AddListener(std::move(onEquip));
    if (onUnEquip) listener.unEquipId = holder->OnUnEquipWeaponEvent().AddListener(std::move(onUnEquip));
}

// Item data that names a stat booster class without its booster: told once at each start.
bool HasBooster(const void* booster, const IBaseUseItemController& controller) {
    // Callers stop on false before they subscribe, so an item without its booster gets one warning
    // and no callbacks.
    if (!booster)
        Engine::Log::Warning(controller.TypeName(), " of item '", UseItemName(controller),
                             "' has no booster; it boosts nothing");
    return booster != nullptr;
}

}  // namespace

// May be called repeatedly: the handle and both ids are cleared at the end, so the destructor
// finds nothing left to do after an OnDestroy.
void WeaponHolderListener::Drop() {
    if (CharacterHandleWeapon* h = holder.Get()) {
        if (equipId) h->OnEquipWeaponEvent().RemoveListener(equipId);
        if (unEquipId) h->OnUnEquipWeaponEvent().RemoveListener(unEquipId);
    }
    holder.Reset(nullptr);
    equipId = unEquipId = 0;
}

// ---------------- damage by category ----------------

void BoosterDamageWeaponCategory::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Subscribe(
        listener, Owner(), [this](Weapon*) { Apply(); }, nullptr);
    // Weapons already held at the start raise no new equip notice, so they are covered by this
    // first pass.
    Apply();
}

// Runs at the start and at each equip over the whole held list, leaving PutOn to skip weapons
// already done. damageBuff is read when the contributor is first made; a later change to the field
// does not reach it.
void BoosterDamageWeaponCategory::Apply() {
    if (!cacheBooster) cacheBooster = DamageContributor(damageBuff);
    ForEachHeld(Owner(), [this](Weapon& weapon) {
        if (OfCategory(&weapon, WeaponCategory)) PutOn(weapon, cacheBooster);
    });
}

void BoosterDamageWeaponCategory::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    // Unsubscribed before the weapons are refreshed below, so a notice raised meanwhile cannot put
    // the contributor back.
    listener.Drop();
    if (cacheBooster)
        ForEachHeld(Owner(), [this](Weapon& weapon) {
            if (OfCategory(&weapon, WeaponCategory)) TakeOff(weapon, cacheBooster.get());
        });
}

// cacheBooster is not copied here. Clones need one each: with a shared object Holds would treat
// two items as one, and the first to end would strip the bonus of both.
std::shared_ptr<IBaseUseItemController> BoosterDamageWeaponCategory::Clone() const {
    auto clone = CloneBase();
    clone->damageBuff = damageBuff;
    clone->WeaponCategory = WeaponCategory;
    return clone;
}

// ---------------- character stat by weapon count ----------------

void BoosterStatCharacterOnWeaponCategory::OnStart() {
    BaseUseItemControllerCore::OnStart();
    if (!HasBooster(booster.get(), *this)) return;
    // The equip callback passes 0, which relies on the new weapon being in the holder's list
    // already when its notice runs.
    Subscribe(
        listener, Owner(), [this](Weapon*) { UpdateBooster(0); },
        // The leaving weapon is still held while its notice runs: it must not be counted.
        [this](Weapon* leaving) { UpdateBooster(Counts(leaving) ? -1 : 0); });
    UpdateBooster(0);
}

// Shared by the count and by the leaving notice, so a weapon is subtracted exactly when it would
// have been counted.
bool BoosterStatCharacterOnWeaponCategory::Counts(const Weapon* weapon) const {
    return weapon && (forAll || OfCategory(weapon, WeaponCategory));
}

// Recounts from the held list instead of adding and subtracting, so an error cannot build up over
// many changes. With three matching weapons held and one of them leaving, count is 3, correction
// -1 and Factor becomes 2.
void BoosterStatCharacterOnWeaponCategory::UpdateBooster(int correction) {
    Character* owner = Owner();
    if (!owner || !booster) return;
    int count = 0;
    ForEachHeld(owner, [this, &count](Weapon& weapon) { count += Counts(&weapon) ? 1 : 0; });
    // The clones share booster, so Level and Factor are written to a private copy; written to the
    // prototype, they would leak into the other items.
    if (!cacheBooster) cacheBooster = booster->Clone();
    // Without a slot the copy keeps the level it took over from the prototype.
    if (SlotInventory()) cacheBooster->Level = Level();
    // The floor covers a leaving weapon that is no longer in the list: 0 held with correction -1
    // gives 0, not a negative bonus.
    cacheBooster->stat.Factor = std::max(0, count + correction);
    // Listed once, even with Factor 0; later calls change the listed object in place.
    if (!Holds(owner->statsInstance, cacheBooster.get())) owner->statsInstance.push_back(cacheBooster);
    // Needed on each call, because a new Factor or Level changes no list and so would go
    // unnoticed.
    owner->RefreshData();
}

void BoosterStatCharacterOnWeaponCategory::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    listener.Drop();
    // As with the equipment's own boosters, the loss shows at the owner's next refresh.
    if (Character* owner = Owner(); owner && cacheBooster)
        std::erase_if(owner->statsInstance, [this](const auto& s) { return s.get() == cacheBooster.get(); });
}

std::shared_ptr<IBaseUseItemController> BoosterStatCharacterOnWeaponCategory::Clone() const {
    auto clone = CloneBase();
    clone->booster = booster;
    clone->WeaponCategory = WeaponCategory;
    clone->forAll = forAll;
    return clone;
}

// ---------------- weapon stat on several weapons ----------------

void BoosterStatWeapon::OnStart() {
    BaseUseItemControllerCore::OnStart();
    if (!HasBooster(booster.get(), *this)) return;
    Subscribe(
        listener, Owner(), [this](Weapon*) { UpdateBooster(nullptr); },
        [this](Weapon* leaving) {
            // UpdateBooster takes null to mean an equip, so a leaving notice without a weapon is
            // dropped here; passed on, it would apply the booster instead.
            if (leaving) UpdateBooster(leaving);
        });
    UpdateBooster(nullptr);
}

// Works in two ways: with null it puts the booster on the selected weapons that lack it; with a
// leaving weapon it may take the booster off them all, but adds nothing.
void BoosterStatWeapon::UpdateBooster(Weapon* leaving) {
    if (!booster) return;
    if (!cacheBooster) cacheBooster = booster->Clone();
    if (SlotInventory()) cacheBooster->Level = Level();
    if (!leaving) {
        ForEachHeld(Owner(), [this](Weapon& weapon) {
            if (forAll || OfCategory(&weapon, WeaponCategory)) PutOn(weapon, cacheBooster);
        });
        return;
    }
    // Only its own weapon leaving takes the booster away; another weapon leaving changes nothing.
    if (InstanceObject() && &leaving->gameObject() == InstanceObject()) RemoveFromSelected();
}

// Uses the same selection as UpdateBooster, and TakeOff skips weapons without the contributor, so
// it can run at the unequip and again from OnDestroy.
void BoosterStatWeapon::RemoveFromSelected() {
    if (!cacheBooster) return;
    ForEachHeld(Owner(), [this](Weapon& weapon) {
        if (forAll || OfCategory(&weapon, WeaponCategory)) TakeOff(weapon, cacheBooster.get());
    });
}

void BoosterStatWeapon::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    listener.Drop();
    RemoveFromSelected();
}

std::shared_ptr<IBaseUseItemController> BoosterStatWeapon::Clone() const {
    auto clone = CloneBase();
    clone->booster = booster;
    clone->WeaponCategory = WeaponCategory;
    clone->forAll = forAll;
    return clone;
}

// ---------------- damage by range ----------------

void BoosterDamageWeaponRange::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Subscribe(
        listener, Owner(), [this](Weapon*) { Apply(); }, nullptr);
    Apply();
}

void BoosterDamageWeaponRange::Apply() {
    if (!cacheBooster) cacheBooster = DamageContributor(damageBuff);
    ForEachHeld(Owner(), [this](Weapon& weapon) {
        const WeaponItem* item = ItemOf(&weapon);
        // The item is tested first, so a weapon without one counts as neither melee nor ranged,
        // even though the flag compared is false for ranged.
        if (item && item->meleeWeapon == meleeWeapon) PutOn(weapon, cacheBooster);
    });
}

void BoosterDamageWeaponRange::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    listener.Drop();
    if (cacheBooster)
        ForEachHeld(Owner(), [this](Weapon& weapon) {
            const WeaponItem* item = ItemOf(&weapon);
            // Has to select what Apply selected: if meleeWeapon changed while the controller runs,
            // the contributor would stay on the weapons chosen before.
            if (item && item->meleeWeapon == meleeWeapon) TakeOff(weapon, cacheBooster.get());
        });
}

std::shared_ptr<IBaseUseItemController> BoosterDamageWeaponRange::Clone() const {
    auto clone = CloneBase();
    clone->damageBuff = damageBuff;
    clone->meleeWeapon = meleeWeapon;
    return clone;
}

// ---------------- larger heals ----------------

void BoosterHeal::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Character* owner = Owner();
    if (Health* health = owner ? owner->GetComponent<Health>() : nullptr) {
        // A plain sum, so several items stack: extras of 2 and 3 give 5, and ending the first
        // leaves 3. Each start therefore needs exactly one end.
        health->ExtraWhenHeal += healExtra;
        raised = health;
    }
}

void BoosterHeal::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    // Only what this controller added is taken back, from the health it added it to.
    if (Health* health = raised.Get()) health->ExtraWhenHeal -= healExtra;
    // Cleared so that a second OnDestroy does not subtract again.
    raised.Reset(nullptr);
}

std::shared_ptr<IBaseUseItemController> BoosterHeal::Clone() const {
    auto clone = CloneBase();
    clone->healExtra = healExtra;
    return clone;
}

// ---------------- damage by missing health ----------------

void BoosterDamageBaseHealth::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Character* owner = Owner();
    if (!owner) return;
    // Warns but goes on: Recompute then yields 0, and the contributor stays listed without effect.
    if (xHealth <= 0)
        Engine::Log::Warning("BoosterDamageBaseHealth of item '", UseItemName(*this), "': xHealth ", xHealth,
                             " is not above 0; it gives no damage");
    boosterDamage = DamageContributor(0);
    // Listed before Recompute, so that the refresh in there already meets the contributor.
    owner->statsInstance.push_back(boosterDamage);
    Recompute();
    Engine::EventBus::AddListener<HealthChange>(this);
}

void BoosterDamageBaseHealth::Recompute() {
    Character* owner = Owner();
    Health* health = owner ? owner->GetComponent<Health>() : nullptr;
    if (!boosterDamage || !health) return;
    // Not rounded to whole steps. With maximum 100, health 70, xHealth 4 and damageBuffPerXHealth
    // 2, it is 30 / 4 * 2 = 15, the half step included. The listed object is changed in place; the
    // refresh below brings the value out.
    boosterDamage->stat.baseUnit =
        xHealth > 0 ? (health->MaxHealth - health->CurrentHealth()) / xHealth * double(damageBuffPerXHealth)
                    : 0;
    // The owner's refresh may itself change the health (a new maximum) and so call back here: the
    // value is taken then and the refresh is run again once, instead of inside itself.
    if (refreshing) {
        again = true;
        return;
    }
    refreshing = true;
    // Two passes at most, so a refresh that changes the health each time cannot loop. If the first
    // raises the maximum from 100 to 110 at health 70, the nested call stores the value for 40
    // missing points and sets again; the second pass applies it.
    for (int pass = 0; pass < 2; ++pass) {
        again = false;
        owner->RefreshData();
        if (!again) break;
    }
    refreshing = false;
}

void BoosterDamageBaseHealth::OnBusEvent(const HealthChange& record) {
    Character* owner = Owner();
    // The bus reports health changes of other actors too; those are ignored here.
    if (owner && record.mainObject == &owner->gameObject()) Recompute();
}

void BoosterDamageBaseHealth::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    // Removed before the last refresh, so a health change caused by it does not come back to this
    // controller.
    Engine::EventBus::RemoveListener<HealthChange>(this);
    Character* owner = Owner();
    if (!owner || !boosterDamage) return;
    std::erase_if(owner->statsInstance, [this](const auto& s) { return s.get() == boosterDamage.get(); });
    owner->RefreshData();
}

std::shared_ptr<IBaseUseItemController> BoosterDamageBaseHealth::Clone() const {
    auto clone = CloneBase();
    clone->xHealth = xHealth;
    clone->damageBuffPerXHealth = damageBuffPerXHealth;
    return clone;
}

// ---------------- weapon stat by its weapon's level ----------------

void BoosterStatWeaponBaseOnLevel::RefreshData() {
    BaseUseItemControllerCore::RefreshData();
    // Null until OnStart has bound the booster, so a refresh before that does nothing here.
    if (cacheBooster) cacheBooster->Level = Level();
}

void BoosterStatWeaponBaseOnLevel::OnStart() {
    BaseUseItemControllerCore::OnStart();
    // A contributor that exists already means an earlier start did the work; going on would put a
    // second one on the weapon.
    if (cacheBooster || !HasBooster(booster.get(), *this)) return;
    Weapon* weapon = InstanceObject() ? InstanceObject()->GetComponent<Weapon>() : nullptr;
    if (!weapon) {
        Engine::Log::Warning("BoosterStatWeaponBaseOnLevel of item '", UseItemName(*this),
                             "' is not bound to a weapon; it boosts nothing");
        return;
    }
    cacheBooster = booster->Clone();
    cacheBooster->Level = Level();
    // No refresh here: the equipping refreshes the owner, and with it this weapon, afterwards.
    weapon->statsInstance.push_back(cacheBooster);
}

// Touches its own weapon's list alone and makes no refresh. There is nothing to remove when the
// weapon object is gone or the start found no weapon.
void BoosterStatWeaponBaseOnLevel::OnDestroy() {
    BaseUseItemControllerCore::OnDestroy();
    Weapon* weapon = InstanceObject() ? InstanceObject()->GetComponent<Weapon>() : nullptr;
    if (weapon && cacheBooster)
        std::erase_if(weapon->statsInstance, [this](const auto& s) { return s.get() == cacheBooster.get(); });
}

std::shared_ptr<IBaseUseItemController> BoosterStatWeaponBaseOnLevel::Clone() const {
    auto clone = CloneBase();
    clone->booster = booster;
    return clone;
}

}  // namespace GRV::Scripts::Core
