#pragma once
// An audio source: a component that plays one clip at a volume, once or looping, on the current
// audio device. Every source has a channel of its own on the device, so any number of sources
// (music included) can play, fade and duck at the same time.
//
// The source keeps its own clock on real time (Time::realtimeSinceStartup, which a headless run
// advances by its frames), so isPlaying, time and the end of a clip are the same whether the device
// is the mixer or the silent one: the device only makes it heard. Nothing is stepped per frame.
//
// Switching the source's object off (or disabling the source) stops it; destroying it releases its
// channel. The listener volume scales every source.

#include <cstdint>

#include "engine/Component.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
public:
    AudioClip* clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(AudioClip* clip);
    float volume() const { return volume_; }
    // Clamped to [0, 1]; heard at once.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    // Playing and not paused, and for a clip that does not loop, not past its end.
    bool isPlaying() const;
    bool isPaused() const { return started_ && paused_; }
    // Seconds into the clip. Set it before Play (the device starts a clip at its beginning).
    float time() const;
    void SetTime(float seconds);
    // How many times Play was called; tells one play from the next.
    uint32_t playCount() const { return playCount_; }

    // From the clip's start (or from the time set), also when playing already. Needs a clip and a
    // source that is active and enabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    // The device's channel of this source, -1 when none yet.
    int deviceChannel = -1;
    uint32_t deviceGeneration = 0;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    double Elapsed() const;

    AudioClip* clip_ = nullptr;
    float volume_ = 1;
    bool loop_ = false;
    bool started_ = false;  // Play called and not stopped since
    bool paused_ = false;
    double startClock_ = 0;  // real time at which the clip's start was (or would have been)
    double pausedElapsed_ = 0;
    double pendingTime_ = 0;  // set while stopped, used by the next Play
    uint32_t playCount_ = 0;
};

// The one listener: a volume over every source.
class AudioListener {
public:
    static float volume() { return volume_; }
    static void SetVolume(float volume);

private:
    static inline float volume_ = 1;
};

}  // namespace Engine
