/*
 * Pushes level-scaled settings from item controllers into a live weapon's emitter, damage objects
 * and feedback. Three of the controllers listen to the weapon's attack event from OnStart on and
 * write their values again at each attack; the ice gun instead rebuilds its lasers at start and on
 * refresh, and the needle storm runs when a projectile triggers it. The listeners capture a raw
 * `this`, so these three unhook both in OnDestroy and in their destructor. The rocket and flame
 * controllers find their weapon in Init, which therefore has to run before OnStart; the harp finds
 * it in OnStart.
 */
#include "combat/weapons/special/WeaponShapers.h"

#include <cmath>

#include "combat/boosters/HitTriggers.h"
#include "combat/boosters/TriggerUseItemController.h"
#include "combat/boosters/TriggerUseItemControllerEvent.h"
#include "combat/boosters/UseItemHits.h"
#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/DoubleControlParticleInfo.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/ui/ILayoutGroup.h"
#include "run/actors/Character.h"
#include "run/actors/FeedbackAction.h"
#include "run/damage/DamageOnTouch.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SkillIceGun);
ENGINE_REGISTER_TYPE(SkillHarp);
ENGINE_REGISTER_TYPE(RocketLegend);
ENGINE_REGISTER_TYPE(BaoVuLeHoaChamConfig);
ENGINE_REGISTER_TYPE(FlamethrowerConfig);

namespace {

// Applies a level rule to a whole number. Without a rule the base holds at every level; with one
// the result is cut toward zero, so 3.9 gives 3.
int LevelCount(const std::shared_ptr<IMathUpLevel>& rule, int base, int level) {
    return rule ? int(rule->GetValueAtLevel(base, level)) : base;
}

// Gives null both when the controller is bound to no object and when that object has no T, so
// callers need a single check.
template <class T>
T* WeaponOf(const IBaseUseItemController& controller) {
    Engine::GameObject* bound = controller.InstanceObject();
    return bound ? bound->GetComponent<T>() : nullptr;
}

// The first burst of an emitter; an emitter without one gets one at its start.
Engine::ParticleBurst* FirstBurst(Engine::ParticleSystem& emitter) {
    if (emitter.emission.bursts.empty())
        emitter.emission.bursts.push_back(Engine::ParticleBurst{0, 1.0f, 1, 0.01f, 1});
    return &emitter.emission.bursts.front();
}

}  // namespace

// ---------------- SkillIceGun ----------------

int SkillIceGun::CountActiveLaser() const {
    return LevelCount(levelupCountActiveLaser, countActiveLaser, Level());
}

void SkillIceGun::OnStart() {
    BaseUseItemControllerCore::OnStart();
    UpdateLasers();
}

void SkillIceGun::RefreshData() {
    BaseUseItemControllerCore::RefreshData();
    UpdateLasers();
}

// Safe to repeat at every refresh: existing lasers are reused, only the shortfall is made, and the
// feedback list is rebuilt from nothing. The `warned` flag is shared by both warnings, so one
// controller logs at most one of them however often it refreshes.
void SkillIceGun::UpdateLasers() {
    Engine::GameObject* bound = InstanceObject();
    Weapon* weapon = bound ? bound->GetComponent<Weapon>() : nullptr;
    Engine::GameObject* lasers = bound ? bound->Find("Lasers") : nullptr;
    if (!weapon || !lasers) {
        if (!warned)
            Engine::Log::Warning("SkillIceGun of item '", UseItemName(*this),
                                 "': its weapon has no child \"Lasers\"; the lasers stay as they are");
        warned = true;
        return;
    }
    // A rule that yields a negative count is taken as 0, which switches every laser off.
    const int count = std::max(0, CountActiveLaser());
    // Lasers switched off at a lower count come back when the count rises again.
    for (size_t i = 0; i < lasers->childCount(); ++i) lasers->GetChild(i)->SetActive(int(i) < count);
    const Engine::Template* prefab = prefabLaser.Get();
    if (!prefab && int(lasers->childCount()) < count && !warned) {
        Engine::Log::Warning("SkillIceGun of item '", UseItemName(*this), "': no laser template ('",
                             prefabLaser.name(), "') to make more lasers from");
        warned = true;
    }
    // childCount includes the switched-off lasers, so new ones are made only beyond the highest
    // count reached so far: with 2 children and a count of 5, three are made. The break on a
    // failed Instantiate keeps the loop from running forever, as childCount would not grow.
    while (prefab && int(lasers->childCount()) < count) {
        Engine::GameObject* laser = prefab->Instantiate(lasers);
        if (!laser) break;
        // A new laser hurts only during an attack, like the weapon's other damage objects.
        for (IDamageBehavior* damage : laser->GetComponentsInChildren<IDamageBehavior>(true))
            damage->SetEnabled(false);
    }
    // Comes after the lasers are made, so that damage objects gathered before they existed are not
    // kept.
    weapon->ClearCacheDamage();

    auto* attack = dynamic_cast<PlayerFeedbackAction*>(weapon->AttackFeedbacks.get());
    Engine::FeedbackPlayer* player = attack ? attack->Player() : nullptr;
    // The step's list is emptied before it is filled, otherwise each refresh would add the same
    // laser players again. A weapon whose attack feedback is of another type, or has no such step,
    // skips this.
    if (auto* step = player ? player->GetFeedback<Engine::PlayFeedbacksFeedback>() : nullptr) {
        step->players.clear();
        for (Engine::FeedbackPlayer* laserPlayer : lasers->GetComponentsInChildren<Engine::FeedbackPlayer>())
            step->players.emplace_back(laserPlayer);
    }
    // Last, so that the layout places the lasers just made or switched as well.
    for (ILayoutGroup* layout : lasers->GetComponents<ILayoutGroup>()) layout->Reposition();
}

std::shared_ptr<IBaseUseItemController> SkillIceGun::Clone() const {
    auto clone = CloneBase();
    clone->countActiveLaser = countActiveLaser;
    clone->prefabLaser = prefabLaser;
    clone->levelupCountActiveLaser = levelupCountActiveLaser;
    return clone;
}

// ---------------- SkillHarp ----------------

SkillHarp::~SkillHarp() {
    if (alive) *alive = false;
    Unhook();
}

ProjectileWeapon* SkillHarp::Weapon() const {
    return weapon.Get();
}

// Without a projectile weapon nothing is hooked and `alive` stays null, which is why the
// destructor and OnDestroy test it. Each start makes a fresh token; projectiles fired from then on
// hold a copy.
void SkillHarp::OnStart() {
    BaseUseItemControllerCore::OnStart();
    weapon = WeaponOf<ProjectileWeapon>(*this);
    ProjectileWeapon* w = weapon.Get();
    if (!w) return;
    if (!configs || configs->empty())
        Engine::Log::Warning("SkillHarp of item '", UseItemName(*this),
                             "' has no configs; its weapon fires its own projectile");
    alive = std::make_shared<bool>(true);
    attackId = w->OnAttackEvent.AddListener([this] { OnAttack(); });
    spawnId = w->OnSpawnProjectileEvent.AddListener(
        [this](Engine::GameObject* object) { OnSpawnProjectile(object); });
}

void SkillHarp::OnAttack() {
    ProjectileWeapon* w = weapon.Get();
    if (!w || !configs || configs->empty()) return;
    const int i = Engine::Random::Range(0, int(configs->size()));
    // The clamp covers a draw equal to the size: with 3 configs a draw of 3 becomes index 2.
    // currentSelect points into the shared vector, so that vector must not be resized while a
    // controller uses it.
    currentSelect = &(*configs)[size_t(std::clamp(i, 0, int(configs->size()) - 1))];
    Engine::ParticleSystem* emitter = w->spawner.Get();
    auto* attach =
        emitter ? emitter->GetComponent<Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition>()
                : nullptr;
    // A configuration without a template leaves the projectile the emitter carries now.
    if (attach && currentSelect->projectile.Get()) attach->prefab = currentSelect->projectile.Get();
}

// Does nothing before the first attack has chosen a configuration. The listener holds its own copy
// of the token, so the flag can still be read after this controller is gone, and `this` is touched
// only while the flag is true.
void SkillHarp::OnSpawnProjectile(Engine::GameObject* object) {
    auto* projectile = object ? object->GetComponent<Projectile>() : nullptr;
    if (!projectile || !currentSelect) return;
    // The projectile clears its impact listeners when its pool takes it back.
    projectile->OnImpactTargetCallback.AddListener(
        [this, token = alive](Character* affected, IDamageBehavior* damage) {
            if (*token) OnImpact(affected, damage);
        });
    // The factor is assigned, not multiplied in, so a projectile reused from the pool does not
    // pile up factors from earlier shots.
    const float factor = float(currentSelect->factorDamage.GetValueLevel(Level()));
    for (IDamageBehavior* damage : projectile->CacheDamageAble()) damage->factorDamage = factor;
}

// IsActive is asked at the hit, not at the shot, so switching the controller off also silences
// projectiles already in the air. Dead targets and hits the filter rejects cast nothing.
void SkillHarp::OnImpact(Character* affected, IDamageBehavior* damageObject) {
    if (!IsActive() || !affected || affected->IsDead() || !currentSelect) return;
    if (!HitTriggerSupport::FilterTest(*this, damageObject ? &damageObject->gameObject() : nullptr)) return;
    HitTriggerSupport::RollEffects(currentSelect->effects, Owner(), affected, weapon.Get(), Level());
}

void SkillHarp::Unhook() {
    if (ProjectileWeapon* w = weapon.Get()) {
        if (attackId) w->OnAttackEvent.RemoveListener(attackId);
        if (spawnId) w->OnSpawnProjectileEvent.RemoveListener(spawnId);
    }
    // An id of 0 means not hooked, which makes a second Unhook, from the destructor after
    // OnDestroy, do nothing.
    attackId = spawnId = 0;
}

void SkillHarp::OnDestroy() {
    // The token is cleared first because Unhook only reaches the weapon's own events, not the
    // impact listeners on projectiles in flight.
    if (alive) *alive = false;
    Unhook();
    weapon = nullptr;
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> SkillHarp::Clone() const {
    auto clone = CloneBase();
    clone->configs = configs;
    return clone;
}

// ---------------- RocketLegend ----------------

RocketLegend::~RocketLegend() {
    Unhook();
}

// One levelUp rule serves both ends of the range, each starting from its own base, so nothing here
// keeps them in order; OnAttack does that.
int RocketLegend::RocketRandomCountFrom() const {
    return LevelCount(levelUp, rocketRandomCountFrom, Level());
}

int RocketLegend::RocketRandomCountTo() const {
    return LevelCount(levelUp, rocketRandomCountTo, Level());
}

ProjectileWeapon* RocketLegend::Weapon() const {
    return weapon.Get();
}

void RocketLegend::Init(Character* owner, const BaseItem* mainItem,
                        std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) {
    BaseUseItemControllerCore::Init(owner, mainItem, std::move(slot));
    weapon = WeaponOf<ProjectileWeapon>(*this);
}

void RocketLegend::OnStart() {
    BaseUseItemControllerCore::OnStart();
    if (ProjectileWeapon* w = weapon.Get()) attackId = w->OnAttackEvent.AddListener([this] { OnAttack(); });
}

void RocketLegend::OnAttack() {
    ProjectileWeapon* w = weapon.Get();
    Engine::ParticleSystem* emitter = w ? w->spawner.Get() : nullptr;
    if (!emitter) return;
    const int from = RocketRandomCountFrom();
    // An upper end below the lower one is raised to it: from 4 and to 2 always give 4 rockets.
    // With 2 and 5 the draw runs from 2 to just under 6, which truncates to 2, 3, 4 or 5.
    const int to = std::max(from, RocketRandomCountTo());
    // The emitter truncates a draw from [min, max]; a max just short of to + 1 gives every whole
    // count from `from` to `to` the same chance, `to` included.
    FirstBurst(*emitter)->count =
        Engine::MinMaxFloat(float(from), std::nextafter(float(to + 1), float(from)));
}

void RocketLegend::Unhook() {
    if (ProjectileWeapon* w = weapon.Get(); w && attackId) w->OnAttackEvent.RemoveListener(attackId);
    attackId = 0;
}

void RocketLegend::OnDestroy() {
    Unhook();
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> RocketLegend::Clone() const {
    auto clone = CloneBase();
    clone->rocketRandomCountFrom = rocketRandomCountFrom;
    clone->rocketRandomCountTo = rocketRandomCountTo;
    clone->levelUp = levelUp;
    return clone;
}

// ---------------- BaoVuLeHoaChamConfig ----------------

int BaoVuLeHoaChamConfig::CountProjectile() const {
    return LevelCount(levelUpCountProjectile, countProjectile, Level());
}

// The trigger's main object is the projectile itself. Each part it may lack is skipped on its own,
// so without a DoubleControlParticleInfo the emitter still plays and the lifetime is still set.
void BaoVuLeHoaChamConfig::TriggerUseItemController(const TriggerUseItemControllerEvent& trigger) {
    BaseUseItemControllerCore::TriggerUseItemController(trigger);
    Engine::GameObject* object = trigger.mainObject;
    if (!object) return;
    auto* emitter = object->GetComponent<Engine::ParticleSystem>();
    // A projectile back from its pool while its emitter still plays starts its storm over.
    if (emitter && emitter->isPlaying()) {
        emitter->Stop();
        emitter->Clear();
    }
    // With a count of 4 the storm gets 5 x 0.05 = 0.25 s; a count of 0 still leaves 0.05 s. The
    // cycles and duration are set before Play, so the run starts with them.
    const int count = CountProjectile();
    const float seconds = float(count + 1) * CycleSeconds;
    if (auto* control = object->GetComponent<DoubleControlParticleInfo>()) {
        control->BurstCycle(count);
        control->Duration(seconds);
    }
    if (emitter && !emitter->isPlaying()) emitter->Play();
    auto* caller = object->GetComponent<GRV::Scripts::Core::TriggerUseItemController>();
    if (Projectile* projectile = caller ? caller->_projectTile.Get() : nullptr)
        projectile->RestartLifeTime(seconds);
}

std::shared_ptr<IBaseUseItemController> BaoVuLeHoaChamConfig::Clone() const {
    auto clone = CloneBase();
    clone->countProjectile = countProjectile;
    clone->levelUpCountProjectile = levelUpCountProjectile;
    return clone;
}

// ---------------- FlamethrowerConfig ----------------

FlamethrowerConfig::~FlamethrowerConfig() {
    Unhook();
}

MeleeWeapon* FlamethrowerConfig::Weapon() const {
    return weapon.Get();
}

void FlamethrowerConfig::Init(Character* owner, const BaseItem* mainItem,
                              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) {
    BaseUseItemControllerCore::Init(owner, mainItem, std::move(slot));
    weapon = WeaponOf<MeleeWeapon>(*this);
}

void FlamethrowerConfig::OnStart() {
    BaseUseItemControllerCore::OnStart();
    if (MeleeWeapon* w = weapon.Get()) attackId = w->OnAttackEvent.AddListener([this] { OnAttack(); });
}

// Written at every attack, so a changed duration or interval takes effect from the next attack on.
// Damage objects that are not DamageOnTouch have no interval to set and are passed over.
void FlamethrowerConfig::OnAttack() {
    MeleeWeapon* w = weapon.Get();
    if (!w) return;
    w->usingTime = durationBurn;
    for (IDamageBehavior* damage : w->CacheDamageAble())
        if (auto* touch = dynamic_cast<DamageOnTouch*>(damage)) touch->intervalDamage = intervalDamage;
}

void FlamethrowerConfig::Unhook() {
    if (MeleeWeapon* w = weapon.Get(); w && attackId) w->OnAttackEvent.RemoveListener(attackId);
    attackId = 0;
}

void FlamethrowerConfig::OnDestroy() {
    Unhook();
    BaseUseItemControllerCore::OnDestroy();
}

// Copies the settings by hand, as the other Clone methods here do: a field added to Fields must be
// added here too, or clones fall back to its default. The weapon and the listener id are left out,
// since a clone gets its own through Init and OnStart.
std::shared_ptr<IBaseUseItemController> FlamethrowerConfig::Clone() const {
    auto clone = CloneBase();
    clone->durationBurn = durationBurn;
    clone->intervalDamage = intervalDamage;
    return clone;
}

}  // namespace GRV::Scripts::Core
