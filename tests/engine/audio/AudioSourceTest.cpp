/*
 * Checks sound from the rendering of samples to the output of the mixer. The synth tests render
 * descriptions directly or through a registered clip and look at the samples, the load state and
 * the log. The source tests play clips on the silent device, where positions follow real time, and
 * then on an SDL mixer whose peak level shows what reached the output. The mixer test replaces the
 * current audio device and has to drop it again at its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/MixerAudioDevice.h"
#include "support/EngineFixture.h"

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::SynthDescription;
using Engine::SynthWave;

namespace {

// Returns 0 for an empty list. Samples are widened to int first, so -32768 gives 32768, which an
// int16_t could not hold.
int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(ClipSynthTest, RendersEveryWaveAndMelodyToTheirLengthAndRepeatsExactly) {
    for (SynthWave wave :
         {SynthWave::Sine, SynthWave::Square, SynthWave::Triangle, SynthWave::Saw, SynthWave::Noise}) {
        SCOPED_TRACE(Engine::EnumName(wave));
        SynthDescription d;
        d.name = "test_wave";
        d.wave = wave;
        // Different start and end frequencies make each wave a falling sweep, so the changing
        // pitch is covered as well.
        d.frequency = 600;
        d.frequencyEnd = 200;
        d.duration = 0.25f;
        std::vector<int16_t> a, b;
        std::string error;
        ASSERT_TRUE(Engine::ClipSynth::Render(d, 44100, a, error)) << error;
        ASSERT_TRUE(Engine::ClipSynth::Render(d, 44100, b, error));
        // 0.25 s at 44100 samples a second is 11025 samples.
        EXPECT_EQ(a.size(), size_t(0.25f * 44100));
        EXPECT_GT(Peak(a), 3000);
        EXPECT_EQ(a, b);  // the noise is seeded by the name, not by the game's generator
        // The release brings the tone to silence, so a loop of it does not click.
        EXPECT_LT(std::abs(int(a.back())), 200);
    }
    SynthDescription melody;
    melody.name = "test_melody";
    // Three entries of 0.1 s make 0.3 s, or 13230 samples: the 0 takes up a full note length, and
    // the single bass note does not change the total.
    melody.notes = {69, 0, 72};
    melody.bass = {45};
    melody.noteLength = 0.1f;
    std::vector<int16_t> samples;
    std::string error;
    ASSERT_TRUE(Engine::ClipSynth::Render(melody, 44100, samples, error)) << error;
    EXPECT_FLOAT_EQ(Engine::ClipSynth::Length(melody), 0.3f);
    EXPECT_EQ(samples.size(), size_t(0.3f * 44100));
}

TEST(ClipSynthTest, ADescriptionOutOfRangeIsReportedAndItsClipStaysSilent) {
    // Each case spoils one field of an otherwise default description and names the text the log
    // must contain for it.
    struct Case {
        const char* name;
        SynthDescription d;
        const char* why;
    };
    SynthDescription zero, freq, note, loud;
    zero.duration = 0;
    freq.frequency = -5;
    note.notes = {60, 200};
    loud.volume = 3;
    for (Case c : {Case{"test_bad_zero", zero, "length 0"}, Case{"test_bad_freq", freq, "frequency -5"},
                   Case{"test_bad_note", note, "note 200"}, Case{"test_bad_loud", loud, "volume"}}) {
        // The names bind to c, the loop's own copy, so setting d.name below changes no shared
        // description.
        auto& [name, d, why] = c;
        SCOPED_TRACE(name);
        d.name = name;
        // Registering a bad description still returns a clip; the fault comes out when its data is
        // loaded. That is why the log capture starts after this line and ends right after the
        // load.
        AudioClip* clip = Engine::AudioClips::Register(d);
        Engine::Log::BeginCapture();
        EXPECT_FALSE(clip->LoadAudioData());
        std::string log = Engine::Log::EndCapture();
        EXPECT_NE(log.find(std::string("audio clip '") + name + "'"), std::string::npos) << log;
        EXPECT_NE(log.find(why), std::string::npos) << log;
        EXPECT_EQ(clip->loadState(), Engine::AudioDataLoadState::Failed);
        EXPECT_TRUE(clip->samples().empty());
    }
}

class AudioSourceTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
    // Looks the name up first, so a second call with the same name returns the existing clip and
    // ignores seconds. Both sources in the first test below therefore share one clip. A new clip
    // holds the constant sample 1000 for the given length.
    static AudioClip* Clip(const std::string& name, float seconds) {
        if (AudioClip* c = Engine::AudioClips::Find(name)) return c;
        return Engine::AudioClips::Add(std::make_unique<AudioClip>(
            name, std::vector<int16_t>(size_t(seconds * AudioClip::Frequency), 1000)));
    }
    // Puts each source on an object of its own, so switching one object off leaves the others
    // playing. The source is returned with its clip set but not started.
    static AudioSource* Source(AudioClip* clip) {
        auto* s = Engine::GameObject::Create("source")->AddComponent<AudioSource>();
        s->SetClip(clip);
        return s;
    }
};

TEST_F(AudioSourceTest, TheSilentDeviceKeepsEverySourceInTimeOnRealTime) {
    // The timing below relies on the silent device, so this is checked first.
    EXPECT_STREQ(Engine::AudioDevice::Current().name(), "silent");
    Engine::Time::SetTimeScale(0);  // sources run on real time: a paused game still hears its sounds
    AudioSource* once = Source(Clip("test_half_second", 0.5f));
    AudioSource* looped = Source(Clip("test_half_second", 0.5f));
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    Seconds(0.25f);
    EXPECT_TRUE(once->isPlaying());
    // The tolerance of 0.02 s is a little more than one frame at 60 frames a second.
    EXPECT_NEAR(once->time(), 0.25f, 0.02f);
    Seconds(0.5f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.25f, 0.02f);  // 0.75 s into a 0.5 s loop

    looped->Pause();
    float held = looped->time();
    Seconds(0.2f);
    EXPECT_FALSE(looped->isPlaying());
    // The 0.2 s that passed during the pause must not move the position.
    EXPECT_FLOAT_EQ(looped->time(), held);
    looped->UnPause();
    EXPECT_TRUE(looped->isPlaying());

    // Switching the object off stops the source; Play needs it active.
    looped->gameObject().SetActive(false);
    EXPECT_FALSE(looped->isPlaying());
    looped->Play();
    EXPECT_FALSE(looped->isPlaying());
    // The time scale is static and outlives this test's objects, so it is set back here.
    Engine::Time::SetTimeScale(1);
}

// The mixer, rendered through SDL's disk driver (no sound card needed): what a source plays reaches
// the output, and a silent source or a clip that failed to render adds nothing.
TEST_F(AudioSourceTest, TheMixerOutputCarriesWhatASourcePlays) {
    // SDL reads these variables when the device is opened, so they must be set before Open. The
    // disk driver writes the mix to a file, here one that discards it.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    std::string error;
    std::unique_ptr<Engine::MixerAudioDevice> opened = Engine::MixerAudioDevice::Open(error);
    // Removed straight after opening, and before the skip below, so the driver choice does not
    // carry over to later tests.
    unsetenv("SDL_AUDIODRIVER");
    if (!opened) GTEST_SKIP() << "no mixer: " << error;
    // Taken before the move, which leaves opened empty; the test still needs the mixer itself for
    // its peak.
    Engine::MixerAudioDevice* mixer = opened.get();
    Engine::AudioDevice::Use(std::move(opened));

    // Sleeps in wall-clock time because the mixer's output does not wait for game frames.
    auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); };
    SynthDescription tone;
    tone.name = "test_mixer_tone";
    tone.duration = 2;
    AudioSource* source = Source(Engine::AudioClips::Register(tone));
    source->SetLoop(true);

    source->SetVolume(0);
    source->Play();
    wait();
    // The first wait lets sound already on its way pass through. The reset then starts a new
    // measurement, so the 0 below covers just the second wait.
    mixer->ResetPeak();
    wait();
    EXPECT_EQ(mixer->peak(), 0);

    source->SetVolume(1);
    // No wait is needed before this reset: what came before was silence, which cannot raise the
    // peak.
    mixer->ResetPeak();
    wait();
    EXPECT_GT(mixer->peak(), 8000);

    source->Stop();
    SynthDescription broken;
    broken.name = "test_mixer_broken";
    broken.frequency = 0;
    AudioSource* silent = Source(Engine::AudioClips::Register(broken));
    silent->Play();
    // The stopped tone may still be in the output, so it gets time to run out before the peak is
    // reset.
    wait();
    mixer->ResetPeak();
    wait();
    EXPECT_EQ(mixer->peak(), 0);
    Engine::GameObject::Destroy(&source->gameObject());
    Engine::GameObject::Destroy(&silent->gameObject());
    // Lets the destroyed sources go while the mixer is still the current device; it is dropped
    // afterwards.
    Frames(1);
    Engine::AudioDevice::Use(nullptr);
}

}  // namespace
