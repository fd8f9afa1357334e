/*
 * Keeps an object's health and carries each change on to the bar, texts, feedbacks, controllers,
 * event records and death. CauseDamage is the path of hits and heals, a heal being negative
 * damage: guards, early hooks, the clamped value, the text, the controllers, the change records,
 * and at 0 Die followed by the death records. Kill joins that path at its end, and Update
 * regenerates beside it without texts or hooks. All of them write through SetCurrentHealth, so the
 * bar and the animator follow the value.
 */
#include "run/damage/Health.h"

#include <charconv>
#include <cmath>

#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Image.h"
#include "framework/effects/FillColor.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/AnimationText.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/IAnimator.h"
#include "run/damage/HealthFeedbacks.h"

namespace GRV::Scripts::Core {

namespace {

// The floating texts of actors: a coloured number (or "MISS") that rises, fades and goes back to
// the pool "Common".
Engine::Template::Builder FloatingText(Engine::Color color, float size) {
    // Captured by value, since the builder runs after this function has returned.
    return [color, size](Engine::GameObject& root, const Engine::TemplateData&) {
        auto* text = root.AddComponent<Engine::TextRenderer>();
        text->SetColor(color);
        text->style.fontSize = size;
        text->sortingOrder = 100;
        root.AddComponent<AnimationText>();
    };
}

ENGINE_TEMPLATE(Health::DAMAGE_TEXT, FloatingText({1, 1, 1, 1}, 0.8f));
ENGINE_TEMPLATE(Health::CRITICAL_DAMAGE_TEXT, FloatingText({1, 0.25f, 0.2f, 1}, 1.1f));
ENGINE_TEMPLATE(Health::HEAL_TEXT, FloatingText({0.3f, 1, 0.35f, 1}, 0.8f));
ENGINE_TEMPLATE(Health::DODGE_TEXT, FloatingText({0.75f, 0.85f, 1, 1}, 0.8f));

// The integer part of a value, written into a stack buffer: a hit allocates no text.
std::string_view Whole(char (&buffer)[32], std::string_view prefix, double value) {
    size_t n = prefix.copy(buffer, sizeof buffer);
    const double truncated = std::trunc(value);
    // Casting a double beyond the range of long long is undefined, so magnitudes from 9e18 up show
    // as 0, and so does NaN, whose comparison is false. An ordinary 12.9 with the prefix "-"
    // becomes "-12".
    const long long whole = std::abs(truncated) < 9e18 ? static_cast<long long>(truncated) : 0;
    auto [end, error] = std::to_chars(buffer + n, buffer + sizeof buffer, whole);
    // The view points into the caller's buffer and is valid only as long as that is. If the digits
    // did not fit, the prefix alone is returned.
    return {buffer, error == std::errc() ? size_t(end - buffer) : n};
}

}  // namespace

// During an Invoke the entry is only marked with id 0, because erasing it would shift the entries
// that the running loop indexes. The outermost Invoke erases the marked ones when it ends.
void EarlyDamageHooks::RemoveListener(Id id) {
    for (Entry& entry : entries)
        if (entry.id == id) entry.id = 0;
    if (depth == 0) std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
}

bool EarlyDamageHooks::HasListeners() const {
    for (const Entry& entry : entries)
        if (entry.id != 0) return true;
    return false;
}

// Results replace each other and do not add up: every listener gets the same record with the
// original damage, and the last live one decides. If two listeners answer a hit of 10 with 8 and
// then 5, the result is 5; without a live listener the damage passed in comes back.
float EarlyDamageHooks::Invoke(const GRVUltis::DamageEvent& record, float damage) {
    ++depth;
    // The count is taken once, so a listener added during the delivery is first called by the next
    // Invoke.
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i)
        if (entries[i].id != 0 && entries[i].fn) damage = entries[i].fn(record);
    if (--depth == 0) std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
    return damage;
}

// ---------------- set-up ----------------

void Health::Awake() {
    // Looked up here as well as on the first frame, so a hit in the frame an object is made already
    // sees its actor and controllers.
    FindControllers();
}

void Health::Start() {
    SetCurrentHealth(InitialHealth);
    // Searched again to catch components added since Awake.
    FindControllers();
    // The animator is asked once and the answer kept, so SetCurrentHealth need not ask at each
    // change.
    Character* actor = _character.Get();
    hasHealthAnimParameter =
        actor && actor->_animatorModel && actor->_animatorModel->HasParameter(HealthAnimParameter);
}

void Health::FindControllers() {
    // The list is rebuilt from nothing, so repeated calls add no duplicates. Each entry pairs the
    // interface pointer with a Ref to the same component; test the Ref before every call through
    // the pointer, as the component may be gone.
    healthControllers.clear();
    for (size_t i = 0; i < gameObject().componentCount(); ++i) {
        Engine::Component* component = gameObject().GetComponentAt(i);
        if (auto* controller = dynamic_cast<IHeathController*>(component))
            healthControllers.push_back({Engine::Ref<Engine::Component>(component), controller});
    }
    _character = GetComponent<Character>();
}

void Health::UseActorDefaults(bool isHero) {
    damageText = Engine::Template::Find(DAMAGE_TEXT);
    criticalDamageText = Engine::Template::Find(CRITICAL_DAMAGE_TEXT);
    healText = Engine::Template::Find(HEAL_TEXT);
    dodgeText = Engine::Template::Find(DODGE_TEXT);
    // Looked up only while missing: a pooled actor set up again at each reuse keeps its chains.
    auto chain = [this](FeedbackAction& chain, const std::string& name) {
        if (!chain) HealthFeedbacks::Give(*this, chain, HealthFeedbacks::Named(name));
    };
    // The tint the hit flash of the chains below shows.
    if (!GetComponent<ZentrikEngine::FillColor>()) {
        auto* fill = gameObject().AddComponent<ZentrikEngine::FillColor>();
        fill->colorFill = isHero ? Engine::Color{1, 0.2f, 0.2f, 0.6f} : Engine::Color{1, 1, 1, 0.7f};
        // Made on the component's Awake, which waits while the actor's template is being built.
        if (fill->colorInfo) fill->colorInfo->color = fill->colorFill;
    }
    if (!isHero) {
        chain(OnDamageFeedbacks, MONSTER_DAMAGE_FEEDBACKS);
        chain(OnDeathFeedbacks, MONSTER_DEATH_FEEDBACKS);
        return;
    }
    chain(OnDamageFeedbacks, HERO_DAMAGE_FEEDBACKS);
    chain(OnDeathFeedbacks, HERO_DEATH_FEEDBACKS);
    // The hero's health changes go out on the event bus, and its object stays after death so that
    // Revive still has something to act on.
    TriggerEventOnChangeHealth = true;
    DestroyOnDeath = false;
}

Character* Health::CharacterOwner() const {
    return _character.Get();
}
void Health::SetCharacterOwner(Character* character) {
    _character = character;
}

void Health::OnSpawned() {
    cachePool = Engine::Pool::PoolOf(&gameObject());
}

// ---------------- the value ----------------

void Health::SetCurrentHealth(double value) {
    // Stored as given: keeping it between 0 and MaxHealth is up to the callers.
    currentHealth = value;
    // 30 of 120 fills 0.25 of the bar; a MaxHealth of 0 gives an empty bar instead of a division
    // by zero.
    const float fill = MaxHealth != 0 ? float(currentHealth) / float(MaxHealth) : 0.0f;
    if (Engine::Image* bar = fillHP.Get()) bar->SetFillAmount(fill);
    if (hasHealthAnimParameter)
        if (Character* actor = _character.Get()) actor->SetFloat(HealthAnimParameter, fill);
}

void Health::SetImmortal(bool value) {
    const int old = immortal;
    // A count, not a flag, so several holders can overlap: after two calls with true and one with
    // false it is 1 and the object is still immortal. Each true therefore needs exactly one false.
    immortal = old + (value ? 1 : -1);
    if ((old > 0) == value) return;
    if (!OnImmoralFeedbacks) return;
    if (immortal >= 1)
        OnImmoralFeedbacks->PlayFeedbacks(transform().position());
    else
        OnImmoralFeedbacks->StopFeedbacks();
}

// ---------------- damage and heals ----------------

void Health::CauseDamage(double damage, Character* characterCause, Weapon* weaponCause,
                         Engine::GameObject* damgeObject, bool isCritical, bool ignoreExtraHeal) {
    // The dead take neither hits nor heals; coming back is left to Revive.
    if (currentHealth <= 0) return;
    // Immortality stops hits, those of 0 included, but lets heals through.
    if (damage >= 0 && immortal > 0) return;
    // Hooks run before the sign is tested below, so one can turn a hit into nothing or into a
    // heal. Skipping the call without listeners also spares the damage the rounding to float.
    if (EarlyExecuteDamage.HasListeners())
        damage = EarlyExecuteDamage.Invoke(
            {damgeObject, weaponCause, characterCause, this, isCritical, damage}, float(damage));
    // The extra makes the negative damage larger: a heal of 10 with an extra of 3 goes from -10 to
    // -13 and restores 13.
    if (damage < 0 && !ignoreExtraHeal) damage -= ExtraWhenHeal;

    const double before = currentHealth;
    // Clamped at both ends: 30 health less 50 damage gives 0, and 95 plus a heal of 13 stops at a
    // maximum of 100.
    SetCurrentHealth(std::max(std::min(before - damage, MaxHealth), 0.0));

    char buffer[32];
    if (damage > 0) {
        // The number is the damage after the hooks, not the health lost: a hit of 50 on 30 health
        // shows 50. Objects without an actor show no number but still play the feedback.
        if (Character* actor = _character.Get())
            ShowText(isCritical ? criticalDamageText : damageText,
                     Whole(buffer, actor->IsMain ? "-" : "", damage));
        Play(OnDamageFeedbacks);
    } else if (damage < 0) {
        ShowText(healText, Whole(buffer, "+", -damage));
        Play(OnHealingFeedbacks);
    }

    // Controllers are told even when the damage is 0; the trace and the change records below are
    // not raised then.
    TellChange(before, currentHealth, characterCause, weaponCause);
    if (damage != 0) {
        if (Engine::Trace::Enabled())
            Engine::Trace::Event("damage",
                                 {{"target", gameObject().name()},
                                  {"amount", damage},
                                  {"before", before},
                                  {"after", currentHealth},
                                  {"critical", isCritical},
                                  {"cause", characterCause ? characterCause->name() : std::string()}});
        const HealthChange record{&gameObject(), before,         currentHealth,
                                  damgeObject,   characterCause, weaponCause};
        if (TriggerEventOnChangeHealth) Engine::EventBus::Trigger(record);
        if (OnHealthChangeEvent.Count() > 0) OnHealthChangeEvent.Invoke(record);
    }

    // The field is read again because a controller or listener called above may have changed it:
    // health raised above 0 there averts the death, and a lowered MaxHealth cuts the value here.
    if (currentHealth > 0) {
        if (currentHealth > MaxHealth) SetCurrentHealth(MaxHealth);
        return;
    }
    SetCurrentHealth(0);
    Die();
    // Raised after Die, so listeners find the controllers' OnDeath done and the object possibly
    // back in its pool already.
    DeathRecords(damgeObject, characterCause, weaponCause);
}

void Health::Kill() {
    // Already dead: the actor's death, its cached record and the kill counters happened once.
    if (currentHealth <= 0) return;
    // Immortality and the early hooks are not consulted, and no damage text or change record is
    // raised; controllers still hear of the drop to 0, without a cause.
    const double before = currentHealth;
    SetCurrentHealth(0);
    TellChange(before, 0, nullptr, nullptr);
    Die();
    DeathRecords(nullptr, nullptr, nullptr);
}

// Presentation only: health, controllers and change records are left alone.
void Health::Dodge() {
    ShowText(dodgeText, "MISS");
    Play(OnDodgeFeedbacks);
    if (Engine::Trace::Enabled()) Engine::Trace::Event("dodge", {{"target", gameObject().name()}});
}

void Health::TellChange(double before, double after, Character* characterCause, Weapon* weaponCause) {
    // By index: a controller may end its own object, never the list.
    for (size_t i = 0; i < healthControllers.size(); ++i)
        if (healthControllers[i].component)
            healthControllers[i].controller->OnChangeHeath(before, after, characterCause, weaponCause);
}

void Health::DeathRecords(Engine::GameObject* damgeObject, Character* characterCause, Weapon* weaponCause) {
    Character* actor = _character.Get();
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("death", {{"object", gameObject().name()},
                                       {"hero", actor && actor->IsMain},
                                       {"cause", characterCause ? characterCause->name() : std::string()}});
    Engine::EventBus::Trigger(GameObjectDeathEvent{&gameObject(), damgeObject, characterCause, weaponCause});
    if (actor)
        Engine::EventBus::Trigger(CharacterDeathEvent{actor, damgeObject, characterCause, weaponCause});
}

// ---------------- death and revival ----------------

void Health::Die() {
    // The event, the feedback and the controllers come before the object is despawned or
    // destroyed, while it is still in its place.
    if (OnDeathEvent.Count() > 0) OnDeathEvent.Invoke();
    Play(OnDeathFeedbacks);
    for (size_t i = 0; i < healthControllers.size(); ++i)
        if (healthControllers[i].component) healthControllers[i].controller->OnDeath();
    if (!DestroyOnDeath) return;
    // Looked up again for an object whose pool was not found at spawn or has gone since. Without a
    // pool the object is destroyed instead.
    if (!cachePool) cachePool = Engine::Pool::PoolOf(&gameObject());
    if (Engine::Pool* pool = cachePool.Get()) {
        if (DelayDestroy > 0) {
            // A second death during the delay must not start a second despawn.
            if (!destroying) StartCoroutine(DelayDespawn(cachePool));
        } else {
            pool->Despawn(&gameObject());
        }
        return;
    }
    if (DelayDestroy > 0)
        Engine::GameObject::Destroy(&gameObject(), DelayDestroy);
    else
        Engine::GameObject::Destroy(&gameObject());
}

// The Ref is taken by value so that it lives in the routine across the wait, after which the pool
// may no longer exist.
Engine::Routine Health::DelayDespawn(Engine::Ref<Engine::Pool> pool) {
    destroying = true;
    co_await Engine::WaitForSeconds(DelayDestroy);
    // Cleared before the despawn, so the reused object can die with a delay again.
    destroying = false;
    if (Engine::Pool* p = pool.Get()) p->Despawn(&gameObject());
}

void Health::Revive() {
    // Revival starts from InitialHealth, not MaxHealth, so a partial revive depends on that field
    // being set beforehand.
    SetCurrentHealth(InitialHealth);
    if (TriggerEventOnChangeHealth)
        Engine::EventBus::Trigger(HealthChange{&gameObject(), 0, currentHealth, nullptr, nullptr, nullptr});
    Play(OnReviveFeedbacks);
    for (size_t i = 0; i < healthControllers.size(); ++i)
        if (healthControllers[i].component) healthControllers[i].controller->OnRevive();
}

// ---------------- regeneration ----------------

void Health::Update() {
    // Time is counted only while the object is alive and hurt; a part of a step already counted is
    // kept until it is hurt again.
    if (!HealOverTime || HealthPerTime == 0 || currentHealth <= 0 || currentHealth >= MaxHealth) return;
    if (HealthPerTime < 0) {
        // A negative total would drain health with no floor and no death: it regenerates nothing.
        if (!warnedNegativeRegeneration)
            Engine::Log::Warning("Health: '", gameObject().name(), "' has a negative HealthPerTime (",
                                 HealthPerTime, "); it regenerates nothing");
        warnedNegativeRegeneration = true;
        return;
    }
    countHeal += Engine::Time::deltaTime();
    if (countHeal < HealStep) return;
    const double before = currentHealth;
    // Heals for the time really passed, not for one step: with a step of 1 s, 5 health per step
    // and 1.02 s counted, it restores 5.1. That is why the count can restart from 0 without losing
    // the overshoot.
    const float healed = float(before) + countHeal * HealthPerTime / HealStep;
    SetCurrentHealth(std::min(double(healed), MaxHealth));
    Character* actor = _character.Get();
    // A regenerating actor is named as the cause of its own heal.
    TellChange(before, currentHealth, actor, nullptr);
    const HealthChange record{&gameObject(), before, currentHealth, nullptr, actor, nullptr};
    if (TriggerEventOnChangeHealth) Engine::EventBus::Trigger(record);
    if (OnHealthChangeEvent.Count() > 0) OnHealthChangeEvent.Invoke(record);
    countHeal = 0;
}

// ---------------- presentation ----------------

void Health::Play(const FeedbackAction& feedback) {
    if (feedback) feedback->PlayFeedbacks(transform().position());
}

void Health::ShowText(const Engine::Template* prefab, std::string_view text) {
    if (OverrideTextPrefab) prefab = OverrideTextPrefab;
    if (!prefab) return;
    Engine::Ref<Engine::Pool> pool;
    Engine::GameObject* shown =
        GameObjectExtensions::SpawnFromPool(*prefab, GRVUltis::Constant::POOL_COMMON, pool, 10);
    if (!shown) return;
    if (auto* label = shown->GetComponentInChildren<Engine::TextRenderer>(true)) {
        // Copied, because the text may lie in the caller's stack buffer.
        label->text.assign(text.data(), text.size());
        Engine::Color color = label->color();
        const Engine::Color white = Engine::Color::white();
        const float dr = OverrideColor.r - white.r, dg = OverrideColor.g - white.g,
                    db = OverrideColor.b - white.b, da = OverrideColor.a - white.a;
        // White stands for "no override", and the squared distance allows for rounding. Alpha
        // counts in this test but is then forced to 1, so white at alpha 0.5 does override and
        // shows as opaque white.
        if (dr * dr + dg * dg + db * db + da * da > 1e-10f) color = OverrideColor;
        color.a = 1;
        label->SetColor(color);
    }
    // Scattered within one unit of the object, so that numbers shown together do not cover each
    // other.
    const Engine::Vector2 position = transform().position() + Engine::Random::insideUnitCircle();
    shown->transform().SetPosition(position);
    auto* animation = shown->GetOrAddComponent<AnimationText>();
    // Texts are reused, so the start position and the pool are handed over again at each showing.
    animation->cachePos = position;
    animation->cachePool = pool;
}

}  // namespace GRV::Scripts::Core
