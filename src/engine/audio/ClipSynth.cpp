/*
 * Turns a description into 16-bit samples: Render checks the ranges, sums one or more Voice tones
 * into a float mix, then clamps and converts it. One Voice serves a whole clip, so its noise state
 * runs on from tone to tone. A bank registers its descriptions as clips after it is read and
 * renders those marked preload.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

namespace {

// Nothing the game makes is longer; a longer description is a typo, not a wish.
constexpr float MaxSeconds = 120;

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 and 57 gives 220.
float NoteFrequency(int note) {
    return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

// splitmix64 of the name: the noise seed.
uint64_t Seed(const std::string& name) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

class Voice {
public:
    // The shifts and xors in Noise() would stay at zero forever from a zero state; setting the low
    // bit rules that out.
    explicit Voice(uint64_t seed) : noiseState_(seed | 1) {}

    // One sample of the wave at phase [0, 1).
    float Wave(SynthWave wave, float phase) {
        switch (wave) {
            case SynthWave::Sine:
                return std::sin(2 * std::numbers::pi_v<float> * phase);
            case SynthWave::Square:
                return phase < 0.5f ? 1.0f : -1.0f;
            case SynthWave::Triangle:
                return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
            case SynthWave::Saw:
                return 2 * phase - 1;
            case SynthWave::Noise:
                return Noise();
        }
        return 0;
    }
    float Noise() {
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 7;
        noiseState_ ^= noiseState_ << 17;
        // The top 24 bits divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
        return float(noiseState_ >> 40) / float(1 << 23) - 1.0f;
    }

    // Add one tone of `seconds` from sample `start` into the mix.
    void Tone(const SynthDescription& d, SynthWave wave, float f0, float f1, float seconds, float level,
              int sampleRate, size_t start, std::vector<float>& mix) {
        size_t count = size_t(seconds * float(sampleRate));
        float attack = std::max(d.attack, 0.0f), decay = std::max(d.decay, 0.0f);
        float release = std::min(std::max(d.release, 0.0f), seconds);
        float phase = 0;
        // Start and count are truncated separately, so the bound on the mix keeps a last note from
        // writing past its end.
        for (size_t i = 0; i < count && start + i < mix.size(); ++i) {
            float t = float(i) / float(sampleRate);
            float k = seconds > 0 ? t / seconds : 0;
            // The slide is linear in Hz: from 440 to 880, the middle of the tone is at 660.
            float f = f1 > 0 ? f0 + (f1 - f0) * k : f0;
            float env;
            // The strict comparisons skip a stage of zero length, so neither division meets a
            // zero. With attack 0.005, decay 0.05 and sustain 0.7, t = 0.03 gives 1 - 0.3 * 0.025
            // / 0.05 = 0.85.
            if (t < attack)
                env = t / attack;
            else if (t < attack + decay)
                env = 1 - (1 - d.sustain) * (t - attack) / decay;
            else
                env = d.sustain;
            // Release scales whatever level the envelope has reached and ends with the tone
            // instead of lengthening it. With 0.05 s of release, 0.025 s before the end halves the
            // level.
            float left = seconds - t;
            if (left < release) env *= left / release;
            float s = Wave(wave, phase) * (1 - d.noise) + Noise() * d.noise;
            mix[start + i] += s * env * level;
            // Phase is accumulated rather than computed from t, so a changing frequency bends the
            // wave without jumps; wrapping keeps it in the [0, 1) that Wave expects.
            phase += f / float(sampleRate);
            phase -= std::floor(phase);
        }
    }

private:
    uint64_t noiseState_;
};

}  // namespace

float ClipSynth::Length(const SynthDescription& d) {
    if (!d.notes.empty()) return float(d.notes.size()) * d.noteLength;
    return d.duration;
}

bool ClipSynth::Render(const SynthDescription& d, int sampleRate, std::vector<int16_t>& out, std::string& error) {
    out.clear();
    float length = Length(d);
    // Written as a negation so that a NaN length is rejected too; the checks below use the same
    // form.
    if (!(length > 0) || length > MaxSeconds) {
        error = Concat("length ", length, " s is outside (0, ", MaxSeconds, "]");
        return false;
    }
    if (d.notes.empty() && !(d.frequency > 0 && d.frequency <= 20000)) {
        error = Concat("frequency ", d.frequency, " Hz is outside (0, 20000]");
        return false;
    }
    if (!(d.volume >= 0 && d.volume <= 1) || !(d.noise >= 0 && d.noise <= 1) ||
        !(d.sustain >= 0 && d.sustain <= 1)) {
        error = "volume, noise and sustain must lie in [0, 1]";
        return false;
    }
    for (int n : d.notes)
        if (n < 0 || n > 127) {
            error = Concat("note ", n, " is outside [0, 127]");
            return false;
        }
    for (int n : d.bass)
        if (n < 0 || n > 127) {
            error = Concat("bass note ", n, " is outside [0, 127]");
            return false;
        }

    std::vector<float> mix(size_t(length * float(sampleRate)), 0.0f);
    Voice voice(Seed(d.name));
    if (d.notes.empty()) {
        voice.Tone(d, d.wave, d.frequency, d.frequencyEnd, d.duration, d.volume, sampleRate, 0, mix);
    } else {
        for (size_t i = 0; i < d.notes.size(); ++i) {
            // Computed from the index rather than by adding up sample counts, so truncation does
            // not pile up over a long melody.
            size_t at = size_t(float(i) * d.noteLength * float(sampleRate));
            if (d.notes[i] > 0)
                voice.Tone(d, d.wave, NoteFrequency(d.notes[i]), 0, d.noteLength, d.volume, sampleRate, at, mix);
            if (!d.bass.empty()) {
                // The bass wraps around: 4 bass notes under 8 melody notes play twice, and bass
                // notes beyond the melody's length are not heard.
                int b = d.bass[i % d.bass.size()];
                if (b > 0)
                    voice.Tone(d, SynthWave::Triangle, NoteFrequency(b), 0, d.noteLength, d.volume * 0.6f,
                               sampleRate, at, mix);
            }
        }
    }
    out.resize(mix.size());
    // Melody and bass add up: at volume 0.7 the peaks can reach 0.7 + 0.42 = 1.12, which would not
    // fit in int16_t without the clamp.
    for (size_t i = 0; i < mix.size(); ++i) out[i] = int16_t(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f);
    return true;
}

void SynthClipBank::OnAfterDeserialize() {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name.empty()) {
            DataIssues::Report({file(), 0, Concat("clips[", i, "].name"), "a clip without a name is skipped"});
            continue;
        }
        if (AudioClip* clip = AudioClips::Register(clips[i]); clip && clips[i].preload) clip->LoadAudioData();
    }
}

ENGINE_REGISTER_TYPE(SynthClipBank);

}  // namespace Engine
