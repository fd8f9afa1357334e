/*
 * Plays sound effects through the manager and checks the on/off variable, the pool of sources,
 * weighted variants, delayed elements and the registry of loops. A clip can be played directly, or
 * a group by name once the test has built it and called UseDatabase. Loops with an owner are
 * entered in manager->callers under owner, group and label, and the stop and volume calls find
 * them there; one-shots are not entered. The sources hang under a "Sound" object that belongs to
 * the scene, so a scene change takes them away and both the pool and the registry have to drop
 * what is gone.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "engine/EventBus.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/audio/AudioSource.h"

using QMX::Audio::QMXSoundManager;

namespace {

class SoundGroupsTest : public Testing::AudioFixture {
protected:
    Engine::GameObject* Owner(const char* name = "owner") { return Engine::GameObject::Create(name); }
};

TEST_F(SoundGroupsTest, TheSfxVariableSwitchesEffectsWritesSoundAndSilencesLoops) {
    Clip("test_loop");
    Group("test_loop_group", {Element("test_loop", true)});
    UseDatabase();
    Engine::GameObject* owner = Owner();
    manager->PlaySound("test_loop_group", false, owner, "");
    auto loops = Registered(manager->callers, owner, "test_loop_group");
    ASSERT_EQ(loops.size(), 1u);
    // Set by hand to a value of its own, so that the 1.0 checked at the end cannot be a remembered
    // volume.
    loops[0]->SetVolume(0.4f);

    ASSERT_TRUE(manager->sfx);
    // One write to the variable does three things: it turns the switch, stores the preference and
    // sets registered loops to volume 0. The loop is silenced but not stopped, so it stays
    // registered and can be heard again.
    manager->sfx->SetValue(false);
    EXPECT_FALSE(manager->SfxOn());
    EXPECT_EQ(Engine::Preferences::GetInt("Sound", -1), 0);
    EXPECT_FLOAT_EQ(loops[0]->volume(), 0);
    // While effects are off nothing starts: no source, and no "Sound" object after a scene change.
    size_t before = QMXSoundManager::PoolInGameAudios.size();
    manager->PlaySound("test_loop_group", false, nullptr, "");
    EXPECT_EQ(QMXSoundManager::PoolInGameAudios.size(), before);

    // Back on: the registered loop plays at 1.0, whatever it started with.
    manager->sfx->SetValue(true);
    EXPECT_EQ(Engine::Preferences::GetInt("Sound", -1), 1);
    EXPECT_FLOAT_EQ(loops[0]->volume(), 1.0f);
}

TEST_F(SoundGroupsTest, PooledSourcesAreReusedPerClipOnRealTimeAlsoAtSpeedZero) {
    Engine::AudioClip* clip = Clip("test_short", 0.25f);
    // Frozen before the first play, so a source can only come back to the pool if its return is
    // timed on real time.
    Engine::Time::SetTimeScale(0);
    Engine::AudioSource* first = manager->PlaySound(clip, {}, false, 1);
    // The first source is still busy with this clip, so a second one is needed.
    Engine::AudioSource* second = manager->PlaySound(clip, {}, false, 0.5f);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->gameObject().parent(), manager->parrentSound.Get());
    EXPECT_EQ(manager->parrentSound->name(), "Sound");
    EXPECT_FLOAT_EQ(second->volume(), 0.5f);
    // 0.3 s is just past the clip's length of 0.25 s.
    Seconds(0.3f);
    EXPECT_FALSE(first->gameObject().activeSelf());  // returned after its clip's length, real time
    Engine::AudioSource* third = manager->PlaySound(clip, {}, false, 1);
    // Both sources are free again by now, and the test does not care which of them is taken.
    EXPECT_TRUE(third == first || third == second);
    EXPECT_TRUE(third->isPlaying());
    // A reused source must start from the beginning and not from where its last play ended.
    EXPECT_FLOAT_EQ(third->time(), 0);
    // Another clip never takes an idle source of this one.
    Engine::AudioSource* other = manager->PlaySound(Clip("test_other", 0.25f), {}, false, 1);
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);
}

TEST_F(SoundGroupsTest, AfterASceneChangeTheNextEffectMakesANewSoundObject) {
    Engine::SceneManager::RegisterScene("test_audio_scene", [](Engine::Scene&) {});
    Engine::AudioClip* clip = Clip("test_short", 0.25f);
    manager->PlaySound(clip, {}, false, 1);
    // Held as a Ref so the test can ask after the load whether the old object is gone.
    Engine::Ref<Engine::GameObject> oldSound = manager->parrentSound;
    auto load = Engine::SceneManager::LoadSceneAsync("test_audio_scene");
    while (!load->isDone) Frames(1);
    Frames(1);
    EXPECT_FALSE(oldSound);
    EXPECT_TRUE(std::all_of(QMXSoundManager::PoolInGameAudios.begin(),
                            QMXSoundManager::PoolInGameAudios.end(),
                            [](auto& s) { return bool(s); }));  // pruned when the scene loaded
    // parrentSound has lost its object with the old scene, so this play has to build a new one in
    // the active scene before it can place a source.
    ASSERT_TRUE(manager->PlaySound(clip, {}, false, 1));
    EXPECT_TRUE(manager->parrentSound);
    EXPECT_EQ(manager->parrentSound->scene(), Engine::SceneManager::GetActiveScene());
}

TEST_F(SoundGroupsTest, UnMuteAllWinsOverAMuteLaterInTheSameFrame) {
    manager->MuteAll();
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0);
    manager->UnMuteAll();
    // This sets the listener directly, past the manager, as a mute from elsewhere would. The
    // manager still remembers the unmute and puts the volume back to 1 in the next frame.
    Engine::AudioListener::SetVolume(0);
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 1);
}

TEST_F(SoundGroupsTest, AGroupPlaysOneWeightedVariantAndADelayedElementOnRealTime) {
    Clip("test_a");
    Clip("test_b");
    Clip("test_c");
    // Weights 3, 0 and 1: the first is drawn three times in four, the second not at all and the
    // third one time in four. The 0.5 is the group's volume.
    Group("test_pick", {Element("test_a"), Element("test_b"), Element("test_c")}, {3, 0, 1}, 0.5f);
    Group("test_late", {Element("test_a", false, 0.5f)});
    Group("test_empty", {Element("test_a")}, {0});
    UseDatabase();
    std::vector<nlohmann::json> plays;
    Engine::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["event"] == "sound_play") plays.push_back(j);
    });
    Engine::Trace::Open((dataDir_.path() / "trace.jsonl").string());

    for (int i = 0; i < 40; ++i) QMXSoundManager::FastPlaySound("test_pick");
    ASSERT_EQ(plays.size(), 40u);
    int counts[3] = {0, 0, 0};
    for (auto& p : plays) ++counts[p["variant"].get<int>()];
    EXPECT_EQ(counts[1], 0);
    // About 30 and 10 are expected from 40 draws. Only the order of the two is checked, because
    // exact counts would vary with the draws.
    EXPECT_GT(counts[0], counts[2]);
    // A variant with a chance of 1 in 4 stays out of 40 draws about once in 100000 runs.
    EXPECT_GT(counts[2], 0);
    EXPECT_FLOAT_EQ(plays[0]["volume"].get<float>(), 0.5f);  // SfxVolume x element x group

    // A total weight of 0 draws nothing and plays nothing.
    plays.clear();
    manager->PlaySound("test_empty", false, nullptr, "");
    EXPECT_TRUE(plays.empty());

    Engine::Time::SetTimeScale(0);
    manager->PlaySound("test_late", false, nullptr, "");
    // The element waits 0.5 s: silent at 0.4 s and played by 0.6 s, with the time scale at 0
    // throughout.
    Seconds(0.4f);
    EXPECT_TRUE(plays.empty());
    Seconds(0.2f);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["group"], "test_late");
    Engine::Trace::SetListener(nullptr);
    Engine::Trace::Close();
}

TEST_F(SoundGroupsTest, LoopsRegisterPerOwnerGroupAndLabel) {
    Clip("test_loop");
    Clip("test_loop2");
    Clip("test_once");
    Group("test_loop_group", {Element("test_loop", true)});
    Group("test_loop_other", {Element("test_loop2", true)});
    Group("test_once_group", {Element("test_once")});
    UseDatabase();
    // Only labels listed here are played. The empty label needs no entry.
    manager->states = {"fire", "charge"};
    Engine::GameObject* owner = Owner();

    // A singleton loop requested twice plays once; the second source is switched off at once.
    manager->PlaySound("test_loop_group", true, owner, "");
    manager->PlaySound("test_loop_group", true, owner, "");
    EXPECT_EQ(Registered(manager->callers, owner, "test_loop_group").size(), 1u);
    EXPECT_EQ(ActiveEffects(), 1u);
    // Without singleton both register in one entry; one stop by group ends both.
    manager->PlaySound("test_loop_group", false, owner, "");
    // One loop is left from the singleton requests and one comes from this call.
    EXPECT_EQ(Registered(manager->callers, owner, "test_loop_group").size(), 2u);
    manager->StopSoundGroupName("test_loop_group", owner);
    EXPECT_EQ(ActiveEffects(), 0u);
    // The emptied record goes, so the registry does not grow with stopped loops.
    EXPECT_TRUE(manager->callers.empty());

    // A one-shot with an owner registers nothing; a label not enabled plays nothing.
    manager->PlaySound("test_once_group", false, owner, "");
    manager->PlaySound("test_loop_group", false, owner, "unknown");
    EXPECT_TRUE(manager->callers.empty());

    // Two groups: two records; a stop by group finds its loop in either record.
    manager->PlaySound("test_loop_group", false, owner, "fire");
    manager->PlaySound("test_loop_other", false, owner, "fire");
    manager->PlaySound("test_loop_group", false, owner, "charge");
    // There is one record per owner and group. The fire and charge loops of test_loop_group are
    // two entries of callers[0], and test_loop_other has callers[1].
    ASSERT_EQ(manager->callers.size(), 2u);
    EXPECT_EQ(Registered(manager->callers, owner, "test_loop_group").size(), 2u);
    // A stop by label takes the first entry of the label in the owner's first record only.
    auto charge = manager->callers[0].dictAudios[1].audios[0].Get();
    // Two loops carry the label fire, one in each record. Only the one in callers[0] ends, so each
    // group has one loop left: charge in the first and fire in the second.
    manager->StopSoundGroupState("fire", owner);
    EXPECT_EQ(Registered(manager->callers, owner, "test_loop_group").size(), 1u);
    EXPECT_EQ(Registered(manager->callers, owner, "test_loop_other").size(), 1u);
    EXPECT_TRUE(charge->gameObject().activeSelf());
    manager->StopSoundGroupName("test_loop_other", owner);
    EXPECT_EQ(manager->callers.size(), 1u);
}

TEST_F(SoundGroupsTest, AStopAlsoCancelsTheGroupsDelayedElementsForTheOwner) {
    Clip("test_loop");
    Group("test_late_loop", {Element("test_loop", true, 0.5f)});
    UseDatabase();
    Engine::GameObject* owner = Owner();
    Engine::GameObject* other = Owner("other");
    manager->PlaySound("test_late_loop", false, owner, "");
    manager->PlaySound("test_late_loop", false, other, "");
    // The stop comes during the 0.5 s delay, when no loop is registered yet, so it has to reach
    // the waiting element itself. The same group waiting for another owner must not be touched.
    manager->StopSoundGroupName("test_late_loop", owner);
    // Well past the delay, so an element that was not cancelled would have started and registered
    // by now.
    Seconds(1);
    EXPECT_TRUE(Registered(manager->callers, owner, "test_late_loop").empty());
    EXPECT_EQ(Registered(manager->callers, other, "test_late_loop").size(), 1u);
}

TEST_F(SoundGroupsTest, AVolumeChangeHoldsForItsDurationOnUnscaledTime) {
    Clip("test_loop");
    Group("test_loop_group", {Element("test_loop", true, 0, 0.8f)});
    UseDatabase();
    Engine::GameObject* owner = Owner();
    manager->PlaySound("test_loop_group", false, owner, "");
    Engine::AudioSource* loop = Registered(manager->callers, owner, "test_loop_group").at(0);
    Engine::Time::SetTimeScale(0);
    // Here 0.2 is the new volume itself and not a factor; scaling the element's 0.8 would give
    // 0.16. There is no fade, and the change holds for 2 s.
    manager->ChangeVolumeSoundGroupName("test_loop_group", 0.2f, 0, 2, 0, owner);
    Frames(1);
    EXPECT_FLOAT_EQ(loop->volume(), 0.2f);
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.2f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.8f);

    // With a fade the volume passes through the values between.
    manager->ChangeVolumeSoundGroupName("test_loop_group", 0.0f, 1, 0, 0, owner);
    // Half way through the 1 s fade from 0.8 to 0 a linear fade would stand near 0.4. The bounds
    // are wide, so neither frame steps nor the exact curve matter.
    Seconds(0.5f);
    EXPECT_GT(loop->volume(), 0.05f);
    EXPECT_LT(loop->volume(), 0.75f);
    Seconds(0.6f);
    // With a duration of 0 the volume is not set back to 0.8 when the fade is over.
    EXPECT_FLOAT_EQ(loop->volume(), 0.0f);
}

TEST_F(SoundGroupsTest, ASceneLoadDropsTheRecordsOfOwnersThatAreGone) {
    Engine::SceneManager::RegisterScene("test_audio_scene", [](Engine::Scene&) {});
    Clip("test_loop");
    Group("test_loop_group", {Element("test_loop", true)});
    UseDatabase();
    Engine::GameObject* keeper = Owner("keeper");
    // This owner outlives the load, so its record cannot be dropped for a missing owner. It has to
    // go because no live loop is left in it.
    Engine::SceneManager::DontDestroyOnLoad(keeper);
    manager->PlaySound("test_loop_group", false, Owner("enemy"), "");
    manager->PlaySound("test_loop_group", false, keeper, "");
    ASSERT_EQ(manager->callers.size(), 2u);
    auto load = Engine::SceneManager::LoadSceneAsync("test_audio_scene");
    while (!load->isDone) Frames(1);
    Frames(1);
    // The keeper's loop was under the old scene's "Sound" and went with it; so did the enemy.
    EXPECT_TRUE(manager->callers.empty());
}

}  // namespace
