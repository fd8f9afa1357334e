#pragma once
// The preferred width or height of a layout element; 0 and no write without a target.

#include "engine/TweenTrack.h"
#include "engine/ui/LayoutElement.h"

namespace ZentrikEngine::Tween {

class TweenPreferWidth : public Engine::TweenTargetTrack<Engine::LayoutElement, float> {
public:
    float Read() const override { return target ? target->preferredWidth : 0.0f; }
    void Write(const float& v) override {
        if (target) target->preferredWidth = v;
    }
};

class TweenPreferHeight : public Engine::TweenTargetTrack<Engine::LayoutElement, float> {
public:
    float Read() const override { return target ? target->preferredHeight : 0.0f; }
    void Write(const float& v) override {
        if (target) target->preferredHeight = v;
    }
};

}  // namespace ZentrikEngine::Tween
