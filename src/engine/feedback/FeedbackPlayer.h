#pragma once
// Feedback players: a named sequence of steps (a tint flash, a scale punch, a camera shake, a
// floating text, a particle burst, freeze frames, ...) played at a position and stopped on demand.
//
// Steps are data ({"type": "ScalePunchFeedback", "delay": 0.1, ...}) in a FeedbackAsset or given by
// code; each player holds its own copies, since steps keep run-time state. A step starts `delay`
// seconds after the play, on scaled time or, with `unscaledTime`, on real time; steps due at the
// same moment start in list order. A step may then run for a while (Step returns true while it
// does). Stopping stops every started step and drops the ones not yet started; playing again
// restarts the sequence. A player costs nothing while idle and allocates nothing per play.
//
// Freeze frames hold the game's time scale at 0 for a number of real seconds (the longest request
// wins) and then give back the scale it had, unless the game changed it meanwhile.

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Serialization.h"

namespace Engine {

class FeedbackPlayer;

class FeedbackStep : public Serializable {
public:
    std::string label;
    bool active = true;
    float delay = 0;                // seconds after the play
    bool unscaledTime = false;      // delay and run on real time
    bool constantIntensity = true;  // false: scaled by the play's intensity

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("active", active);
        v("delay", delay);
        v("unscaledTime", unscaledTime);
        v("constantIntensity", constantIntensity);
    }

    // The step's time has come: position is where the sequence plays, intensity its strength.
    virtual void Play(FeedbackPlayer& player, Vector2 position, float intensity) = 0;
    // Advance a started step by seconds of its own time; false once it has finished.
    virtual bool Step(FeedbackPlayer& player, float seconds) { return false; }
    // Stop a started step early; it puts back what it changed.
    virtual void Stop(FeedbackPlayer& player) {}

protected:
    float Strength(float intensity) const { return constantIntensity ? 1 : intensity; }
};

// A sequence of steps in data.
class FeedbackAsset : public Asset {
    ENGINE_SERIALIZABLE(FeedbackAsset)
public:
    std::vector<std::shared_ptr<FeedbackStep>> feedbacks;
    template <class V>
    void Fields(V& v) {
        v("feedbacks", feedbacks);
    }
};

class FeedbackPlayer : public Component {
public:
    std::vector<std::shared_ptr<FeedbackStep>> feedbacks;

    // Take copies of an asset's steps (made through their declared fields) in place of the current.
    void Use(const FeedbackAsset& asset);
    // A step of the player by type, or nullptr.
    template <class T>
    T* GetFeedback() const {
        for (auto& f : feedbacks)
            if (auto* t = dynamic_cast<T*>(f.get())) return t;
        return nullptr;
    }

    // Play at the player's position, or at a given one, with an intensity (1: as authored).
    void PlayFeedbacks();
    void PlayFeedbacks(Vector2 position, float intensity = 1);
    void StopFeedbacks();
    bool isPlaying() const { return playing_; }

    // Hold the time scale at 0 for seconds of real time (see above).
    static void FreezeFrames(float seconds);
    static bool isFrozen();

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class StepState : uint8_t { Waiting, Running, Done };
    void Advance(float scaled, float unscaled);

    std::vector<StepState> states_;
    Vector2 position_;
    float intensity_ = 1;
    double scaledElapsed_ = 0, unscaledElapsed_ = 0;
    bool playing_ = false;
};

}  // namespace Engine
