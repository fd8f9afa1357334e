#pragma once
// A timed tint on an actor: flash pushes the component's one tint on its owner's tint stack and
// takes it off again after a number of seconds of scaled time. Overlapping flashes each push and
// remove the same tint once, so it shows until the last of them ends. FillColorFeedBack plays a
// flash as a step of a feedback chain.

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/Character.h"
#include "run/effects/FillColorInfo.h"

namespace ZentrikEngine {

class FillColor : public Engine::Component {
public:
    Engine::Color colorFill = Engine::Color::white();
    // The actor tinted; when empty at creation, the Character on this object or above it.
    Engine::Ref<GRV::Scripts::Core::Character> CharacterOwner;
    std::shared_ptr<GRV::Scripts::Core::FillColorInfo> colorInfo;

    // Tint the owner for pDuration seconds of scaled time. Without an owner nothing happens.
    void flash(float pDuration);
    // Flashes started and not yet ended.
    int activeFlashes() const { return pending_; }

protected:
    void Awake() override;
    // Flashes cut short by the object going away take their tint off at once, so a pooled actor
    // never comes back tinted.
    void OnDisable() override;

private:
    Engine::Routine Flash(float seconds);
    int pending_ = 0;
};

// Feedback step: a flash of sec seconds on fillColor (when empty, the FillColor on the player's
// object or above it).
class FillColorFeedBack : public Engine::FeedbackStep {
    ENGINE_SERIALIZABLE(FillColorFeedBack)
public:
    float sec = 0.2f;
    Engine::Ref<FillColor> fillColor;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("sec", sec);
    }
    void Play(Engine::FeedbackPlayer& player, Engine::Vector2 position, float intensity) override;
};

}  // namespace ZentrikEngine
