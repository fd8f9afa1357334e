#pragma once
// Sprite tracks: a swap from the start sprite to `sprite` at criticalValue, and the drawn size of a
// sprite.

#include <optional>

#include "engine/TweenTrack.h"
#include "engine/render/ShapeSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace ZentrikEngine::Tween {

class TweenSpriteRender : public Engine::TweenTargetTrack<Engine::SpriteRenderer, float> {
public:
    float criticalValue = 0.5f;
    std::optional<Engine::ShapeSprite> spriteFrom;
    std::optional<Engine::ShapeSprite> sprite;
    std::optional<Engine::ShapeSprite> cacheSprite;  // what shows below criticalValue

    void OnEnter() override;
    void Write(const float& v) override;
    // Below criticalValue while the target shows anything but `sprite`.
    float Read() const override;
};

class TweenSpriteRenderSliceSize : public Engine::TweenTargetTrack<Engine::SpriteRenderer, Engine::Vector2> {
public:
    Engine::Vector2 Read() const override { return target ? target->sprite.size : Engine::Vector2{}; }
    void Write(const Engine::Vector2& v) override {
        if (target) target->sprite.size = v;
    }
};

}  // namespace ZentrikEngine::Tween
