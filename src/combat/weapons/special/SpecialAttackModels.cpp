// The objects that the special-attack controllers and weapon shapers of the catalogue's items spawn, drawn as
// simple shapes:
//   "ScytheStealDamage"  the mark a kill of the Harvest scythe leaves on the dead enemy (pool "VFX");
//   "HarpNoteYellow", "HarpNoteRed", "HarpNoteBlue"
//                        the Harp's three kinds of note, each a bullet like the weapon's own (a
//                        trigger circle that hurts once and is spent), told apart by colour; the
//                        Harp's item data gives each its damage factor and effects;
//   "ThunderStrike"      the Thunder Hammer's strike around it (its template's `thunderStrike`).

#include "combat/projectiles/Projectile.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "run/damage/DamageOnTouch.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

namespace {

void BuildHarpNote(Engine::GameObject& root, Engine::Color color) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(0.15f);
    circle->SetIsTrigger(true);
    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = Engine::ShapeKind::Star;
    look->sprite.size = {0.3f, 0.3f};
    look->sprite.color = color;
    look->sortingOrder = 5;
    auto* health = root.AddComponent<Health>();
    health->MaxHealth = health->InitialHealth = 1;
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->DamageTakenDamageable = 1;
    touch->DamageCausedKnockbackForce = 0.2f;
    root.AddComponent<Projectile>()->lifeTime = 0.625f;
}

ENGINE_TEMPLATE("ScytheStealDamage", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = Engine::ShapeKind::Star;
    look->sprite.size = {0.6f, 0.6f};
    look->sprite.color = {0.75f, 0.3f, 1, 0.8f};
    look->sortingOrder = 7;
});

// The Thunder Hammer's strike: a blast 3 units across that hurts each actor it touches once,
// shown for 0.25 s.
ENGINE_TEMPLATE("ThunderStrike", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(1.5f);
    circle->SetIsTrigger(true);
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->triggerOnStay = false;
    touch->DamageCausedKnockbackForce = 0;
    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = Engine::ShapeKind::Circle;
    look->sprite.size = {3, 3};
    look->sprite.color = {1, 0.95f, 0.4f, 0.5f};
    look->sortingOrder = 5;
    root.AddComponent<Projectile>()->lifeTime = 0.25f;
});

ENGINE_TEMPLATE("HarpNoteYellow", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildHarpNote(root, {1, 0.79f, 0.29f, 1});
});
ENGINE_TEMPLATE("HarpNoteRed", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildHarpNote(root, {1, 0.35f, 0.3f, 1});
});
ENGINE_TEMPLATE("HarpNoteBlue", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildHarpNote(root, {0.35f, 0.65f, 1, 1});
});

}  // namespace

}  // namespace GRV::Scripts::Core
