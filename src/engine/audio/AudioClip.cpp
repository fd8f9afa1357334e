/*
 * Keeps audio clips in one library by name and renders their samples on demand. A clip made from a
 * description knows its length at once, but has no samples until LoadAudioData runs; one made from
 * samples starts out loaded.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/Log.h"

namespace Engine {

namespace {

// The library owns the clips through pointers, so a clip's address stays the same when the map
// grows.
std::unordered_map<std::string, std::unique_ptr<AudioClip>>& Library() {
    static std::unordered_map<std::string, std::unique_ptr<AudioClip>> library;
    return library;
}

}  // namespace

AudioClip::AudioClip(SynthDescription description)
    : description_(std::move(description)), length_(ClipSynth::Length(description_)) {}

// The length must be worked out before the samples are moved away, so length_ has to be declared
// before samples_.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : length_(float(samples.size()) / float(Frequency)), state_(AudioDataLoadState::Loaded), samples_(std::move(samples)) {
    description_.name = std::move(name);
}

bool AudioClip::LoadAudioData() {
    if (state_ == AudioDataLoadState::Loaded) return true;
    // A failure is final: later calls neither render nor log again.
    if (state_ == AudioDataLoadState::Failed) return false;
    state_ = AudioDataLoadState::Loading;
    std::string error;
    if (!ClipSynth::Render(description_, Frequency, samples_, error)) {
        Log::Error("audio clip '", name(), "': ", error, "; it stays silent");
        samples_.clear();
        state_ = AudioDataLoadState::Failed;
        return false;
    }
    state_ = AudioDataLoadState::Loaded;
    return true;
}

AudioClip* AudioClips::Find(const std::string& name) {
    auto it = Library().find(name);
    return it == Library().end() ? nullptr : it->second.get();
}

AudioClip* AudioClips::Register(const SynthDescription& description) {
    if (AudioClip* existing = Find(description.name)) {
        if (!(existing->description() == description))
            Log::Warning("audio clip '", description.name, "' is described twice; the first description stays");
        return existing;
    }
    return Add(std::make_unique<AudioClip>(description));
}

// If the name is taken, the new clip is destroyed and the earlier one returned, so callers must go
// on with the returned pointer.
AudioClip* AudioClips::Add(std::unique_ptr<AudioClip> clip) {
    if (!clip) return nullptr;
    auto [it, added] = Library().try_emplace(clip->name(), std::move(clip));
    return it->second.get();
}

void AudioClips::LoadBanks(const std::string& label) {
    Resources::LoadAllWithLabel<SynthClipBank>(label);
}

size_t AudioClips::Count() { return Library().size(); }

}  // namespace Engine
