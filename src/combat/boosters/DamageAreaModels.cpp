// The projectiles that the damage-area controllers of the catalogue's items spawn, drawn as simple
// shapes:
//   "ExplosionBurst"      a blast 1 unit across (its spawner scales it to the explosion's size): a
//                         trigger circle that hits each actor it touches once, shown for 0.2 s;
//   "ChainLightning"      a chain lightning over the run's live actors, a line per link
//                         ("ChainLightningLine"), striking 0.1 s after it is cast.

#include "combat/projectiles/LightningProjectile.h"
#include "combat/projectiles/Projectile.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/util/LineAnchor.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageOnTouch.h"

namespace GRV::Scripts::Core {

namespace {

constexpr float BurstSeconds = 0.2f;

ENGINE_TEMPLATE("ExplosionBurst", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetIsTrigger(true);
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->triggerOnStay = false;  // one hit per actor for the blast's short life
    touch->DamageCausedKnockbackForce = 0;
    auto* shape = root.AddComponent<Engine::SpriteRenderer>();
    shape->sprite.shape = Engine::ShapeKind::Circle;
    shape->sprite.size = {1, 1};
    shape->sprite.color = {1, 0.55f, 0.2f, 0.55f};
    shape->sortingOrder = 5;
    root.AddComponent<Projectile>()->lifeTime = BurstSeconds;
});

ENGINE_TEMPLATE("ChainLightningLine", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* line = root.AddComponent<Engine::LineRenderer>();
    line->startColor = line->endColor = {1, 0.95f, 0.45f, 1};
    root.AddComponent<LineAnchor>();
});

ENGINE_TEMPLATE("ChainLightning", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* lightning = root.AddComponent<LightningProjectile>();
    lightning->lifeTime = 0.3f;
    lightning->lineLightning = Engine::Template::Find("ChainLightningLine");
    if (auto* shared = VariablesAndEventsRegister::Instance())
        lightning->worldEntity = shared->worldEntities.Get();
});

}  // namespace

}  // namespace GRV::Scripts::Core
