#pragma once
// Synthesis of clips from short descriptions: one tone (a waveform with a pitch slide, white noise
// mixed in and an attack-decay-sustain-release envelope) or a melody of such tones over an optional
// bass line, rendered to PCM. The noise comes from a generator seeded by the clip's name, so a clip
// sounds the same on every run and rendering never touches the game's random numbers.
//
// A bank asset holds many descriptions ({"type": "SynthClipBank", "labels": ["audio"], "clips":
// [...]}); loading it adds its clips to the clip library.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Serialization.h"

namespace Engine {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

struct SynthDescription {
    std::string name;
    SynthWave wave = SynthWave::Sine;
    float frequency = 440;    // Hz at the start
    float frequencyEnd = 0;   // Hz at the end (a slide); 0: no slide
    float duration = 0.2f;    // seconds of a single tone
    float attack = 0.005f;    // seconds
    float decay = 0.05f;      // seconds
    float sustain = 0.7f;     // level after the decay, 0 to 1
    float release = 0.05f;    // seconds, at the end of the tone
    float volume = 0.7f;      // peak level, 0 to 1
    float noise = 0;          // share of white noise, 0 to 1
    // A melody: note numbers (69 is 440 Hz, 0 a rest), each noteLength seconds; when given it
    // replaces the single tone. The bass line repeats under it, one octave apart being the usual.
    std::vector<int> notes;
    std::vector<int> bass;
    float noteLength = 0.25f;
    bool preload = true;  // render when the bank loads; false: on first use

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("wave", wave);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("duration", duration);
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
        v("volume", volume);
        v("noise", noise);
        v("notes", notes);
        v("bass", bass);
        v("noteLength", noteLength);
        v("preload", preload);
    }
    bool operator==(const SynthDescription&) const = default;
};

class ClipSynth {
public:
    // Seconds the description lasts.
    static float Length(const SynthDescription& d);
    // Render at sampleRate into out; false, with the reason, when the description is out of range.
    static bool Render(const SynthDescription& d, int sampleRate, std::vector<int16_t>& out, std::string& error);
};

class SynthClipBank : public Asset {
    ENGINE_SERIALIZABLE(SynthClipBank)
public:
    std::vector<SynthDescription> clips;
    template <class V>
    void Fields(V& v) {
        v("clips", clips);
    }
    void OnAfterDeserialize() override;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::SynthWave, "Sine", "Square", "Triangle", "Saw", "Noise");
