/*
 * Builds a chain of actors by repeated nearest-neighbour search and damages them together
 * afterwards. Init fills entities and lines, each search starting from the actor found last;
 * DamageChain then walks entities, either at once or after delayDamage. The damage goes straight
 * to each actor's Health, with the value SetDamage stored in the base class. DestroyObject removes
 * the line objects before the base class ends the projectile.
 */
#include "combat/projectiles/LightningProjectile.h"

#include <algorithm>

#include "framework/game_util/GRVUltis.h"
#include "framework/util/LineAnchor.h"
#include "run/actors/Character.h"
#include "run/core/WorldEntities.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

LightningProjectile::LightningProjectile() {
    lifeTime = 5;
    passStatValue = true;
}

void LightningProjectile::Init(Character* characterOwner, Weapon* weapon, Engine::EngineObject* spawner) {
    Projectile::Init(characterOwner, weapon, spawner);
    entities.clear();
    lines.clear();
    Engine::GameObject* c = findCloseThisPoint(transform().position());
    if (!c) return;
    entities.emplace_back(c);
    // The first actor is already in, so countLightning 3 allows two passes, giving at most three
    // actors and two lines. A failed search sets c to null and ends the loop.
    for (int i = 1; i < countLightning && c; ++i) {
        Engine::GameObject* start = c;
        LineAnchor* anchor = nullptr;
        if (lineLightning) {
            Engine::GameObject* line = lineLightning->Instantiate(nullptr);
            lines.emplace_back(line);
            anchor = line->GetComponent<LineAnchor>();
            if (anchor) anchor->anchorStart = start;
        }
        c = findCloseThisPoint(start->transform().position());
        if (c) entities.emplace_back(c);
        // No further link: a zero-length line on the last actor, and the chain stops.
        if (anchor) anchor->anchorEnd = c ? c : start;
    }
    if (delayDamage != 0)
        Invoke("DamageChain", delayDamage, [this] { DamageChain(); });
    else
        DamageChain();
}

Engine::GameObject* LightningProjectile::findCloseThisPoint(Engine::Vector2 point) const {
    // The negated test turns away NaN as well as negative ranges.
    if (!worldEntity || !(rangeLightning >= 0)) return nullptr;
    const Character* self = owner();
    const int ownLayer = self ? self->gameObject().layer() : -1;
    // Only the actors around the point, not every actor of the run: the gathering keeps those
    // strictly inside its radius, a hair past the range, and the test below keeps the range itself.
    static std::vector<Engine::GameObject*> near;
    ActorsAround(*worldEntity, point, rangeLightning + 1e-3f, ownLayer, near);
    Engine::GameObject* best = nullptr;
    float bestDistance = 99999;
    for (Engine::GameObject* o : near) {
        // Leaving out chained actors keeps the chain from jumping back and forth between two
        // neighbours.
        if (std::any_of(entities.begin(), entities.end(), [o](const auto& e) { return e.Get() == o; }))
            continue;
        float distance = (o->transform().position() - point).Magnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = o;
        }
    }
    return best && bestDistance <= rangeLightning ? best : nullptr;
}

void LightningProjectile::DamageChain() {
    for (const auto& ref : entities) {
        Engine::GameObject* actor = ref.Get();
        // The actor may have been destroyed during the delay.
        if (!actor) continue;
        if (Health* health = actor->GetComponent<Health>())
            GRVUltis::CalculateDamage(health, CacheDamageValue(), owner(), weaponOwner(), &gameObject());
        if (hitFeedBack) {
            Engine::GameObject* fx = hitFeedBack->Instantiate(&gameObject());
            fx->transform().SetPosition(actor->transform().position());
        }
    }
}

// Init only forgets the old line handles, so the objects must be destroyed here or they would stay
// in the scene.
void LightningProjectile::DestroyObject() {
    for (const auto& line : lines)
        if (Engine::GameObject* o = line.Get()) Engine::GameObject::Destroy(o);
    lines.clear();
    Projectile::DestroyObject();
}

}  // namespace GRV::Scripts::Core
