#include "engine/feedback/FeedbackPlayer.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Engine {

ENGINE_REGISTER_TYPE(FeedbackAsset);

namespace {

struct Freeze {
    int hook = 0;
    double until = 0;       // real time the freeze ends
    float scaleBefore = 1;  // the scale to give back
    bool frozen = false;
};

Freeze& TheFreeze() {
    static Freeze f;
    return f;
}

void EndFreezeWhenDue() {
    Freeze& f = TheFreeze();
    if (!f.frozen || Time::realtimeSinceStartup() < f.until) return;
    f.frozen = false;
    // The game may have set its own scale meanwhile (a pause): that one stands.
    if (Time::timeScale() == 0) Time::SetTimeScale(f.scaleBefore);
}

}  // namespace

void FeedbackPlayer::FreezeFrames(float seconds) {
    if (!(seconds > 0)) return;
    Freeze& f = TheFreeze();
    if (!f.hook) {
        f.hook = Runtime::AddHook(FramePhase::Input, EndFreezeWhenDue);
        // The clock starts again with the next session: a freeze does not outlive its own.
        Application::onQuit().AddListener([] { TheFreeze().frozen = false; });
    }
    double until = Time::realtimeSinceStartup() + seconds;
    if (!f.frozen) {
        f.scaleBefore = Time::timeScale();
        f.frozen = true;
        f.until = until;
        Time::SetTimeScale(0);
    }
    f.until = std::max(f.until, until);
}

bool FeedbackPlayer::isFrozen() {
    return TheFreeze().frozen;
}

void FeedbackPlayer::Use(const FeedbackAsset& asset) {
    StopFeedbacks();
    feedbacks.clear();
    for (const auto& step : asset.feedbacks)
        if (step)
            if (auto copy = CloneThroughFields(*step)) feedbacks.emplace_back(std::move(copy));
}

void FeedbackPlayer::PlayFeedbacks() {
    PlayFeedbacks(transform().position());
}

void FeedbackPlayer::PlayFeedbacks(Vector2 position, float intensity) {
    if (!isActiveAndEnabled()) return;
    if (playing_) StopFeedbacks();
    position_ = position;
    intensity_ = intensity;
    scaledElapsed_ = unscaledElapsed_ = 0;
    states_.assign(feedbacks.size(), StepState::Waiting);
    playing_ = true;
    Advance(0, 0);  // steps without a delay start now
}

void FeedbackPlayer::StopFeedbacks() {
    if (!playing_) return;
    playing_ = false;
    for (size_t i = 0; i < feedbacks.size() && i < states_.size(); ++i)
        if (states_[i] == StepState::Running && feedbacks[i]) {
            states_[i] = StepState::Done;
            feedbacks[i]->Stop(*this);
        }
    std::fill(states_.begin(), states_.end(), StepState::Done);
}

void FeedbackPlayer::Update() {
    if (playing_) Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

void FeedbackPlayer::OnDisable() {
    StopFeedbacks();
}

void FeedbackPlayer::Advance(float scaled, float unscaled) {
    scaledElapsed_ += scaled;
    unscaledElapsed_ += unscaled;
    bool busy = false;
    // By index, checking the play each time: a step may stop or restart its own player.
    for (size_t i = 0; i < states_.size() && playing_; ++i) {
        FeedbackStep* step = i < feedbacks.size() ? feedbacks[i].get() : nullptr;
        if (!step || !step->active) {
            states_[i] = StepState::Done;
            continue;
        }
        double elapsed = step->unscaledTime ? unscaledElapsed_ : scaledElapsed_;
        if (states_[i] == StepState::Waiting) {
            if (elapsed + 1e-6 < step->delay) {
                busy = true;
                continue;
            }
            states_[i] = StepState::Running;
            step->Play(*this, position_, intensity_);
            if (!playing_) return;
            // A step starts to run in the frame after it was played.
            busy = true;
            continue;
        }
        if (states_[i] == StepState::Running) {
            if (step->Step(*this, step->unscaledTime ? unscaled : scaled))
                busy = true;
            else
                states_[i] = StepState::Done;
        }
    }
    if (playing_ && !busy) playing_ = false;
}

}  // namespace Engine
