/*
 * Runs the life of one status effect on an actor: the references are set first, enabling pushes
 * the tint, starts the clock and attaches the pooled visual, each update counts down, and
 * disabling takes back what enabling gave. InitData has to come before OnEnable, which reads the
 * actor, the definition and the levelled duration. The actor, weapon, visual and pool are held
 * through handles and fetched again at each use, since they can disappear while the effect runs.
 */
#include "run/effects/BaseEffectController.h"

#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "run/effects/EffectItem.h"

namespace GRV::Scripts::Core {

Character* BaseEffectControllerCore::AffectedCharacter() const {
    return affectedCharacter.Get();
}
void BaseEffectControllerCore::SetAffectedCharacter(Character* character) {
    affectedCharacter = character;
}
Weapon* BaseEffectControllerCore::WeaponCause() const {
    return weaponCause.Get();
}
void BaseEffectControllerCore::SetWeaponCause(Weapon* weapon) {
    weaponCause = weapon;
}

float BaseEffectControllerCore::DurationEffect() const {
    // Without a rule the level has no influence; with one, the rule receives the base seconds and
    // this object's level.
    if (!mathLevelDuration) return durationEffect;
    return static_cast<float>(mathLevelDuration->GetValueAtLevel(durationEffect, level));
}

void BaseEffectControllerCore::InitData(Character* affected, Weapon* weapon, const EffectItem* effectItem) {
    affectedCharacter = affected;
    dataEffect = effectItem;
    weaponCause = weapon;
}

void BaseEffectControllerCore::OnEnable() {
    Character* affected = affectedCharacter.Get();
    if (dataEffect && dataEffect->isFillColor && affected) {
        // A fresh copy per run gives this tint its own identity, so OnDisable can remove it
        // without touching an equal tint from another effect.
        colorFill = std::make_shared<FillColorInfo>(dataEffect->colorFill);
        affected->AppendFillColor(colorFill);
    }
    CurrentTimeEffect = DurationEffect();
    const Engine::Template* model = dataEffect ? dataEffect->Model() : nullptr;
    // The tint and the clock are already set here, so an effect without a model still runs. A
    // visual that is still attached is kept rather than doubled.
    if (!model || !affected || cacheEffect.Get()) return;
    Engine::GameObject* visual =
        GameObjectExtensions::SpawnFromPool(*model, POOL_EFFECT, cachePoolFX, 10, &affected->gameObject());
    if (!visual) return;
    visual->transform().SetLocalPosition({0, 0});
    cacheEffect = visual;
    if (auto* particles = visual->GetComponent<Engine::ParticleSystem>()) {
        particles->Clear(true);
        particles->Play(true);
    }
}

void BaseEffectControllerCore::OnDisable() {
    if (colorFill) {
        if (Character* affected = affectedCharacter.Get()) affected->RemoveFillColor(colorFill);
        colorFill.reset();
    }
    Engine::GameObject* visual = cacheEffect.Get();
    // Cleared before the release, so a second call finds no visual and returns early.
    cacheEffect = nullptr;
    if (!visual || visual->IsBeingDestroyed()) return;
    if (auto* particles = visual->GetComponent<Engine::ParticleSystem>()) particles->Stop(true);
    Engine::Pool* pool = cachePoolFX.Get();
    if (!pool) pool = Engine::Pool::PoolOf(visual);
    cachePoolFX = nullptr;
    if (pool) {
        // The visual is a child of the actor, so it moves under the pool's root before it is
        // despawned.
        visual->SetParent(pool->root(), false);
        pool->Despawn(visual);
    } else {
        Engine::GameObject::Destroy(visual);
    }
}

void BaseEffectControllerCore::Update() {
    CurrentTimeEffect -= Engine::Time::deltaTime();
}

bool BaseEffectControllerCore::AffectedIsBoss() const {
    const GameCoreManager* core = GameCoreManager::Instance();
    Character* affected = affectedCharacter.Get();
    // The check for an actor matters: with no boss and no actor, two nulls would compare equal.
    return core && affected && core->boss() == affected;
}

void BaseEffectControllerCore::CopyBaseInto(BaseEffectControllerCore& clone) const {
    // The clone's level stays 0 and its rule is copied too, so a level set on the clone later is
    // applied on top of this already levelled duration.
    clone.durationEffect = DurationEffect();
    clone.chanel = chanel;
    clone.mathLevelDuration = mathLevelDuration;
}

}  // namespace GRV::Scripts::Core
