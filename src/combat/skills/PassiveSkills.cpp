/*
 * Adjusts the owner of a passive skill through its stats, its held weapons, the effects it casts,
 * its pickups and its health. Most skills here subscribe in OnStart to an event of the owner or
 * one of its components and do their work in the callback; healing over time counts time in Update
 * instead. A booster is an entry in a statsInstance list, recognised by its address, and
 * RefreshData is called after its value or place changes so that the change takes effect. The
 * callbacks capture a bare this, so each listener has to be removed before its skill is freed.
 */
#include "combat/skills/PassiveSkills.h"

#include <algorithm>

#include "combat/weapons/Weapon.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/ItemWithQuantity.h"
#include "data/items/WeaponItem.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/effects/IBaseEffectController.h"
#include "run/effects/StatusEffects.h"
#include "run/pickups/CharacterCollectItem.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SpeedBaseOnHealth);
ENGINE_REGISTER_TYPE(SkillBoosterStatCharacterBaseOnWeaponCategory);
ENGINE_REGISTER_TYPE(SkillBoosterStatWeaponBaseOnWeaponCategory);
ENGINE_REGISTER_TYPE(SkillBoosterStatWeaponBaseOnWeaponRange);
ENGINE_REGISTER_TYPE(SkillBoosterBurnHealth);
ENGINE_REGISTER_TYPE(SkillBoosterEffectTime);
ENGINE_REGISTER_TYPE(SkillHealthOverTime);
ENGINE_REGISTER_TYPE(SkillBonusExp);
ENGINE_REGISTER_TYPE(SkillBonusCoin);
ENGINE_REGISTER_TYPE(SkillRevertTakenDamage);

namespace {

CharacterHandleWeapon* HolderOf(const Character* owner) {
    return owner ? owner->GetComponent<CharacterHandleWeapon>() : nullptr;
}

// Null for a weapon without Data, so callers test the result before they read a category or range
// from it.
const WeaponItem* DefinitionOf(const Weapon& weapon) {
    return weapon.Data ? weapon.Data->WeaponItem() : nullptr;
}

// Calls f on every live weapon the owner's holder holds now, in holder order.
template <class F>
void ForEachHeld(const Character* owner, F&& f) {
    CharacterHandleWeapon* holder = HolderOf(owner);
    if (!holder) return;
    // A copy: a refresh may reach code that changes the holder's list.
    const std::vector<Engine::Ref<Weapon>> held = holder->CurrentHandleWeapons();
    // Each Ref is resolved when its turn comes, so a weapon that is gone by then is skipped.
    for (const auto& ref : held)
        if (Weapon* weapon = ref.Get()) f(*weapon);
}

// Subscribes onEquip to the owner's equip notice (one listener; any earlier one is dropped).
void ListenToEquips(WeaponHolderListener& listener, Character* owner, std::function<void()> onEquip) {
    // Dropped before the holder is looked up, so an owner without a holder also ends up with no
    // old listener.
    listener.Drop();
    CharacterHandleWeapon* holder = HolderOf(owner);
    if (!holder) return;
    listener.holder = holder;
    // The weapon passed by the event is ignored, because the callers go over all held weapons
    // again.
    listener.equipId =
        holder->OnEquipWeaponEvent().AddListener([onEquip = std::move(onEquip)](Weapon*) { onEquip(); });
}

// Compares addresses, not contents. Boosters of two skills with equal values are different
// entries, and both can sit on one weapon.
bool Holds(const std::vector<std::shared_ptr<IBaseStatController>>& list, const IBaseStatController* entry) {
    return std::any_of(list.begin(), list.end(), [entry](const auto& s) { return s.get() == entry; });
}

void PutOn(Weapon& weapon, const std::shared_ptr<BoosterWeaponStat>& booster) {
    // Lets UpdateBooster run at every equip without stacking: a weapon that already carries this
    // booster is neither given a second one nor refreshed.
    if (Holds(weapon.statsInstance, booster.get())) return;
    weapon.statsInstance.push_back(booster);
    weapon.RefreshData();
}

void TakeOff(Weapon& weapon, const BoosterWeaponStat* booster) {
    if (!Holds(weapon.statsInstance, booster)) return;
    // Erased before the refresh, so that the weapon's data is worked out without the booster.
    std::erase_if(weapon.statsInstance, [booster](const auto& s) { return s.get() == booster; });
    weapon.RefreshData();
}

// A level rule over a base, or the base without one.
double Levelled(const std::shared_ptr<IMathUpLevel>& rule, double base, int level) {
    return rule ? rule->GetValueAtLevel(base, level) : base;
}

}  // namespace

// ---------------- SpeedBaseOnHealth ----------------

SpeedBaseOnHealth::~SpeedBaseOnHealth() {
    // Covers a skill freed without OnDestroy, whose callback would otherwise run on a dead object.
    // After OnDestroy the id is 0 and nothing happens.
    if (Health* h = health.Get(); h && listener) h->OnHealthChangeEvent.RemoveListener(listener);
}

std::shared_ptr<ISkillController> SpeedBaseOnHealth::Clone() const {
    auto clone = CloneBase();
    clone->heathAndSpeed = heathAndSpeed;
    return clone;
}

void SpeedBaseOnHealth::OnStart() {
    BaseSkillControllerCore::OnStart();
    // Sorts a copy of its own, since the clones share heathAndSpeed and would see it reordered. In
    // each point x is the health fraction and y the speed bonus. Without data the list is empty
    // and the bonus stays 0.
    speedAndHealth = heathAndSpeed ? *heathAndSpeed : std::vector<Engine::Vector2>{};
    // Ascending order is what the reverse walk in OnHealthChange relies on. Points with equal x
    // keep their data order, so that walk meets the last of them first.
    std::stable_sort(speedAndHealth.begin(), speedAndHealth.end(),
                     [](Engine::Vector2 a, Engine::Vector2 b) { return a.x < b.x; });
    Character* owner = Owner();
    if (!owner) return;
    health = owner->GetComponent<Health>();
    if (Health* h = health.Get())
        listener = h->OnHealthChangeEvent.AddListener(
            [this](const HealthChange& change) { OnHealthChange(change); });
    cacheBooster = std::make_shared<BoosterStat>();
    cacheBooster->percent = false;
    cacheBooster->stat.StatID = GRVUltis::Constant::STAT_SPEED_MOVE_ID;
    // Starts at 0, so the entry adds nothing until a health change picks a bonus.
    cacheBooster->stat.baseUnit = 0;
    owner->statsInstance.push_back(cacheBooster);
}

void SpeedBaseOnHealth::OnHealthChange(const HealthChange&) {
    Health* h = health.Get();
    Character* owner = Owner();
    // A maximum of 0 or less gives no usable fraction, so the bonus is left as it is.
    if (!h || !owner || !cacheBooster || h->MaxHealth <= 0) return;
    const double fraction = h->CurrentHealth() / h->MaxHealth;
    // Walks from the highest threshold down and stops at the first one exceeded, so lower ones
    // can't override it. With the points (0, 30) and (0.5, 10), a fraction of 0.7 gives 10, while
    // exactly 0.5 gives 30 because the test is strict.
    for (auto it = speedAndHealth.rbegin(); it != speedAndHealth.rend(); ++it) {
        if (!(fraction > it->x)) continue;
        // Health can change many times within one band; the owner's stats are rebuilt only when
        // the bonus differs.
        if (it->y == cacheBooster->stat.baseUnit) return;
        cacheBooster->stat.baseUnit = it->y;
        owner->RefreshData();
        return;
    }
    // Below every threshold: the last bonus stays.
}

void SpeedBaseOnHealth::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    if (Health* h = health.Get(); h && listener) h->OnHealthChangeEvent.RemoveListener(listener);
    // Cleared so that the destructor doesn't try to remove the same listener again.
    listener = 0;
    if (Character* owner = Owner(); owner && cacheBooster) std::erase(owner->statsInstance, cacheBooster);
}

// ---------------- character booster by weapon category ----------------

std::shared_ptr<ISkillController> SkillBoosterStatCharacterBaseOnWeaponCategory::Clone() const {
    auto clone = CloneBase();
    clone->booster = booster;
    clone->forAll = forAll;
    clone->WeaponCategory = WeaponCategory;
    return clone;
}

void SkillBoosterStatCharacterBaseOnWeaponCategory::OnStart() {
    BaseSkillControllerCore::OnStart();
    ListenToEquips(listener, Owner(), [this] { UpdateBooster(); });
    // Called once directly, because weapons equipped before this start sent their notice before
    // the listener existed.
    UpdateBooster();
}

void SkillBoosterStatCharacterBaseOnWeaponCategory::UpdateBooster() {
    Character* owner = Owner();
    if (!owner || !booster) return;
    int count = 0;
    ForEachHeld(owner, [this, &count](Weapon& weapon) {
        const WeaponItem* item = DefinitionOf(weapon);
        // With forAll set, even a weapon without a definition counts.
        if (forAll || (item && item->WeaponCategory == WeaponCategory)) ++count;
    });
    if (!cacheBooster) cacheBooster = booster->Clone();
    // Worked out from the configured booster each time, never from the last result: a base unit of
    // 5 gives 10 with two matching weapons and 15 with three. The clone takes the product so that
    // the configured value stays intact. With no match the entry stays in the list at 0.
    cacheBooster->stat.baseUnit = booster->stat.baseUnit * count;
    // The same entry is edited in place on later calls, so it is added just once.
    if (std::find(owner->statsInstance.begin(), owner->statsInstance.end(), cacheBooster) ==
        owner->statsInstance.end())
        owner->statsInstance.push_back(cacheBooster);
    owner->RefreshData();
}

void SkillBoosterStatCharacterBaseOnWeaponCategory::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    listener.Drop();
    if (Character* owner = Owner(); owner && cacheBooster) std::erase(owner->statsInstance, cacheBooster);
}

// ---------------- weapon boosters by category and by range ----------------

void HeldWeaponBoosterCore::OnStart() {
    BaseSkillControllerCore::OnStart();
    ListenToEquips(listener, Owner(), [this] { UpdateBooster(); });
    UpdateBooster();
}

void HeldWeaponBoosterCore::UpdateBooster() {
    if (!booster) return;
    // One clone serves all selected weapons and is kept, because TakeOff later finds it by its
    // address.
    if (!cacheBooster) cacheBooster = booster->Clone();
    ForEachHeld(Owner(), [this](Weapon& weapon) {
        if (Selected(weapon)) PutOn(weapon, cacheBooster);
    });
}

void HeldWeaponBoosterCore::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    // The listener goes first: TakeOff refreshes weapons, and an equip notice raised from there
    // would put the booster back on.
    listener.Drop();
    if (!cacheBooster) return;
    ForEachHeld(Owner(), [this](Weapon& weapon) {
        if (Selected(weapon)) TakeOff(weapon, cacheBooster.get());
    });
}

std::shared_ptr<ISkillController> SkillBoosterStatWeaponBaseOnWeaponCategory::Clone() const {
    auto clone = CloneBase();
    clone->WeaponCategory = WeaponCategory;
    return clone;
}

bool SkillBoosterStatWeaponBaseOnWeaponCategory::Selects(const Weapon& weapon) const {
    const WeaponItem* item = DefinitionOf(weapon);
    return item && item->WeaponCategory == WeaponCategory;
}

std::shared_ptr<ISkillController> SkillBoosterStatWeaponBaseOnWeaponRange::Clone() const {
    auto clone = CloneBase();
    clone->meleeWeapon = meleeWeapon;
    return clone;
}

bool SkillBoosterStatWeaponBaseOnWeaponRange::Selects(const Weapon& weapon) const {
    const WeaponItem* item = DefinitionOf(weapon);
    // Matches in both directions: with meleeWeapon false it selects the weapons whose definition
    // is not melee. A weapon without a definition is not selected.
    return item && item->meleeWeapon == meleeWeapon;
}

// ---------------- cast-notice skills ----------------

void CastListener::Drop() {
    // Removes the listener from the character it was added to, which is stored next to the id, and
    // not from whoever owns the skill now.
    if (Character* o = owner.Get(); o && id) o->CastEffectEvent.RemoveListener(id);
    owner.Reset(nullptr);
    id = 0;
}

std::shared_ptr<ISkillController> SkillBoosterBurnHealth::Clone() const {
    auto clone = CloneBase();
    clone->factorDamage = factorDamage;
    return clone;
}

void SkillBoosterBurnHealth::OnStart() {
    BaseSkillControllerCore::OnStart();
    // A second start replaces the listener; with two, each burn would be raised twice.
    listener.Drop();
    if (Character* owner = Owner()) {
        listener.owner = owner;
        listener.id =
            owner->CastEffectEvent.AddListener([this](const CastEffectInfo& info) { OnCast(info); });
    }
}

void SkillBoosterBurnHealth::OnCast(const CastEffectInfo& info) {
    // The event also reports other effects, which the cast turns into null and passes over. The
    // effect itself is changed: a damageBurn of 20 with a factorDamage of 0.5 becomes 30, and a
    // second skill of the same strength would raise that to 45.
    if (auto* burn = dynamic_cast<BurnHealthEffect*>(info.controllerEffect))
        burn->damageBurn = burn->damageBurn + burn->damageBurn * factorDamage;
}

void SkillBoosterBurnHealth::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    listener.Drop();
}

std::shared_ptr<ISkillController> SkillBoosterEffectTime::Clone() const {
    auto clone = CloneBase();
    clone->extraPercent = extraPercent;
    return clone;
}

void SkillBoosterEffectTime::OnStart() {
    BaseSkillControllerCore::OnStart();
    listener.Drop();
    if (Character* owner = Owner()) {
        listener.owner = owner;
        listener.id =
            owner->CastEffectEvent.AddListener([this](const CastEffectInfo& info) { OnCast(info); });
    }
}

void SkillBoosterEffectTime::OnCast(const CastEffectInfo& info) {
    if (!info.controllerEffect || !extraPercent) return;
    // Turns a percentage into a factor: 25 gives 1.25, so a base duration of 4 becomes 5. The
    // level is read at the cast, so a level change counts from the next effect on.
    const float factor = float(extraPercent->GetValueLevel(Level())) / 100.0f + 1.0f;
    info.controllerEffect->SetBaseDuration(info.controllerEffect->BaseDuration() * factor);
}

void SkillBoosterEffectTime::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    listener.Drop();
}

// ---------------- SkillHealthOverTime ----------------

std::shared_ptr<ISkillController> SkillHealthOverTime::Clone() const {
    auto clone = CloneBase();
    clone->healthHealValue = healthHealValue;
    clone->timeHeal = timeHeal;
    return clone;
}

void SkillHealthOverTime::OnStart() {
    BaseSkillControllerCore::OnStart();
    if (Character* owner = Owner()) health = owner->GetComponent<Health>();
}

void SkillHealthOverTime::Update() {
    currentTime += Engine::Time::deltaTime();
    // A period of 0 or less would heal every frame; such data heals at most once a frame, as any.
    if (!(currentTime > timeHeal)) return;
    // Subtracts the period instead of starting from 0, so the excess isn't lost: with a period of
    // 1 and 1.05 reached, 0.05 counts toward the next heal.
    currentTime -= timeHeal;
    // Subtracting a period of 0 would leave the time as it is and a negative one would add to it,
    // so the timer would grow without end.
    if (timeHeal <= 0) currentTime = 0;
    Health* h = health.Get();
    // Healing is damage with a negative amount. At full health the period is spent without effect,
    // so a missed heal isn't saved for later.
    if (h && h->CurrentHealth() < h->MaxHealth) h->CauseDamage(-healthHealValue, nullptr, nullptr, nullptr);
}

// ---------------- collection skills ----------------

void CollectListener::Drop() {
    if (CharacterCollectItem* c = collector.Get()) {
        // The struct serves both the experience skill and the coin skill, and each of them sets
        // just one id, so the two are tested apart.
        if (expId) c->OnCollectExpEvent.RemoveListener(expId);
        if (itemId) c->OnCollectItem.RemoveListener(itemId);
    }
    collector.Reset(nullptr);
    expId = itemId = 0;
}

float SkillBonusExp::ExtraValue() const {
    return float(Levelled(mathLevelExtraExp, expBonus, Level()));
}

std::shared_ptr<ISkillController> SkillBonusExp::Clone() const {
    auto clone = CloneBase();
    clone->expBonus = expBonus;
    clone->mathLevelExtraExp = mathLevelExtraExp;
    return clone;
}

void SkillBonusExp::OnStart() {
    BaseSkillControllerCore::OnStart();
    listener.Drop();
    Character* owner = Owner();
    auto* collector = owner ? owner->GetComponent<CharacterCollectItem>() : nullptr;
    if (!collector) return;
    listener.collector = collector;
    listener.expId = collector->OnCollectExpEvent.AddListener([this](float amount) { OnCollectExp(amount); });
}

// The bonus is a fixed amount for each pickup, whatever was collected: a bonus of 2 is added after
// a pickup of 1 and after one of 50 alike.
void SkillBonusExp::OnCollectExp(float) {
    Character* owner = Owner();
    if (owner && owner->Data) owner->Data->SetCurrentExp(owner->Data->CurrentExp() + ExtraValue());
}

void SkillBonusExp::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    listener.Drop();
}

double SkillBonusCoin::ExtraValue() const {
    return Levelled(mathLevelExtraCoin, extraCoin, Level());
}

std::shared_ptr<ISkillController> SkillBonusCoin::Clone() const {
    auto clone = CloneBase();
    clone->extraCoin = extraCoin;
    clone->mathLevelExtraCoin = mathLevelExtraCoin;
    return clone;
}

void SkillBonusCoin::OnStart() {
    BaseSkillControllerCore::OnStart();
    listener.Drop();
    Character* owner = Owner();
    auto* collector = owner ? owner->GetComponent<CharacterCollectItem>() : nullptr;
    if (!collector) return;
    listener.collector = collector;
    listener.itemId = collector->OnCollectItem.AddListener(
        [this](const ItemWithQuantity& collected) { OnCollectItem(collected); });
}

void SkillBonusCoin::OnCollectItem(const ItemWithQuantity& collected) {
    const BaseItem* item = collected.item.Get();
    // The event reports other collected items too; only coins earn the bonus.
    if (!item || item->ID != GRVUltis::Constant::COIN_ID) return;
    Character* owner = Owner();
    // The cast drops the fraction, so an extra value of 2.9 adds 2 coins. The collected quantity
    // plays no part.
    if (owner && owner->Data && owner->Data->inventory)
        owner->Data->inventory->AddItem(*item, int(ExtraValue()));
}

void SkillBonusCoin::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    listener.Drop();
}

// ---------------- SkillRevertTakenDamage ----------------

SkillRevertTakenDamage::~SkillRevertTakenDamage() {
    // The hook captures this and must not outlast the skill; OnDestroy leaves it at 0, and then
    // nothing is removed here.
    if (Health* h = health.Get(); h && hook) h->EarlyExecuteDamage.RemoveListener(hook);
}

std::shared_ptr<ISkillController> SkillRevertTakenDamage::Clone() const {
    auto clone = CloneBase();
    clone->chance = chance;
    clone->percent = percent;
    return clone;
}

void SkillRevertTakenDamage::OnStart() {
    BaseSkillControllerCore::OnStart();
    Character* owner = Owner();
    health = owner ? owner->GetComponent<Health>() : nullptr;
    if (Health* h = health.Get())
        hook = h->EarlyExecuteDamage.AddListener(
            [this](const GRVUltis::DamageEvent& hit) { return Revert(hit); });
}

// Gives back the hit's damage unchanged or turned into a negative amount, the form
// SkillHealthOverTime uses to heal. With a percent of 0.5, a hit of 40 becomes -20.
float SkillRevertTakenDamage::Revert(const GRVUltis::DamageEvent& hit) const {
    const float damage = float(hit.damage);
    // Amounts of 0 or less leave before the draw: negating a heal of -10 would turn it into
    // damage.
    if (damage <= 0) return damage;
    const float draw = Engine::Random::value();
    // Without a chance table the odds are 1, which beats every draw below 1. With odds of 0.3, a
    // draw of 0.2 reverts the hit and a draw of 0.3 does not.
    const double odds = chance ? chance->GetValueLevel(Level()) : 1;
    if (odds > draw) return -(percent * damage);
    return damage;
}

void SkillRevertTakenDamage::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    if (Health* h = health.Get(); h && hook) h->EarlyExecuteDamage.RemoveListener(hook);
    hook = 0;
}

}  // namespace GRV::Scripts::Core
