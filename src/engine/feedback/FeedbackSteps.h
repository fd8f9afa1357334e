#pragma once
// The engine's feedback steps. Each acts on a target: the object at `target` (a path of child
// names) below the player's object, or the player's object itself when the path is empty.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace Engine {

class GameObject;
class Renderer;

// The renderers below the target take a colour, fading back over the duration.
class TintFlashFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(TintFlashFeedback)
public:
    std::string target;
    Color color{1, 0.3f, 0.3f, 1};
    float duration = 0.15f;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("target", target);
        v("color", color);
        v("duration", duration);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
    bool Step(FeedbackPlayer& player, float seconds) override;
    void Stop(FeedbackPlayer& player) override;

private:
    struct Tinted {
        Ref<Renderer> renderer;
        Color before;
    };
    std::vector<Tinted> tinted_;
    float left_ = 0;
};

// The target's scale grows by `amount` and back over the duration.
class ScalePunchFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(ScalePunchFeedback)
public:
    std::string target;
    float amount = 0.25f;
    float duration = 0.2f;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("target", target);
        v("amount", amount);
        v("duration", duration);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
    bool Step(FeedbackPlayer& player, float seconds) override;
    void Stop(FeedbackPlayer& player) override;

private:
    void Apply(float factor);
    Ref<GameObject> object_;
    Vector2 base_, set_;
    float applied_ = 1, elapsed_ = 0, strength_ = 1;
};

// The main camera shakes (through its follow rig, added when it has none).
class CameraShakeFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(CameraShakeFeedback)
public:
    float amplitude = 0.3f;
    float duration = 0.25f;
    float frequency = 25;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("amplitude", amplitude);
        v("duration", duration);
        v("frequency", frequency);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
};

// A text rises from the play's position and fades. The text objects are kept and reused.
class FloatingTextFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(FloatingTextFeedback)
public:
    std::string text;
    Color color = Color::white();
    float size = 0.8f;  // world units
    float rise = 1.5f;  // world units over the duration
    float duration = 0.8f;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("text", text);
        v("color", color);
        v("size", size);
        v("rise", rise);
        v("duration", duration);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
    bool Step(FeedbackPlayer& player, float seconds) override;
    void Stop(FeedbackPlayer& player) override;
    GameObject* shown() const { return shown_.Get(); }

private:
    Ref<GameObject> shown_;
    Vector2 from_;
    float elapsed_ = 0;
};

// The particle system on the target (or below it) emits a burst at the play's position.
class ParticleBurstFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(ParticleBurstFeedback)
public:
    std::string target;
    int count = 12;
    bool atPosition = true;  // move the system to the play's position first
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("target", target);
        v("count", count);
        v("atPosition", atPosition);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
};

// Freeze frames: the game holds still for a moment of real time.
class FreezeFramesFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(FreezeFramesFeedback)
public:
    float duration = 0.05f;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
        v("duration", duration);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
};

// Plays other players at the play's position; the list is set by code (a weapon's lasers).
class PlayFeedbacksFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(PlayFeedbacksFeedback)
public:
    std::vector<Ref<FeedbackPlayer>> players;
    template <class V>
    void Fields(V& v) {
        FeedbackStep::Fields(v);
    }
    void Play(FeedbackPlayer& player, Vector2 position, float intensity) override;
    bool Step(FeedbackPlayer& player, float seconds) override;  // while any of them plays
    void Stop(FeedbackPlayer& player) override;
};

}  // namespace Engine
