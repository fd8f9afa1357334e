#pragma once
// The use-item controllers that react to combat: status effects cast on what a weapon hits or on
// what its owner damages, effects around a critically hit or killed target, a heal on critical hits,
// damage returned to attackers, extra coins on every coin picked up, and stronger burns and slows
// for everything the owner casts. Each is chosen by "type" in an item's useItemControllers list.
//
// They hear of combat three ways: the impact notices of their own weapon and of the projectiles it
// spawns; the event bus records of hits (GRVUltis::DamageEvent), deaths (CharacterDeathEvent) and
// collection (CollectItemEvent); and their owner's CastEffectEvent, raised before a status effect
// it casts is applied. All subscribe in OnStart and unsubscribe in OnDestroy.
//
// Three tests recur. Owner: the record's causing actor is the owner. Weapon: a controller bound to a
// weapon object hears only hits of that weapon (a hit without a weapon fails); an unbound one hears
// every hit. Filter: an id-less controller passes; one with an id passes only when the hit's damage
// object carries an IUseItemFilter that lists it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "combat/boosters/BaseUseItemController.h"
#include "combat/boosters/ImpactCastEffect.h"
#include "engine/Asset.h"
#include "engine/CallbackList.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/DeathEvents.h"
#include "run/pickups/CollectItemEvent.h"

namespace GRV::Scripts::Core {

class IDamageBehavior;
class Weapon;
struct CastEffectInfo;

// The effect array of a hit trigger: shared by a prototype and all its clones.
using ImpactCastEffects = std::shared_ptr<std::vector<ImpactCastEffect>>;

// What the hit triggers have in common: the three tests and the effect roll.
class HitTriggerSupport {
public:
    // The causing actor of the record is the controller's owner.
    static bool OwnerTest(const IBaseUseItemController& controller, const Character* cause);
    static bool WeaponTest(const IBaseUseItemController& controller, const Weapon* weapon);
    static bool FilterTest(const IBaseUseItemController& controller, const Engine::GameObject* damageObject);
    // For each effect in order: its Level becomes level, and it is cast by owner on affected when a
    // uniform draw in [0, 1] falls below its Chance (a chance of 1 or more always casts).
    static void RollEffects(const ImpactCastEffects& effects, Character* owner, Character* affected,
                            Weapon* weaponCause, int level);
    // The draw of a chance: a uniform number in [0, 1] below chance; a chance of 1 or more always
    // passes (the draw may be exactly 1).
    static bool Draw(float chance);
    // The actors of the collection off the owner's layer whose place lies strictly within radius of
    // centre in the plane, in collection order. Found through a physics query around centre, so only
    // actors with a collider are seen, at their place of the last physics step; the cost follows
    // what stands in the circle, not the size of the collection.
    static std::vector<Character*> ActorsAround(const WorldEntitiesCollection* actors, Engine::Vector2 centre,
                                                float radius, int ownerLayer);
};

// Casts its effects on every live actor its weapon hits: through the weapon's own impact notice, or
// for a projectile weapon through the impact notice of every projectile it spawns while this lives.
// Only while IsActive (special-attack controllers switch it).
class CastEffectOnImpact : public BaseUseItemController<CastEffectOnImpact> {
    ENGINE_SERIALIZABLE(CastEffectOnImpact)
public:
    // A controller dropped without OnDestroy leaves its listeners harmless as well.
    ~CastEffectOnImpact() override;
    ImpactCastEffects effects;
    Engine::Ref<Weapon> weapon;  // run time: the weapon on the instance object

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("effects", effects);
    }

    // An impact of the weapon or one of its projectiles.
    void OnImpact(Character* affected, IDamageBehavior* damageObject);

private:
    Engine::CallbackList<Character*, IDamageBehavior*>::Id impactListener = 0;
    Engine::CallbackList<Engine::GameObject*>::Id spawnListener = 0;
    bool onProjectiles = false;
    // Cleared at OnDestroy: the listeners left on live projectiles check it and do nothing.
    std::shared_ptr<bool> alive;
};

// Casts its effects on the actor its owner damages.
class CastEffectOnDamage : public BaseUseItemController<CastEffectOnDamage>,
                           public Engine::EventListener<GRVUltis::DamageEvent> {
    ENGINE_SERIALIZABLE(CastEffectOnDamage)
public:
    ImpactCastEffects effects;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const GRVUltis::DamageEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("effects", effects);
    }
};

// Heals its owner by HealValue, at the given chance, on every critical hit it deals.
class HealOnCritical : public BaseUseItemController<HealOnCritical>,
                       public Engine::EventListener<GRVUltis::DamageEvent> {
    ENGINE_SERIALIZABLE(HealOnCritical)
public:
    double healValue = 0;
    std::shared_ptr<IMathUpLevel> mathLevelHeal;  // none: healValue at every level
    float chance = 1;

    // mathLevelHeal at Level over healValue when the rule is set, else healValue.
    double HealValue() const;
    void OnStart() override;
    void OnDestroy() override;
    // The clone's healValue is this object's HealValue (a prototype, with no slot: the heal at level 1).
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const GRVUltis::DamageEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("healValue", healValue);
        v("mathLevelHeal", mathLevelHeal);
        v("chance", chance);
    }
};

// On every critical hit its owner deals, casts its effects on each actor off the owner's layer
// within radius of the damaged actor, the damaged actor included.
class CastEffectAreaOnCritical : public BaseUseItemController<CastEffectAreaOnCritical>,
                                 public Engine::EventListener<GRVUltis::DamageEvent> {
    ENGINE_SERIALIZABLE(CastEffectAreaOnCritical)
public:
    float radius = 1;
    ImpactCastEffects effects;
    Engine::AssetRef<WorldEntitiesCollection> worldEntity;  // the run's live actors, by asset name

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const GRVUltis::DamageEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("radius", radius);
        v("effects", effects);
        v("worldEntity", worldEntity);
    }
};

// On every kill by its owner, casts its effects on each actor off the owner's layer within radius of
// the dead actor, the dead actor included while it is listed.
class CastEffectAreaOnKill : public BaseUseItemController<CastEffectAreaOnKill>,
                             public Engine::EventListener<CharacterDeathEvent> {
    ENGINE_SERIALIZABLE(CastEffectAreaOnKill)
public:
    float radius = 1;
    ImpactCastEffects effects;
    Engine::AssetRef<WorldEntitiesCollection> worldEntity;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const CharacterDeathEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("radius", radius);
        v("effects", effects);
        v("worldEntity", worldEntity);
    }
};

// Every hit its owner takes from another actor hurts that actor by damageBack, straight into its
// health: no dodge, armour or critical, and no damage record.
class BackDamageOnDamage : public BaseUseItemController<BackDamageOnDamage>,
                           public Engine::EventListener<GRVUltis::DamageEvent> {
    ENGINE_SERIALIZABLE(BackDamageOnDamage)
public:
    float damageBack = 1;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const GRVUltis::DamageEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("damageBack", damageBack);
    }
};

// Every pickup of coins by its owner adds quantity more coins to the owner's run inventory, once per
// pickup whatever it held. The extra coins raise no collection record of their own.
class LuckyMoney : public BaseUseItemController<LuckyMoney>, public Engine::EventListener<CollectItemEvent> {
    ENGINE_SERIALIZABLE(LuckyMoney)
public:
    int quantity = 1;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnBusEvent(const CollectItemEvent& record) override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("quantity", quantity);
    }
};

// A listener on an owner's CastEffectEvent, taken off again by Drop or when its holder goes (a
// controller dropped without OnDestroy leaves no live listener behind).
class CastEffectListener {
public:
    CastEffectListener() = default;
    CastEffectListener(const CastEffectListener&) = delete;
    CastEffectListener& operator=(const CastEffectListener&) = delete;
    ~CastEffectListener() { Drop(); }
    void Listen(Character& owner, std::function<void(const CastEffectInfo&)> onCast);
    void Drop();

private:
    Engine::Ref<Character> owner_;
    Engine::CallbackList<const CastEffectInfo&>::Id id_ = 0;
};

// Every burn its owner casts from now on deals damageBurn x (1 + factorDamage) a tick.
class BoosterBurnHealth : public BaseUseItemController<BoosterBurnHealth> {
    ENGINE_SERIALIZABLE(BoosterBurnHealth)
public:
    float factorDamage = 2;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnCastEffect(const CastEffectInfo& info);
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("factorDamage", factorDamage);
    }

private:
    CastEffectListener castListener;
};

// Every slow its owner casts from now on takes its level-scaled share x (1 + percentIncreaseValue)
// as its base share.
class BoosterSlowEffect : public BaseUseItemController<BoosterSlowEffect> {
    ENGINE_SERIALIZABLE(BoosterSlowEffect)
public:
    float percentIncreaseValue = 0.2f;

    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    void OnCastEffect(const CastEffectInfo& info);
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("percentIncreaseValue", percentIncreaseValue);
    }

private:
    CastEffectListener castListener;
};

}  // namespace GRV::Scripts::Core
