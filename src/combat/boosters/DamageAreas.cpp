/*
 * Four controllers turn kills, weapon hits or elapsed time into extra damage. Two deal it
 * directly: they gather the actors around a point and call the Health of each. The other two
 * listen to the weapon on their instance object and answer a hit with a pooled projectile that
 * carries the damage. What OnStart attaches or builds, OnDestroy gives up, so the two calls belong
 * in pairs, and the weapon-bound controllers need their instance object set before OnStart. A
 * template that cannot be found only suppresses the spawn.
 */
#include "combat/boosters/DamageAreas.h"

#include <algorithm>

#include "combat/boosters/UseItemHits.h"
#include "combat/projectiles/LightningProjectile.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/Weapon.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/damage/Health.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(DamageAreaOnKill);
ENGINE_REGISTER_TYPE(DamageAreaOverTime);
ENGINE_REGISTER_TYPE(FirstDamageSpawnLightningProjectile);
ENGINE_REGISTER_TYPE(ExplosionOnDamage);

namespace {

const std::string POOL_BULLETS = "Bullets";
const std::string POOL_VFX = "VFX";
constexpr int POOL_SIZE = 10;

// Without a rule the base value holds at every level, so a rule is optional in the item data.
double Scaled(const std::shared_ptr<IMathUpLevel>& rule, double base, int level) {
    return rule ? rule->GetValueAtLevel(base, level) : base;
}

// The damaged actor's object of a damage record, or nullptr.
Engine::GameObject* DamagedObject(const GRVUltis::DamageEvent& record) {
    // A record may come without a Health; both OnDamage methods treat the nullptr as a hit to
    // ignore.
    return record.healthAffected ? &record.healthAffected->gameObject() : nullptr;
}

// The template's Projectile spawned from "Bullets" at a place, carried by no particle; nullptr (with
// a warning) when the template's root has none.
Projectile* SpawnProjectile(const Engine::Template& prefab, Engine::Vector2 at,
                            const IBaseUseItemController& by) {
    Engine::GameObject* object = GameObjectExtensions::SpawnFromPool(prefab, POOL_BULLETS, POOL_SIZE);
    if (!object) return nullptr;
    auto* projectile = object->GetComponent<Projectile>();
    if (!projectile) {
        Engine::Log::Warning(by.TypeName(), " of item '", UseItemName(by), "': the template '", prefab.name(),
                             "' has no Projectile");
        // The object is already out of its pool here, so it is handed back rather than left in the
        // scene with nothing to end it.
        if (Engine::Pool* pool = Engine::Pool::PoolOf(object)) pool->Despawn(object);
        return nullptr;
    }
    // A negative id marks the projectile as a controller's own. ExplosionOnDamage tests for it, so
    // this line is what keeps explosions from setting off more explosions.
    projectile->ParticleID = -1;
    object->transform().SetPosition(at);
    return projectile;
}

// Told once at each start when the item data names no template, or one that does not exist.
bool HasPrefab(const PrefabRef& prefab, const char* field, const IBaseUseItemController& controller) {
    // This only reports. The OnStart methods that call it ignore the answer and attach their
    // listeners anyway, because Get may still find the template by the time of a hit.
    if (prefab.Get()) return true;
    Engine::Log::Warning(controller.TypeName(), " of item '", UseItemName(controller), "': ", field,
                         prefab.name().empty() ? std::string(" names no template")
                                               : " names the unknown template '" + prefab.name() + "'",
                         "; it spawns nothing");
    return false;
}

}  // namespace

// ---------------- template references ----------------

const Engine::Template* PrefabRef::Get() const {
    // Only a successful lookup is kept; while the name stays unknown, each call searches again.
    if (!prefab_ && !name_.empty()) prefab_ = Engine::Template::Find(name_);
    return prefab_;
}

void PrefabRef::Resolve(const std::string& name, Engine::FieldReader& reader, const std::string& path) {
    name_ = name;
    // The old pointer is replaced even when nothing is found, so a reference resolved a second
    // time cannot go on returning its earlier template.
    prefab_ = name.empty() ? nullptr : Engine::Template::Find(name);
    if (!name.empty() && !prefab_) reader.Problem(path, "'" + name + "' is not the name of a template");
}

void WeaponDamageHooks::Drop() {
    if (Weapon* w = weapon.Get()) {
        // An id of 0 means that nothing was added. ExplosionOnDamage never sets attackId, so this
        // removal is skipped for it. Clearing the ids below makes a repeated Drop harmless, as
        // when OnDestroy is followed by the destructor.
        if (attackId) w->OnAttackEvent.RemoveListener(attackId);
        if (damageId) w->OnDamageEvent.RemoveListener(damageId);
    }
    weapon.Reset(nullptr);
    attackId = damageId = 0;
}

// ---------------- blast on kill ----------------

void DamageAreaOnKill::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::AddListener<CharacterDeathEvent>(this);
}

void DamageAreaOnKill::OnDestroy() {
    // The bus was given this object itself as listener, so it must be taken off before the
    // controller goes away.
    Engine::EventBus::RemoveListener<CharacterDeathEvent>(this);
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> DamageAreaOnKill::Clone() const {
    auto clone = CloneBase();
    clone->chance = chance;
    clone->radius = radius;
    clone->damage = damage;
    clone->worldEntity = worldEntity;
    clone->prefabExplosion = prefabExplosion;
    return clone;
}

void DamageAreaOnKill::OnBusEvent(const CharacterDeathEvent& record) {
    Character* owner = Owner();
    // The kill must be the owner's and made with a weapon. Blast and pulse damage names no weapon,
    // so the deaths it causes stop at this test.
    if (!owner || record.characterCause != owner || !record.weaponCause || !record.deathEntity) return;
    if (!PassesUseItemFilter(*this, record.damageObject)) return;
    // A roll below chance passes: with chance 0.25 a roll of 0.1 sets off the blast and 0.7 does
    // not. With chance 0 no roll passes.
    if (!(Engine::Random::Range(0.0f, 1.0f) < chance)) return;
    // The position is copied before any damage is dealt, since the visual below still needs it and
    // the hits' listeners may have changed the dead entity by then.
    const Engine::Vector2 centre = record.deathEntity->transform().position();
    if (WorldEntitiesCollection* world = worldEntity.Get()) {
        std::vector<Engine::GameObject*> list;
        ActorsAround(*world, centre, radius, owner->gameObject().layer(), list);
        // Handles: a hit's listeners may end other actors before their turn.
        std::vector<Engine::Ref<Engine::GameObject>> targets(list.begin(), list.end());
        for (const auto& ref : targets) {
            Engine::GameObject* object = ref.Get();
            Health* health = object ? object->GetComponent<Health>() : nullptr;
            Character* actor = health ? health->CharacterOwner() : nullptr;
            // The handle proves only that the object still exists; an actor without an initialized
            // Character is passed over as well.
            if (!actor || !actor->IsInitialized()) continue;
            health->CauseDamage(damage, owner, nullptr, nullptr, false, false);
        }
    }
    // The visual does not depend on the damage: it appears even when no world asset is set or
    // nobody stood in range.
    if (const Engine::Template* prefab = prefabExplosion.Get()) {
        Engine::Ref<Engine::Pool> pool;
        if (Engine::GameObject* visual =
                GameObjectExtensions::SpawnFromPool(*prefab, POOL_VFX, pool, POOL_SIZE)) {
            visual->transform().SetPosition(centre);
            // Pooled visuals are reused, so the scale is set at every spawn and not only on the
            // first.
            visual->transform().SetLocalScale(Engine::Vector2::one() * radius);
            // The delayed return goes to the pool that SpawnFromPool reported, and the visual
            // stays on screen for VisualSeconds until then.
            if (Engine::Pool* p = pool.Get()) p->Despawn(visual, VisualSeconds);
        }
    }
}

// ---------------- pulse around the owner ----------------

void DamageAreaOverTime::OnStart() {
    BaseUseItemControllerCore::OnStart();
    // Written as a negation so that a NaN period is caught too. The start goes on after the
    // warning, and UpdateController makes the same test before it gathers time.
    if (!(timePerDamage > 0))
        Engine::Log::Warning("DamageAreaOverTime of item '", UseItemName(*this), "': timePerDamage ",
                             timePerDamage, " is not above 0; it deals no damage");
    Character* owner = Owner();
    const Engine::Template* prefab = prefabExplosion.Get();
    if (!owner || !prefab) return;
    // Made as a child of the owner, so the visual moves with it and needs no position update per
    // frame.
    Engine::GameObject* made = prefab->Instantiate(&owner->gameObject());
    made->transform().SetLocalPosition({0, 0});
    explosionObject = made;
    // The template may hold no particle system; the handle is then empty and the pulses deal their
    // damage without a visual.
    explosion = made->GetComponentInChildren<Engine::ParticleSystem>(true);
}

void DamageAreaOverTime::OnDestroy() {
    // The handle yields nothing if the visual has already gone, for example together with the
    // owner it hangs under, so it is not destroyed twice.
    if (Engine::GameObject* made = explosionObject.Get()) Engine::GameObject::Destroy(made);
    explosionObject.Reset(nullptr);
    explosion.Reset(nullptr);
    BaseUseItemControllerCore::OnDestroy();
}

void DamageAreaOverTime::UpdateController() {
    BaseUseItemControllerCore::UpdateController();
    if (!(timePerDamage > 0)) return;
    curentTime += Engine::Time::deltaTime();
    // With a period of 1 s the visual starts once more than 0.8 s are gathered, and
    // playingParticle keeps later frames from restarting it. With a period under 0.2 s the
    // threshold is negative, so the visual starts on the first update after each pulse.
    if (curentTime > timePerDamage - LeadSeconds && !playingParticle) {
        playingParticle = true;
        if (Engine::ParticleSystem* ps = explosion.Get()) ps->Play();
    }
    if (curentTime < timePerDamage) return;
    playingParticle = false;
    // The remainder is kept so that the pulses do not drift: 1.05 s gathered with a period of 1 s
    // leaves 0.05 s. One call gives at most one pulse, so after a long frame the surplus is worked
    // off over the following updates. The time is spent even if the owner or the world turns out
    // to be missing.
    curentTime -= timePerDamage;
    Character* owner = Owner();
    WorldEntitiesCollection* world = worldEntity.Get();
    if (!owner || !world) return;
    std::vector<Engine::GameObject*> list;
    ActorsAround(*world, owner->transform().position(), radius, owner->gameObject().layer(), list);
    // Held as handles because damage to one actor may end another that is still waiting in the
    // list.
    std::vector<Engine::Ref<Engine::GameObject>> targets(list.begin(), list.end());
    for (const auto& ref : targets) {
        Engine::GameObject* object = ref.Get();
        if (Health* health = object ? object->GetComponent<Health>() : nullptr)
            health->CauseDamage(damage, owner, nullptr, nullptr, false, false);
    }
}

std::shared_ptr<IBaseUseItemController> DamageAreaOverTime::Clone() const {
    // The gathered time, the particle flag and the visual are not copied, so a clone starts a full
    // period of its own and builds its own visual in OnStart.
    auto clone = CloneBase();
    clone->radius = radius;
    clone->damage = damage;
    clone->timePerDamage = timePerDamage;
    clone->worldEntity = worldEntity;
    clone->prefabExplosion = prefabExplosion;
    return clone;
}

// ---------------- chain lightning on the first hit of an attack ----------------

int FirstDamageSpawnLightningProjectile::CountLightning() const {
    // The cast drops the fraction: a scaled count of 4.8 gives 4 links.
    return int(Scaled(mathLevelCountLightning, countLightning, Level()));
}

double FirstDamageSpawnLightningProjectile::FactorDamage() const {
    return Scaled(mathLevelFactorDamage, factorDamage, Level());
}

Weapon* FirstDamageSpawnLightningProjectile::cacheWeapon() const {
    return hooks.weapon.Get();
}

void FirstDamageSpawnLightningProjectile::OnStart() {
    BaseUseItemControllerCore::OnStart();
    // A second start without an end would otherwise overwrite the ids and leave the first
    // listeners attached with no way to remove them.
    hooks.Drop();
    Engine::GameObject* object = InstanceObject();
    Weapon* weapon = object ? object->GetComponent<Weapon>() : nullptr;
    if (!weapon) return;
    HasPrefab(proj, "proj", *this);
    hooks.weapon = weapon;
    // Each attack opens a new count, which lets its first accepted hit cast again. The listeners
    // capture this, so they must not outlive the controller; the destructor of hooks sees to that.
    hooks.attackId = weapon->OnAttackEvent.AddListener([this] { indexDamage = 0; });
    hooks.damageId =
        weapon->OnDamageEvent.AddListener([this](const GRVUltis::DamageEvent& r) { OnDamage(r); });
}

void FirstDamageSpawnLightningProjectile::OnDestroy() {
    hooks.Drop();
    BaseUseItemControllerCore::OnDestroy();
}

void FirstDamageSpawnLightningProjectile::OnDamage(const GRVUltis::DamageEvent& record) {
    Engine::GameObject* instance = InstanceObject();
    Engine::GameObject* damaged = DamagedObject(record);
    // Only hits by the weapon on this controller's own instance object count. The weapon pointer
    // is tested first because its object is read in the same condition.
    if (!record.weapon || !instance || &record.weapon->gameObject() != instance) return;
    if (!damaged || damaged == record.damageObject) return;
    if (!PassesUseItemFilter(*this, record.damageObject)) return;
    // Counted only after the tests above, so a rejected hit does not use up the attack's
    // lightning. Of three accepted hits the first sees 0 and casts, while the next two see 1 and 2
    // and stop here.
    if (indexDamage++ != 0) return;
    const Engine::Template* prefab = proj.Get();
    Weapon* weapon = cacheWeapon();
    if (!prefab || !weapon) return;
    Projectile* projectile = SpawnProjectile(*prefab, damaged->transform().position(), *this);
    if (!projectile) return;
    // A damage total of 20 with a factor of 1.5 gives a lightning of 30. The total is read at the
    // hit, so changes to the weapon's stat since OnStart are included.
    projectile->SetDamage(GRVUltis::GetStatValue(weapon, GRVUltis::Constant::STAT_DAMAGE_ID) *
                          FactorDamage());
    projectile->SetRangeDamage(rangeLightning);
    // A template with a plain Projectile is accepted too; it just takes no link count.
    if (auto* lightning = dynamic_cast<LightningProjectile*>(projectile))
        lightning->countLightning = CountLightning();
    // Init comes last, so that damage, range and link count are already in place when the
    // projectile gets its owner, weapon and spawner.
    projectile->Init(Owner(), weapon, this);
}

std::shared_ptr<IBaseUseItemController> FirstDamageSpawnLightningProjectile::Clone() const {
    // The hooks are not copied and cannot be: the clone listens to nothing until its own OnStart.
    // The level rules are shared with the original, not duplicated.
    auto clone = CloneBase();
    clone->proj = proj;
    clone->countLightning = countLightning;
    clone->mathLevelCountLightning = mathLevelCountLightning;
    clone->factorDamage = factorDamage;
    clone->mathLevelFactorDamage = mathLevelFactorDamage;
    clone->rangeLightning = rangeLightning;
    return clone;
}

// ---------------- explosion at every projectile hit ----------------

double ExplosionOnDamage::RangeExplosion() const {
    return Scaled(mathLevelRange, rangeExplosion, Level());
}

double ExplosionOnDamage::FactorDamage() const {
    return Scaled(mathLevelFactorDamage, factorDamage, Level());
}

Weapon* ExplosionOnDamage::cacheWeapon() const {
    return hooks.weapon.Get();
}

void ExplosionOnDamage::OnStart() {
    BaseUseItemControllerCore::OnStart();
    hooks.Drop();
    Engine::GameObject* object = InstanceObject();
    // Asking for a ProjectileWeapon is what limits this controller to that kind; with another
    // weapon it stays attached to nothing.
    auto* weapon = object ? object->GetComponent<ProjectileWeapon>() : nullptr;
    if (!weapon) return;
    HasPrefab(proj, "proj", *this);
    hooks.weapon = weapon;
    hooks.damageId =
        weapon->OnDamageEvent.AddListener([this](const GRVUltis::DamageEvent& r) { OnDamage(r); });
}

void ExplosionOnDamage::OnDestroy() {
    hooks.Drop();
    BaseUseItemControllerCore::OnDestroy();
}

void ExplosionOnDamage::OnDamage(const GRVUltis::DamageEvent& record) {
    Engine::GameObject* instance = InstanceObject();
    Engine::GameObject* damaged = DamagedObject(record);
    // The damage object is required here, unlike in the lightning controller, because the search
    // for its Projectile below dereferences it.
    if (!record.weapon || !instance || !record.damageObject || &record.weapon->gameObject() != instance)
        return;
    if (!damaged || damaged == record.damageObject) return;
    if (!PassesUseItemFilter(*this, record.damageObject)) return;
    // Explosions and lightning are carried by no particle: their hits start no explosion, so
    // explosions never chain.
    if (auto* by = GameObjectExtensions::GetComponentInParents<Projectile>(*record.damageObject);
        by && by->ParticleID < 0)
        return;
    const Engine::Template* prefab = proj.Get();
    Weapon* weapon = cacheWeapon();
    if (!prefab || !weapon) return;
    Projectile* explosion = SpawnProjectile(*prefab, damaged->transform().position(), *this);
    if (!explosion) return;
    explosion->SetDamage(GRVUltis::GetStatValue(weapon, GRVUltis::Constant::STAT_DAMAGE_ID) * FactorDamage());
    explosion->SetRangeDamage(rangeExplosion);
    // With rangeExplosion 3 and no rule the scale is 3, so a template 1 unit across becomes 3
    // units across. Setting it at each spawn also replaces the scale of a reused object.
    explosion->transform().SetLocalScale(Engine::Vector2::one() * float(RangeExplosion()));
    explosion->Init(Owner(), weapon, this);
    // The actor was already hit by the projectile itself. Every damage behaviour of the explosion
    // has to be told, or one of them could still hit that actor again.
    for (IDamageBehavior* d : explosion->CacheDamageAble()) d->IgnoreGameObject(damaged);
}

std::shared_ptr<IBaseUseItemController> ExplosionOnDamage::Clone() const {
    auto clone = CloneBase();
    clone->proj = proj;
    clone->rangeExplosion = rangeExplosion;
    clone->mathLevelRange = mathLevelRange;
    clone->factorDamage = factorDamage;
    clone->mathLevelFactorDamage = mathLevelFactorDamage;
    return clone;
}

}  // namespace GRV::Scripts::Core
