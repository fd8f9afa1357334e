/*
 * Owns the process's one audio device and chooses it lazily: the first Current() call, or the next
 * one after Use(nullptr), makes the choice. Both paths change the generation number and pass the
 * listener volume to a mixer they install.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"

namespace Engine {

namespace {

std::unique_ptr<AudioDevice>& CurrentDevice() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
unsigned deviceGeneration = 1;

}  // namespace

AudioDevice& AudioDevice::Current() {
    auto& device = CurrentDevice();
    if (device) return *device;
    static bool closesOnQuit = false;
    // The flag outlives the device, so choosing again after Use(nullptr) adds no second quit
    // listener.
    if (!closesOnQuit) {
        closesOnQuit = true;
        Application::onQuit().AddListener([] { Use(nullptr); });
    }
    // The mixer compares this number with the one a source stores beside its channel, so channels
    // of an earlier device stop matching.
    ++deviceGeneration;
    if (!Application::options().headless) {
        std::string error;
        if (auto mixer = MixerAudioDevice::Open(error)) {
            device = std::move(mixer);
            device->SetListenerVolume(AudioListener::volume());
            return *device;
        }
        Log::Warning("no audio device (", error, "): the game plays silently");
    }
    device = std::make_unique<SilentAudioDevice>();
    return *device;
}

void AudioDevice::Use(std::unique_ptr<AudioDevice> device) {
    CurrentDevice() = std::move(device);
    ++deviceGeneration;
    if (CurrentDevice()) CurrentDevice()->SetListenerVolume(AudioListener::volume());
}

unsigned AudioDevice::generation() { return deviceGeneration; }

}  // namespace Engine
