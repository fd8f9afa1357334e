/*
 * Plays music groups through the manager and checks which sources sound, how loud they are and
 * when they are switched off. Every test registers clips and groups, calls UseDatabase, and then
 * drives the manager by name or through its music variable. Requests that name no owner end up
 * under the manager's own object, so the helpers look there, both in the musicCallers registry and
 * among the child objects. Time is stepped by hand, which lets a fade or a delay be inspected at
 * chosen moments before, during and after it.
 */
#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "engine/Trace.h"

namespace {

class MusicTest : public Testing::AudioFixture {
protected:
    Engine::GameObject* Self() { return &manager->gameObject(); }
    // The registry is keyed by owner, and a null owner in PlayMusic is filed under the manager's
    // object. The result is empty once the group's entry has been removed, even if a source is
    // still fading out.
    std::vector<Engine::AudioSource*> Playing(const std::string& group) {
        return Registered(manager->musicCallers, Self(), group);
    }
    // Music sources under the manager that are switched on.
    size_t ActiveMusic() {
        size_t n = 0;
        // Each bool adds 0 or 1. Looking at direct children is enough because music sources are
        // parented straight to the manager.
        for (size_t i = 0; i < Self()->childCount(); ++i) n += Self()->GetChild(i)->activeSelf();
        return n;
    }
};

TEST_F(MusicTest, WithMusicOffAGroupStartsPausedAndIsHeardWhenMusicComesOn) {
    Clip("test_song", 5);
    Music("test_music", {Element("test_song")});
    UseDatabase();
    manager->music->SetValue(false);
    // The source is created and registered even though music is off. It is only paused, so
    // switching music on has something to resume.
    Manager::FastPlayMusic("test_music");
    auto sources = Playing("test_music");
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources[0]->isPaused());
    EXPECT_TRUE(sources[0]->loop());
    EXPECT_EQ(sources[0]->gameObject().parent(), Self());  // survives scene loads with the manager
    manager->music->SetValue(true);
    EXPECT_TRUE(sources[0]->isPlaying());
    // Setting the value it has again still pauses every active music source.
    manager->SetMusicOn(true);
    manager->SetMusicOn(false);
    manager->SetMusicOn(false);
    EXPECT_TRUE(sources[0]->isPaused());
}

TEST_F(MusicTest, VolumeIsMusicVolumeTimesGroupTimesElementAndDuckingRestoresIt) {
    Clip("test_song", 5);
    Music("test_music", {Element("test_song", false, 0, 1.0f)});
    Music("test_quiet", {Element("test_song", false, 0, 0.5f)}, {}, 0.8f);
    UseDatabase();
    manager->PlayMusic("test_quiet", false, nullptr, "", 0, 0);
    ASSERT_EQ(Playing("test_quiet").size(), 1u);
    // Music volume 0.3, group 0.8 and element 0.5 multiply to 0.12.
    EXPECT_FLOAT_EQ(Playing("test_quiet")[0]->volume(), 0.3f * 0.8f * 0.5f);
    manager->StopMusicGroupName("test_quiet", nullptr, 0, 0);

    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    Engine::AudioSource* song = Playing("test_music").at(0);
    EXPECT_FLOAT_EQ(song->volume(), 0.3f);
    Engine::Time::SetTimeScale(0);  // ducking runs on unscaled time
    // The 0.5 scales the song instead of replacing its volume: 0.3 x 0.5 = 0.15, held for 3 s.
    manager->ChangeVolumePlayList("test_music", 0.5f, 3, nullptr, 0, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(song->volume(), 0.15f);
    // One frame plus 2.9 s is still inside the 3 s hold. The next 0.2 s crosses its end, and
    // without a fade the volume returns in one step.
    Seconds(2.9f);
    EXPECT_FLOAT_EQ(song->volume(), 0.15f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(song->volume(), 0.3f);
}

TEST_F(MusicTest, AStopWithFadeAndDelayKeepsFadesAndThenSwitchesOff) {
    Clip("test_song", 5);
    Music("test_music", {Element("test_song")});
    UseDatabase();
    std::vector<std::string> events;
    // The lambda holds the vector by reference, so the listener must be removed before the vector
    // goes out of scope.
    Engine::Trace::SetListener([&](const nlohmann::json& j) { events.push_back(j["event"]); });
    Engine::Trace::Open((dataDir_.path() / "trace.jsonl").string());
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    Engine::AudioSource* song = Playing("test_music").at(0);
    // A fade of 1 s after a delay of 0.5 s: full volume until 0.5 s, partly faded at 1.0 s,
    // switched off at 1.5 s. The checks fall at 0.45, 1.0 and 1.6 s.
    manager->StopMusicGroupName("test_music", nullptr, 1, 0.5f);
    EXPECT_TRUE(Playing("test_music").empty());  // the entry goes at once
    Seconds(0.45f);
    EXPECT_FLOAT_EQ(song->volume(), 0.3f);
    Seconds(0.55f);
    EXPECT_GT(song->volume(), 0.0f);
    EXPECT_LT(song->volume(), 0.3f);
    EXPECT_TRUE(song->gameObject().activeSelf());
    // A new request in between starts a separate entry on another source.
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    ASSERT_EQ(Playing("test_music").size(), 1u);
    EXPECT_NE(Playing("test_music")[0], song);
    Seconds(0.6f);
    EXPECT_FALSE(song->gameObject().activeSelf());
    EXPECT_TRUE(Playing("test_music")[0]->isPlaying());
    // The stop is traced before the second play although the source goes off after it, so the
    // event does not wait for the fade to end.
    EXPECT_EQ(events, (std::vector<std::string>{"music_play", "music_stop", "music_play"}));
    Engine::Trace::SetListener(nullptr);
    Engine::Trace::Close();
}

TEST_F(MusicTest, ASingletonRequestDuringAFadeOutIsNotSilencedByIt) {
    Clip("test_song", 5);
    Music("test_music", {Element("test_song")});
    UseDatabase();
    manager->PlayMusic("test_music", true, nullptr, "", 0, 0);
    Engine::AudioSource* song = Playing("test_music").at(0);
    manager->StopMusicGroupName("test_music", nullptr, 1, 0);
    Seconds(0.5f);
    // The group has one song, so the pick must be the one still fading, and its source is taken up
    // again instead of a second one being started.
    manager->PlayMusic("test_music", true, nullptr, "", 0.5f, 0);
    // This runs well past the end of the old fade-out, due at 1 s. Were that fade still alive, it
    // would switch the source off.
    Seconds(2);
    EXPECT_TRUE(song->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(song->volume(), 0.3f);
    EXPECT_EQ(ActiveMusic(), 1u);
    // Taken in again, so it can still be stopped.
    ASSERT_EQ(Playing("test_music"), std::vector<Engine::AudioSource*>{song});
    manager->StopMusicGroupName("test_music", nullptr, 0, 0);
    EXPECT_FALSE(song->gameObject().activeSelf());
}

TEST_F(MusicTest, ASingletonRequestTwiceStopsTheFirstAndStartsANewPick) {
    Clip("test_song", 5);
    Clip("test_song2", 5);
    Music("test_music", {Element("test_song"), Element("test_song2")});
    UseDatabase();
    // Six picks from two songs must repeat at least one of them. However the draws fall, only the
    // source of the last request may remain.
    for (int i = 0; i < 6; ++i) manager->PlayMusic("test_music", true, nullptr, "", 0, 0);
    EXPECT_EQ(Playing("test_music").size(), 1u);
    EXPECT_EQ(ActiveMusic(), 1u);
    // Without singleton the same request adds a source.
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    EXPECT_EQ(Playing("test_music").size(), 2u);
    // A label not enabled is ignored.
    manager->PlayMusic("test_music", false, nullptr, "boss", 0, 0);
    EXPECT_EQ(Playing("test_music").size(), 2u);
}

TEST_F(MusicTest, StopAllMusicRunsOnScaledTime) {
    Clip("test_song", 5);
    Music("test_music", {Element("test_song")});
    Music("test_other", {Element("test_song")});
    UseDatabase();
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    manager->PlayMusic("test_other", false, nullptr, "", 0, 0);
    Engine::Time::SetTimeScale(0);
    manager->StopAllMusic(1, 0);
    EXPECT_TRUE(manager->musicCallers.at(0).dictAudios.empty());  // the record stays, empty
    // At time scale 0 the 1 s fade does not advance at all, unlike ducking, which goes on while
    // the game is frozen.
    Seconds(3);
    EXPECT_EQ(ActiveMusic(), 2u);
    Engine::Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_EQ(ActiveMusic(), 0u);
}

TEST_F(MusicTest, APreloadedVariantIsUsedByTheNextPlayOnly) {
    Clip("test_song", 5);
    Clip("test_song2", 5);
    // The weights 5 and 1 give the second song one draw in six, so a play that passed over the
    // cache would usually show variant 0.
    Music("test_music", {Element("test_song"), Element("test_song2")}, {5, 1});
    UseDatabase();
    std::vector<int> variants;
    Engine::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["event"] == "music_play") variants.push_back(j["variant"]);
    });
    Engine::Trace::Open((dataDir_.path() / "trace.jsonl").string());
    // Preload until the rare variant is the one waiting, so the test shows the cache is used.
    for (int i = 0; i < 100 && manager->preloadCache["test_music"] != 1; ++i) manager->Preload("test_music");
    // With a chance of 1 in 6 per draw, missing variant 1 a hundred times in a row has odds of
    // about 1 in 80 million.
    ASSERT_EQ(manager->preloadCache["test_music"], 1);
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    EXPECT_EQ(variants, std::vector<int>{1});
    // Playing uses the entry up, so a later play draws afresh.
    EXPECT_FALSE(manager->preloadCache.contains("test_music"));
    Engine::Trace::SetListener(nullptr);
    Engine::Trace::Close();
}

}  // namespace
