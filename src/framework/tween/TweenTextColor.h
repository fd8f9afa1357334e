#pragma once
// The colour of an interface text; white and no write without a target.

#include "engine/TweenTrack.h"
#include "engine/ui/Text.h"

namespace ZentrikEngine::Tween {

class TweenTextColor : public Engine::TweenTargetTrack<Engine::Text, Engine::Color> {
public:
    Engine::Color Read() const override { return target ? target->color : Engine::Color::white(); }
    void Write(const Engine::Color& c) override {
        if (target) target->color = c;
    }
};

}  // namespace ZentrikEngine::Tween
