/*
 * Runs a source as a small state machine (stopped, started, paused) over real-time stamps and
 * passes each change on to the current device. While a source runs, its position is now minus
 * startClock_; a pause freezes it in pausedElapsed_, and a time set while stopped waits in
 * pendingTime_ for Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace Engine {

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == clip_) return;
    if (started_) Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    // std::clamp lets NaN through, so non-finite input becomes 0 first; infinity therefore mutes.
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    if (started_) AudioDevice::Current().SetVolume(*this, volume_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    // The device takes the loop flag when a clip starts: start it again where the clock stands.
    if (started_ && !paused_) {
        double at = Elapsed();
        AudioDevice::Current().Start(*this);
        startClock_ = Time::realtimeSinceStartup() - at;
    }
}

double AudioSource::Elapsed() const {
    if (!started_) return 0;
    if (paused_) return pausedElapsed_;
    return Time::realtimeSinceStartup() - startClock_;
}

bool AudioSource::isPlaying() const {
    if (!started_ || paused_ || !clip_) return false;
    // started_ stays true after a one-shot clip runs out; this comparison alone notices the end.
    return loop_ || Elapsed() < double(clip_->length());
}

float AudioSource::time() const {
    if (!started_) return float(pendingTime_);
    double e = Elapsed();
    double length = clip_ ? double(clip_->length()) : 0;
    if (length <= 0) return 0;
    // Five seconds into a two-second clip gives 1 when looping and 2 when not.
    return float(loop_ ? std::fmod(e, length) : std::min(e, length));
}

void AudioSource::SetTime(float seconds) {
    double t = std::max(0.0f, seconds);
    if (!started_)
        pendingTime_ = t;
    else if (paused_)
        pausedElapsed_ = t;
    else
        startClock_ = Time::realtimeSinceStartup() - t;
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    clip_->LoadAudioData();
    started_ = true;
    paused_ = false;
    // Backdating the start skips the pending time: 2 s pending at real time 10 gives a start of 8,
    // so Elapsed() begins at 2.
    startClock_ = Time::realtimeSinceStartup() - pendingTime_;
    pendingTime_ = 0;
    ++playCount_;
    AudioDevice::Current().Start(*this);
}

void AudioSource::Pause() {
    if (!started_ || paused_) return;
    pausedElapsed_ = Elapsed();
    paused_ = true;
    AudioDevice::Current().Pause(*this);
}

void AudioSource::UnPause() {
    if (!started_ || !paused_) return;
    paused_ = false;
    // The start moves forward by the length of the pause: frozen at 3 s and resumed at 20, it
    // becomes 17.
    startClock_ = Time::realtimeSinceStartup() - pausedElapsed_;
    AudioDevice::Current().Resume(*this);
}

void AudioSource::Stop() {
    if (!started_) return;
    started_ = false;
    paused_ = false;
    pendingTime_ = 0;
    AudioDevice::Current().Stop(*this);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    AudioDevice::Current().Release(*this);
}

void AudioListener::SetVolume(float volume) {
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    AudioDevice::Current().SetListenerVolume(volume_);
}

}  // namespace Engine
