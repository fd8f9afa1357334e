#pragma once
// Audio clips: named mono 16-bit PCM at 44100 Hz, made by the game itself from synthesis
// descriptions (ClipSynth.h) and kept for the whole process.
//
// A clip knows its length from its description before its samples exist; LoadAudioData renders
// them once (a few milliseconds for an effect, more for a music loop) and every later call costs
// nothing. A description that cannot be rendered is reported once and the clip stays silent: it
// plays nothing, but has its name and length, so the game around it goes on.
//
// Clips are never freed: AudioClips owns them, and a clip pointer stays valid for the process's
// life (sources, the audio database and the mixer's chunks keep plain pointers).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace Engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    static constexpr int Frequency = 44100;

    explicit AudioClip(SynthDescription description);
    // A clip of given samples (tests): loaded at once.
    AudioClip(std::string name, std::vector<int16_t> samples);

    const std::string& name() const { return description_.name; }
    // Seconds, from the description (also before the samples are rendered).
    float length() const { return length_; }
    AudioDataLoadState loadState() const { return state_; }
    // Render the samples when not done yet; false when the description cannot be rendered.
    bool LoadAudioData();
    // The samples; empty until loaded, and for a clip that failed.
    const std::vector<int16_t>& samples() const { return samples_; }
    const SynthDescription& description() const { return description_; }

private:
    SynthDescription description_;
    float length_ = 0;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    std::vector<int16_t> samples_;
};

// The process-wide library of clips by name.
class AudioClips {
public:
    // The clip of that name, or nullptr.
    static AudioClip* Find(const std::string& name);
    // Add a clip made from a description. A name already present keeps its clip: the same
    // description again is not an error, another one is reported and ignored.
    static AudioClip* Register(const SynthDescription& description);
    static AudioClip* Add(std::unique_ptr<AudioClip> clip);
    // Load every clip bank carrying the label (the game's audio label is "audio"); cheap once done.
    static void LoadBanks(const std::string& label);
    static size_t Count();
};

}  // namespace Engine
