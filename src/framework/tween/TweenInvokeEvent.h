#pragma once
// Fires an event near the end of an animation: once per pass, when the value reaches 0.8. It arms
// again when the value falls below 0.8 (a loop starting over, a backward play) or the animation is
// entered anew.

#include "engine/CallbackList.h"
#include "engine/TweenTrack.h"

namespace ZentrikEngine::Tween {

class TweenInvokeEvent : public Engine::TweenValueTrack<float> {
public:
    Engine::CallbackList<> onEvent;

    float Read() const override { return 0; }
    void OnEnter() override {
        TweenValueTrack::OnEnter();
        fired_ = false;
    }
    void Write(const float& v) override {
        if (double(v) < 0.8) {
            fired_ = false;
            return;
        }
        if (fired_) return;
        fired_ = true;
        onEvent.Invoke();
    }

private:
    bool fired_ = false;
};

}  // namespace ZentrikEngine::Tween
