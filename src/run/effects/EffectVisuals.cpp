// The visuals of the authored status effects: a shape drawn over the affected actor (or, for the
// instant death's "Impact", a burst at its place), each in its effect's colour.

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Engine::Color;
using Engine::ShapeKind;

// The shape sits on a child, not on the root, because the effect's OnEnable resets the root's
// local position to zero and would wipe out the offset. The builder captures its arguments by
// value as it outlives this call, but glyph is copied only as a pointer, so pass a string literal.
Engine::Template::Builder EffectVisual(ShapeKind shape, Engine::Vector2 size, Color color, const char* glyph,
                                       Engine::Vector2 offset) {
    return [=](Engine::GameObject& root, const Engine::TemplateData&) {
        Engine::GameObject* mark = Engine::GameObject::Create("Visual", &root);
        mark->transform().SetLocalPosition(offset);
        auto* renderer = mark->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite.shape = shape;
        renderer->sprite.size = size;
        renderer->sprite.color = color;
        renderer->sprite.glyph = glyph;
        renderer->sortingOrder = 10;
    };
}

ENGINE_TEMPLATE("EffectStun",
                EffectVisual(ShapeKind::Star, {0.45f, 0.45f}, {1, 0.9f, 0.2f, 1}, "", {0, 0.9f}));
// The alpha of 0.35 lets the actor show through the box that covers it.
ENGINE_TEMPLATE("EffectFreeze",
                EffectVisual(ShapeKind::Box, {1.1f, 1.1f}, {0.55f, 0.85f, 1, 0.35f}, "", {0, 0}));
ENGINE_TEMPLATE("EffectFear",
                EffectVisual(ShapeKind::Circle, {0.4f, 0.4f}, {0.6f, 0.3f, 0.8f, 1}, "!", {0, 0.9f}));
ENGINE_TEMPLATE("EffectSlow",
                EffectVisual(ShapeKind::Circle, {1.0f, 0.3f}, {0.3f, 0.6f, 0.9f, 0.5f}, "", {0, -0.5f}));
ENGINE_TEMPLATE("EffectBurn",
                EffectVisual(ShapeKind::Triangle, {0.5f, 0.6f}, {1, 0.45f, 0.1f, 0.85f}, "", {0, 0.2f}));
ENGINE_TEMPLATE("EffectShield",
                EffectVisual(ShapeKind::Circle, {1.4f, 1.4f}, {1, 0.75f, 0.8f, 0.3f}, "", {0, 0}));
// No offset: InstantDeathEffect moves the root of its burst to the actor's position, so the star
// appears right there.
ENGINE_TEMPLATE("EffectDeathImpact",
                EffectVisual(ShapeKind::Star, {1.2f, 1.2f}, {0.15f, 0.05f, 0.2f, 0.9f}, "", {0, 0}));

}  // namespace
