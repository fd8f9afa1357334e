#pragma once
// The component tween player: an authored animation of an object (a panel showing, a blade
// swinging) as a list of tracks driven together by one normalised time from 0 to 1 over
// `duration` seconds, forward or backward, on scaled or unscaled time.
//
// The player advances in its Update, so it stands still while its object is switched off. Playing
// from the start enters the animation (tracks that take their start from the target read it
// then) and samples the start at once. Reaching 1 going forward raises onForwardArrived, reaching 0
// going backward raises onBackArrived; the player stops there first, so a listener may play it
// again. In the Loop wrap mode it never arrives: it starts over from the other end.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Tween.h"
#include "engine/TweenTrack.h"

namespace Engine {

enum class TweenDirection { Forward, Backward };
enum class TweenWrapMode { Once, Loop };
enum class TweenPlayFrom { Start, End, Current };

class TweenPlayer : public Component {
public:
    std::string id;
    float duration = 1;  // seconds for the whole animation; 0 arrives on the next update
    TimeMode timeMode = TimeMode::Scaled;
    TweenWrapMode wrapMode = TweenWrapMode::Once;
    CallbackList<> onForwardArrived;
    CallbackList<> onBackArrived;

    template <class T, class... Args>
    T* AddTrack(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        tracks_.push_back(std::move(owned));
        return raw;
    }
    size_t trackCount() const { return tracks_.size(); }
    TweenTrack* GetTrack(size_t index) const { return tracks_[index].get(); }

    // Play toward 1 or toward 0, from the start (0), the end (1) or where it stands now.
    void PlayForward(TweenPlayFrom from = TweenPlayFrom::Current);
    void PlayBackward(TweenPlayFrom from = TweenPlayFrom::Current);
    // Forward from the start.
    void Play() { PlayForward(TweenPlayFrom::Start); }
    // Stop where it stands.
    void Stop() { playing_ = false; }
    // Stop at 0 with the start sampled; no arrival.
    void Rewind();
    // Stop at 1 with the end sampled, and raise onForwardArrived.
    void JumpToEnd();
    // Put every enabled track at this normalised time without playing or raising anything.
    void Sample(float normalizedTime);

    bool isPlaying() const { return playing_; }
    TweenDirection direction() const { return direction_; }
    float normalizedTime() const { return time_; }

protected:
    void Update() override;

private:
    void Enter();
    void Arrive();

    std::vector<std::unique_ptr<TweenTrack>> tracks_;
    float time_ = 0;
    TweenDirection direction_ = TweenDirection::Forward;
    bool playing_ = false;
    bool entered_ = false;
};

}  // namespace Engine
