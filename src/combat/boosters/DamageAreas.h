#pragma once
// The use-item controllers that deal damage of their own: a blast around every enemy the owner kills
// with a weapon, a pulse of damage around the owner at a fixed period, a chain lightning from the
// first hit of every attack of a weapon, and an explosion at every projectile hit of a projectile
// weapon. Each is chosen by "type" in an item's useItemControllers list.
//
// The kill blast listens to deaths on the event bus; the pulse runs in its owner's frame update; the
// lightning and the explosion hook their own weapon's OnDamageEvent (and OnAttackEvent), so they hear
// only that weapon's hits. Blast and pulse damage go straight to Health.CauseDamage with the owner as
// cause and no weapon, so a kill they make starts no further blast; the spawned lightning and
// explosions are projectiles with particle id -1, whose own hits never start an explosion.
//
// Cost: an area asks the physics world for the colliders around its centre (one query, never a walk
// of the run's actors) and keeps those of listed actors; a hit costs one look at the hit's filter
// when the controller has an id. Spawned objects come from the pools "Bullets" and "VFX".

#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/BaseUseItemController.h"
#include "data/stats/IMathUpLevel.h"
#include "engine/Asset.h"
#include "engine/CallbackList.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/DeathEvents.h"

namespace Engine {
class ParticleSystem;
}

namespace GRV::Scripts::Core {

class Weapon;

// A scene-object template named in item data. A name that no registered template has is reported
// when read; it is looked up again at use, for templates registered later (weapon models).
class PrefabRef {
public:
    using AssetRefTarget = Engine::Template;
    PrefabRef() = default;
    PrefabRef(const Engine::Template* prefab) : prefab_(prefab), name_(prefab ? prefab->name() : "") {}

    const Engine::Template* Get() const;
    const std::string& name() const { return name_; }
    void Resolve(const std::string& name, Engine::FieldReader& reader, const std::string& path);

private:
    mutable const Engine::Template* prefab_ = nullptr;
    std::string name_;
};

// The subscription of a controller to its weapon's notices; Drop undoes exactly what was added,
// also when the weapon is gone by then. A controller freed without being ended drops it too, so the
// weapon never calls a freed controller.
struct WeaponDamageHooks {
    Engine::Ref<Weapon> weapon;
    Engine::CallbackList<>::Id attackId = 0;
    Engine::CallbackList<const GRVUltis::DamageEvent&>::Id damageId = 0;

    WeaponDamageHooks() = default;
    WeaponDamageHooks(const WeaponDamageHooks&) = delete;
    WeaponDamageHooks& operator=(const WeaponDamageHooks&) = delete;
    ~WeaponDamageHooks() { Drop(); }
    void Drop();
};

// On every kill by any weapon of the owner, with probability chance: damage to every actor of
// another layer than the owner's within radius of the dead actor (plane distance, strictly), and
// prefabExplosion from the pool "VFX" there, scaled to radius (the visual is built 1 unit wide).
class DamageAreaOnKill : public BaseUseItemController<DamageAreaOnKill>,
                         public Engine::EventListener<CharacterDeathEvent> {
    ENGINE_SERIALIZABLE(DamageAreaOnKill)
public:
    // Seconds a blast's visual stays before it goes back to its pool.
    static constexpr float VisualSeconds = 0.6f;

    float chance = 1;  // 0 to 1
    float radius = 1;
    float damage = 1;
    Engine::AssetRef<WorldEntitiesCollection> worldEntity;  // the live actors, by asset name
    PrefabRef prefabExplosion;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const CharacterDeathEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("chance", chance);
        v("radius", radius);
        v("damage", damage);
        v("worldEntity", worldEntity);
        v("prefabExplosion", prefabExplosion);
    }
};

// Every timePerDamage seconds of play: damage to every actor of another layer than the owner's
// within radius of the owner. prefabExplosion, a particle-system template, is made under the owner
// when the controller starts and plays 0.2 s before each pulse. A timePerDamage of 0 or less is
// reported when the controller starts and gives no pulse.
class DamageAreaOverTime : public BaseUseItemController<DamageAreaOverTime> {
    ENGINE_SERIALIZABLE(DamageAreaOverTime)
public:
    // Seconds before a pulse that its visual starts.
    static constexpr float LeadSeconds = 0.2f;

    float radius = 1;
    float damage = 1;
    float timePerDamage = 1;  // seconds
    Engine::AssetRef<WorldEntitiesCollection> worldEntity;
    PrefabRef prefabExplosion;

    // Run time.
    float curentTime = 0;  // seconds gathered towards the next pulse
    Engine::Ref<Engine::ParticleSystem> explosion;
    bool playingParticle = false;

    void OnStart() override;
    void OnDestroy() override;
    void UpdateController() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("radius", radius);
        v("damage", damage);
        v("timePerDamage", timePerDamage);
        v("worldEntity", worldEntity);
        v("prefabExplosion", prefabExplosion);
    }

private:
    Engine::Ref<Engine::GameObject> explosionObject;  // what OnStart made, destroyed by OnDestroy
};

// One chain lightning (proj, a LightningProjectile template) at the first actor hit by each attack of
// its own weapon, with the weapon's damage total times the level-scaled factorDamage, the level-scaled
// countLightning links and links of at most rangeLightning. It is the spawner of its lightning.
class FirstDamageSpawnLightningProjectile : public BaseUseItemController<FirstDamageSpawnLightningProjectile>,
                                            public Engine::EngineObject {
    ENGINE_SERIALIZABLE(FirstDamageSpawnLightningProjectile)
public:
    PrefabRef proj;
    int countLightning = 3;
    std::shared_ptr<IMathUpLevel> mathLevelCountLightning;
    float factorDamage = 1;
    std::shared_ptr<IMathUpLevel> mathLevelFactorDamage;
    double rangeLightning = 3;

    // Run time.
    int indexDamage = 0;  // hits of the current attack so far

    // The level-scaled values at the controller's level.
    int CountLightning() const;
    double FactorDamage() const;
    Weapon* cacheWeapon() const;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("proj", proj);
        v("countLightning", countLightning);
        v("mathLevelCountLightning", mathLevelCountLightning);
        v("factorDamage", factorDamage);
        v("mathLevelFactorDamage", mathLevelFactorDamage);
        v("rangeLightning", rangeLightning);
    }

private:
    void OnDamage(const GRVUltis::DamageEvent& record);
    WeaponDamageHooks hooks;
};

// An explosion (proj, a Projectile template) at every actor that a projectile emitted by its own
// projectile weapon hits: the weapon's damage total times the level-scaled factorDamage, a damage
// range of rangeExplosion and a size of the level-scaled rangeExplosion; it spares the actor hit.
// Other weapon kinds get no explosion. It is the spawner of its explosions.
class ExplosionOnDamage : public BaseUseItemController<ExplosionOnDamage>, public Engine::EngineObject {
    ENGINE_SERIALIZABLE(ExplosionOnDamage)
public:
    PrefabRef proj;
    double rangeExplosion = 3;
    std::shared_ptr<IMathUpLevel> mathLevelRange;
    float factorDamage = 1;
    std::shared_ptr<IMathUpLevel> mathLevelFactorDamage;

    double RangeExplosion() const;
    double FactorDamage() const;
    Weapon* cacheWeapon() const;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("proj", proj);
        v("rangeExplosion", rangeExplosion);
        v("mathLevelRange", mathLevelRange);
        v("factorDamage", factorDamage);
        v("mathLevelFactorDamage", mathLevelFactorDamage);
    }

private:
    void OnDamage(const GRVUltis::DamageEvent& record);
    WeaponDamageHooks hooks;
};

}  // namespace GRV::Scripts::Core
