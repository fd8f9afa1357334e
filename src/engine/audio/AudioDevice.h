#pragma once
// What makes audio sources heard. Two devices exist: the mixer (SDL2_mixer, one channel per source)
// and the silent device of headless runs and machines without audio, which plays nothing. Sources
// keep their own clocks (AudioSource.h), so the silent device has nothing to advance and a test sees
// the same play, stop, length and volume as a player hears.
//
// The current device is chosen on first use: silent in headless runs, else the mixer, else (no
// audio device on the machine) silent with a warning. It closes when the application quits.

#include <memory>

namespace Engine {

class AudioSource;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;

    // Start the source's clip from its beginning, looping or not, at the source's volume.
    virtual void Start(AudioSource& source) = 0;
    virtual void Pause(AudioSource& source) = 0;
    virtual void Resume(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void SetVolume(AudioSource& source, float volume) = 0;
    virtual void SetListenerVolume(float volume) = 0;
    // The source is going away: its channel is free again.
    virtual void Release(AudioSource& source) = 0;

    static AudioDevice& Current();
    // Replace the current device (tests; nullptr goes back to choosing on next use). Sources keep
    // playing on their clocks; the new device hears them from their next start.
    static void Use(std::unique_ptr<AudioDevice> device);
    // Bumped on every change of device, so a source can tell its channel belongs to an old one.
    static unsigned generation();
};

class SilentAudioDevice : public AudioDevice {
public:
    const char* name() const override { return "silent"; }
    void Start(AudioSource&) override {}
    void Pause(AudioSource&) override {}
    void Resume(AudioSource&) override {}
    void Stop(AudioSource&) override {}
    void SetVolume(AudioSource&, float) override {}
    void SetListenerVolume(float) override {}
    void Release(AudioSource&) override {}
};

}  // namespace Engine
