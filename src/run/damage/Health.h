#pragma once
// The hit points of everything that can be hurt: actors, and projectiles counting their lives.
// The health stat controller writes MaxHealth and InitialHealth; the heal-per-time stat controller
// writes HealthPerTime.
//
// CauseDamage is the one way health changes in play: a positive amount hurts, a negative one heals.
// It runs the early hook, the heal bonus, the clamp, the floating text and feedback, the health
// controllers (the IHeathController components on this object), HealthChange and, when health reaches
// 0, the death: Die() (removal, back to the pool when pooled) and then GameObjectDeathEvent and, on an
// actor, CharacterDeathEvent. A dead health ignores every further call, Kill included, so a life dies
// once. Listeners run inside the call and may change anything, the run state included.
//
// Floating texts come from the pool "Common" (10 made in advance), so a hit allocates nothing once
// the pool is warm. A call costs one pass over the health controllers and the listeners.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "run/actors/FeedbackAction.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/DeathEvents.h"
#include "run/damage/HealthChange.h"
#include "run/damage/IHeathController.h"

namespace Engine {
class Image;
class Template;
}  // namespace Engine

namespace GRV::Scripts::Core {

class Character;
class Weapon;

// Hooks that may rewrite an incoming amount before it is applied; with several, the last one's
// result counts. A hook removed while the hooks run is not called again; one added then is first
// called by the next hit.
class EarlyDamageHooks {
public:
    using Fn = std::function<float(const GRVUltis::DamageEvent&)>;
    using Id = uint32_t;
    Id AddListener(Fn fn) {
        entries.push_back({++nextId, std::move(fn)});
        return nextId;
    }
    void RemoveListener(Id id);
    bool HasListeners() const;
    float Invoke(const GRVUltis::DamageEvent& record, float damage);

private:
    struct Entry {
        Id id;  // 0: removed, dropped once no call runs
        Fn fn;
    };
    std::deque<Entry> entries;  // a deque: adding during a call moves nothing
    Id nextId = 0;
    int depth = 0;
};

class Health : public Engine::Component, public Engine::IPoolable {
public:
    // The floating-text templates actors use unless their data names others.
    static inline const std::string DAMAGE_TEXT = "DamageText";
    static inline const std::string CRITICAL_DAMAGE_TEXT = "CriticalDamageText";
    static inline const std::string HEAL_TEXT = "HealText";
    static inline const std::string DODGE_TEXT = "DodgeText";
    // The feedback chains (assets/feedbacks/) of actors whose model names none: the hero's hurt and
    // death, an enemy's hurt and death. Their sounds are audio steps in them, their hit flashes tint
    // steps that flash the actor's FillColor (red for the hero, white for an enemy).
    static inline const std::string HERO_DAMAGE_FEEDBACKS = "HeroDamageFeedbacks";
    static inline const std::string MONSTER_DAMAGE_FEEDBACKS = "MonsterDamageFeedbacks";
    static inline const std::string HERO_DEATH_FEEDBACKS = "HeroDeathFeedbacks";
    static inline const std::string MONSTER_DEATH_FEEDBACKS = "MonsterDeathFeedbacks";
    // Seconds of scaled time between two regeneration steps.
    static constexpr float HealStep = 5;

    int immortal = 0;  // immortal while above 0
    double MaxHealth = 100;
    double InitialHealth = 100;               // set at start and on revival
    bool DestroyOnDeath = true;               // back to its pool (or destroyed) when it dies
    float DelayDestroy = 0;                   // seconds of scaled time before that
    bool TriggerEventOnChangeHealth = false;  // raise HealthChange on the bus
    bool HealOverTime = false;
    float HealthPerTime = 0;            // regained per 5 s step; 0 is none, a negative total is refused
    double ExtraWhenHeal = 0;           // added to every heal through CauseDamage
    Engine::Ref<Engine::Image> fillHP;  // optional bar filled with current/max
    const Engine::Template* damageText = nullptr;
    const Engine::Template* criticalDamageText = nullptr;
    const Engine::Template* healText = nullptr;
    const Engine::Template* dodgeText = nullptr;
    FeedbackAction OnDamageFeedbacks, OnDeathFeedbacks, OnReviveFeedbacks, OnDodgeFeedbacks,
        OnImmoralFeedbacks, OnHealingFeedbacks;
    std::string HealthAnimParameter = "Health";  // the actor's animator float fed with current/max
    bool hasHealthAnimParameter = false;
    Engine::CallbackList<const HealthChange&> OnHealthChangeEvent;  // direct listeners (skills)
    Engine::CallbackList<> OnDeathEvent;
    EarlyDamageHooks EarlyExecuteDamage;
    float countHeal = 0;                  // seconds toward the next regeneration step
    bool destroying = false;              // a delayed removal is running
    Engine::Ref<Engine::Pool> cachePool;  // the pool the object came from

    // Hurts by damage (> 0) or heals by -damage (< 0). Nothing on a dead health, and no hurt (a
    // hit of 0 included) while immortal; heals reach an immortal health. A heal gains ExtraWhenHeal
    // unless ignoreExtraHeal.
    void CauseDamage(double damage, Character* characterCause, Weapon* weaponCause,
                     Engine::GameObject* damgeObject, bool isCritical = false, bool ignoreExtraHeal = false);
    // Health 0 and death at once, immortal or not, with no causes; the run manager ends actors
    // outright with it. An already dead health is left alone: no second death, no second record.
    void Kill();
    // The floating "MISS" and the dodge feedback.
    void Dodge();
    // Counts one reason of immortality up (true) or down (false).
    void SetImmortal(bool value);
    bool Immortal() const { return immortal > 0; }
    bool IsDead() const { return currentHealth <= 0; }

    double CurrentHealth() const { return currentHealth; }
    // Stores the value and redraws the bar and the animator parameter; no events.
    void SetCurrentHealth(double value);
    Character* CharacterOwner() const;
    void SetCharacterOwner(Character* character);
    // The colour of the next floating texts (white: the template's own) and a template that
    // replaces every text template while set.
    Engine::Color OverrideColor = Engine::Color::white();
    const Engine::Template* OverrideTextPrefab = nullptr;

    // The texts of the actors' health, the default feedback chains of the hero or an enemy for the
    // chains it has none of yet, and on the hero the HealthChange the HUD follows and no removal at
    // death (the hero waits for its revival).
    void UseActorDefaults(bool isHero);

    void OnSpawned() override;
    void OnDespawned() override { destroying = false; }
    virtual void Die();
    // Back to InitialHealth (the run manager sets it first); the immortality counter is untouched.
    virtual void Revive();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindControllers();
    void TellChange(double before, double after, Character* characterCause, Weapon* weaponCause);
    void DeathRecords(Engine::GameObject* damgeObject, Character* characterCause, Weapon* weaponCause);
    void ShowText(const Engine::Template* prefab, std::string_view text);
    void Play(const FeedbackAction& feedback);
    Engine::Routine DelayDespawn(Engine::Ref<Engine::Pool> pool);

    struct Controller {
        Engine::Ref<Engine::Component> component;
        IHeathController* controller = nullptr;
    };
    std::vector<Controller> healthControllers;
    Engine::Ref<Character> _character;
    double currentHealth = 100;
    bool warnedNegativeRegeneration = false;
};

}  // namespace GRV::Scripts::Core
