#pragma once
// Moves a rectangle along the blend between two others: local position, world rotation and local
// scale, each when its toggle is on. Nothing happens unless both rectangles and the target exist.

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/TweenTrack.h"

namespace ZentrikEngine::Tween {

class TweenRectTransform : public Engine::TweenTrack {
public:
    bool togglePosition = true, toggleRotation = false, toggleLocalScale = false;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::GameObject> from, to;  // the start and end rectangles

    // The target's current placement; the origin, no turn and unit scale without one.
    Engine::Vector2 LocalPosition() const {
        return target ? target->transform().localPosition() : Engine::Vector2{};
    }
    float Rotation() const { return target ? target->transform().rotation() : 0.0f; }
    Engine::Vector2 LocalScale() const {
        return target ? target->transform().localScale() : Engine::Vector2::one();
    }

    void Interpolate(float factor) override;
};

}  // namespace ZentrikEngine::Tween
