#pragma once
// Passive skills that react to combat: damage returned to attackers, a slow on every actor that
// enters the field, an explosion where the owner's weapons hit, a chance of an effect-spreading
// projectile where the owner kills, and enemies that split into other enemies when they die. Each
// is chosen by "type" in a character's or class's skill list.
//
// Three hear records of the event bus (hits, impacts, deaths) through a SkillOwnerIndex, which hands
// a record only to the skills of the actor it names; one listens to the run's world list and one to
// its owner's health. Each hooks in OnStart and unhooks in OnDestroy (or when freed). A reaction runs
// inside the call that raised its event and costs the same whatever the number of actors or of
// skill holders: it touches the record's actors and the objects it spawns, never a walk of the field.
//
// The explosions and projectiles they spawn come from the pool "Bullets" and take their side from
// the owner: from the hero's side they hurt "Enemies" (and "Ground") and sit on "Projectile", from
// any other side "Player" (and "Ground") on "ProjectileEnemies".

#include <memory>
#include <vector>

#include "combat/boosters/DamageAreas.h"
#include "combat/skills/BaseSkillController.h"
#include "combat/skills/SkillOwnerIndex.h"
#include "combat/weapons/Weapon.h"
#include "data/stats/DoubleValueLevel.h"
#include "data/stats/IMathUpLevel.h"
#include "engine/CallbackList.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/DeathEvents.h"
#include "run/effects/EffectInstance.h"
#include "run/spawning/EnemySelector.h"

namespace GRV::Scripts::Core {

class Health;
class IDamageBehavior;
class WorldEntitiesCollection;

// Every hit another actor deals the owner hurts that actor by DamageBack, straight into its health:
// no dodge, armour or critical, and no damage record, so two such skills never answer each other.
class SkillBackDamageOnDamage : public BaseSkillController<SkillBackDamageOnDamage> {
    ENGINE_SERIALIZABLE(SkillBackDamageOnDamage)
public:
    ~SkillBackDamageOnDamage() override;
    float damageBack = 10;
    std::shared_ptr<IMathUpLevel> mathLevelDamage;  // none: damageBack at every level

    float DamageBack() const;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    // The actor hit.
    static const Character* KeyOf(const GRVUltis::DamageEvent& record);
    void OnRecord(const GRVUltis::DamageEvent& record);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("damageBack", damageBack);
        v("mathLevelDamage", mathLevelDamage);
    }

private:
    const Character* listeningAs = nullptr;  // the key it is registered under, never dereferenced
};

// Every actor added to the run's world list after the skill started, of either side, moves at
// 1 - SpeedDecrease of its speed for good; those on the field already are not slowed.
class SkillSlowAllEnemy : public BaseSkillController<SkillSlowAllEnemy> {
    ENGINE_SERIALIZABLE(SkillSlowAllEnemy)
public:
    ~SkillSlowAllEnemy() override;
    float speedDecrease = 0.2f;
    std::shared_ptr<IMathUpLevel> speedDecreaseLevelMath;  // none: speedDecrease, unclamped

    // The level rule over speedDecrease clamped to [0, 1], or speedDecrease without a rule.
    float SpeedDecrease() const;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnAdded(Engine::GameObject* entity);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("speedDecrease", speedDecrease);
        v("speedDecreaseLevelMath", speedDecreaseLevelMath);
    }

private:
    void Drop();
    WorldEntitiesCollection* world = nullptr;  // an asset: lives as long as the game
    uint32_t listener = 0;
};

// At every hit of the owner's weapons, an explosion at the struck target that hurts what stands
// around it (not the target): the hitting damage object's damage times the factor, scaled by the
// range; both levelled by the owner's character upgrade level, not the skill's.
class SkillExplosionOnImpact : public BaseSkillController<SkillExplosionOnImpact> {
    ENGINE_SERIALIZABLE(SkillExplosionOnImpact)
public:
    ~SkillExplosionOnImpact() override;
    PrefabRef explosion;  // a template carrying IDamageBehavior components
    double rangeExplosion = 3;
    std::shared_ptr<IMathUpLevel> mathLevelRange;
    float factorDamage = 1;
    std::shared_ptr<IMathUpLevel> mathLevelFactorDamage;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    // The hitter.
    static const Character* KeyOf(const ImpactEvent& record) { return record.owner; }
    void OnRecord(const ImpactEvent& record);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("explosion", explosion);
        v("rangeExplosion", rangeExplosion);
        v("mathLevelRange", mathLevelRange);
        v("factorDamage", factorDamage);
        v("mathLevelFactorDamage", mathLevelFactorDamage);
    }

private:
    const Character* listeningAs = nullptr;  // the key it is registered under, never dereferenced
};

// At each kill by the owner, with the chance at the skill's level, a harmless projectile where the
// killing hit came from, scaled by range; what it touches gets effect, cast by the owner at the
// skill's level.
class SkillCandle : public BaseSkillController<SkillCandle> {
    ENGINE_SERIALIZABLE(SkillCandle)
public:
    ~SkillCandle() override;
    std::shared_ptr<DoubleValueLevel> chanceActive = std::make_shared<DoubleValueLevel>();
    PrefabRef projectile;  // a template with a Projectile
    std::shared_ptr<DoubleValueLevel> range = std::make_shared<DoubleValueLevel>();
    EffectInstance effect;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    // The killer.
    static const Character* KeyOf(const CharacterDeathEvent& record) { return record.characterCause; }
    void OnRecord(const CharacterDeathEvent& record);
    // A character touched by one of this skill's projectiles.
    void OnImpact(Character* hit, IDamageBehavior* damageObject);

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("chanceActive", chanceActive);
        v("projectile", projectile);
        v("range", range);
        v("effect", effect);
    }

private:
    const Character* listeningAs = nullptr;  // the key it is registered under, never dereferenced
};

// When the owner dies while the run is Playing, count enemies of the selectors (the first selector
// past the end of the array) appear at radius from it, each in its own random direction, at the
// owner's run level. They are always of the enemy side.
class SpawnCharacterOnDeath : public BaseSkillController<SpawnCharacterOnDeath> {
    ENGINE_SERIALIZABLE(SpawnCharacterOnDeath)
public:
    ~SpawnCharacterOnDeath() override;
    std::shared_ptr<std::vector<EnemySelector>> enemies;  // shared by the clones
    int count = 1;
    float radius = 3;  // world units

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<ISkillController> Clone() const override;
    void OnOwnerDeath();

    template <class V>
    void Fields(V& v) {
        BaseSkillControllerCore::Fields(v);
        v("enemies", enemies);
        v("count", count);
        v("radius", radius);
    }

private:
    void Drop();
    Engine::Ref<Health> health;
    uint32_t listener = 0;
};

}  // namespace GRV::Scripts::Core
