/*
 * Checks how audio actions reach the sound manager, from event-driven behaviours, from feedback
 * steps and from whole runs of the game. The fixture tests build small objects in a booted
 * headless game with a database of test clips, then look at two things: the group names the trace
 * reported, kept in order in a shared list, and the sources the manager registered under an owner.
 * An action without an owner has to land under some object, and several tests are about which one.
 * The run tests start the game as a separate process instead and judge it by its exit code, its
 * printed text, its trace file or the sound it wrote out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "BuildPaths.h"
#include "audio/AudioActionFeedback.h"
#include "audio/AudioBehavior.h"
#include "audio/AudioFixture.h"
#include "audio/QMXAudioBehaviorFeedBack.h"
#include "engine/EventBus.h"
#include "engine/Trace.h"
#include "engine/feedback/FeedbackPlayer.h"

using QMX::Audio::AudioAction;
using QMX::Audio::AudioActionType;
using QMX::Audio::AudioBehavior;
using QMX::Audio::AudioController;
using QMX::Audio::AudioEvent;
using QMX::Audio::EventAudiBehaviorType;

namespace {

// The audio fixture plus a trace listener, so a test can assert on what was started or stopped
// without listening to sources. Tests set up controllers through Behaviour and read the result
// from the played list.
class AudioBehaviorTest : public Testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Clip("test_blip", 0.1f);
        Clip("test_loop");
        Clip("test_song", 5);
        Group("test_blip_group", {Element("test_blip")});
        Group("test_loop_group", {Element("test_loop", true)});
        Music("test_music", {Element("test_song")});
        UseDatabase();
        // A music stop adds the same group name as a music start, so the list tells them apart by
        // position alone. One start and one stop of "test_music" give two equal entries.
        Engine::Trace::SetListener([this](const nlohmann::json& j) {
            if (j["event"] == "sound_play" || j["event"] == "music_play" || j["event"] == "music_stop")
                played.push_back(j["group"]);
        });
        Engine::Trace::Open((dataDir_.path() / "trace.jsonl").string());
    }
    // The listener holds a pointer to this test object, so it is taken off before the object goes
    // away. It comes off before the base teardown too, so nothing traced there is added to the
    // list.
    void TearDown() override {
        Engine::Trace::SetListener(nullptr);
        Engine::Trace::Close();
        AudioFixture::TearDown();
    }
    static AudioAction Action(AudioActionType type, const std::string& group, bool music = false) {
        AudioAction a;
        a.actionType = type;
        a.groupName.groupName = group;
        a.groupName.isMusic = music;
        return a;
    }
    // An object with a behaviour of these controllers, built switched off and then switched on,
    // the way a template builds it.
    AudioBehavior* Behaviour(std::vector<AudioController> controllers, bool active = true) {
        Engine::GameObject* go = Engine::GameObject::Create("behaviour");
        // The object is off while the component is added, so the controllers are in place before
        // the awake and enable events look for them. On an active object those events could pass
        // with an empty list.
        go->SetActive(false);
        auto* b = go->AddComponent<AudioBehavior>();
        b->controller = std::move(controllers);
        go->SetActive(active);
        return b;
    }
    // For music this is starts plus stops, for sounds starts alone.
    size_t Count(const std::string& group) const {
        return size_t(std::count(played.begin(), played.end(), group));
    }

    // Group names in the order they were traced. Tests clear it after their own preparation when
    // they compare the whole list.
    std::vector<std::string> played;
};

TEST_F(AudioBehaviorTest, OnEnableRunsEveryTimeAndOnEnableFromSecondFromTheSecondOn) {
    AudioBehavior* b = Behaviour(
        {{EventAudiBehaviorType::onEnable, "", {Action(AudioActionType::PlaySoundGroup, "test_blip_group")}},
         {EventAudiBehaviorType::onEnableFromSecond,
          "",
          {Action(AudioActionType::Playlist, "test_music", true)}},
         {EventAudiBehaviorType::onDisable,
          "",
          {Action(AudioActionType::StopPlaylist, "test_music", true)}}});
    // Behaviour has already enabled the object once, so two rounds make three enablings. The first
    // switch-off comes before any music was started and leaves no entry; the second one stops the
    // music begun at the second enabling.
    for (int i = 0; i < 2; ++i) {
        b->gameObject().SetActive(false);
        b->gameObject().SetActive(true);
    }
    EXPECT_EQ(b->countEnable, 3);
    EXPECT_EQ(Count("test_blip_group"), 3u);
    // Played at the second and third enabling, stopped at the disabling between them.
    EXPECT_EQ(Count("test_music"), 2u + 1u);
}

TEST_F(AudioBehaviorTest, ACustomEventRunsItsControllerWhenTheIdMatchesAndTheTargetFits) {
    AudioBehavior* b = Behaviour({{EventAudiBehaviorType::onCustomEvent,
                                   "boss_in",
                                   {Action(AudioActionType::PlaySoundGroup, "test_blip_group")}}});
    // The test doesn't set this flag; having a custom event controller is enough for the behaviour
    // to listen.
    EXPECT_TRUE(b->registerListenEvent);
    Engine::GameObject* elsewhere = Engine::GameObject::Create("elsewhere");
    // An event without a target fits any behaviour with the id.
    Engine::EventBus::Trigger(AudioEvent("boss_in"));
    EXPECT_EQ(Count("test_blip_group"), 1u);
    // None of these three may run the controller: the first has the right id but another object as
    // target, the second another id, the third the id in other letter case.
    Engine::EventBus::Trigger(AudioEvent("boss_in", elsewhere));
    Engine::EventBus::Trigger(AudioEvent("boss_out"));
    Engine::EventBus::Trigger(AudioEvent("BOSS_IN"));
    EXPECT_EQ(Count("test_blip_group"), 1u);
    // The behaviour's own object as target fits as well.
    Engine::EventBus::Trigger(AudioEvent("boss_in", &b->gameObject()));
    EXPECT_EQ(Count("test_blip_group"), 2u);
    // Disabled, it does not listen; enabled again, it does, once.
    b->gameObject().SetActive(false);
    Engine::EventBus::Trigger(AudioEvent("boss_in"));
    b->gameObject().SetActive(true);
    Engine::EventBus::Trigger(AudioEvent("boss_in"));
    // The event sent while disabled adds nothing and the last one adds one, 2 + 1 = 3. A listener
    // registered twice on enabling would give 4.
    EXPECT_EQ(Count("test_blip_group"), 3u);
}

TEST_F(AudioBehaviorTest, ALabelMissingFromTheManagersStatesSkipsTheActionWhateverItsType) {
    AudioAction stop = Action(AudioActionType::StopPlaylist, "test_music", true);
    stop.conditionState = "menu";
    AudioAction play = Action(AudioActionType::PlaySoundGroup, "test_blip_group");
    play.conditionState = "menu";
    // Music has to be playing already, or a stop that wrongly ran would leave no entry to notice.
    // Its own start entry is then cleared away.
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    played.clear();
    // The awake event runs inside Behaviour, so the list can be checked at once without a frame.
    // The manager has no "menu" state yet and both actions are passed over.
    Behaviour({{EventAudiBehaviorType::onAwake, "", {stop, play}}});
    EXPECT_TRUE(played.empty());
    manager->states = {"menu"};
    Behaviour({{EventAudiBehaviorType::onAwake, "", {stop, play}}});
    // The first entry is the music's stop and the second the sound's start, in the order of the
    // controller's actions.
    EXPECT_EQ(played, (std::vector<std::string>{"test_music", "test_blip_group"}));
}

TEST_F(AudioBehaviorTest, APlaylistWithoutOwnerIsTheManagersSoAStopWithoutOwnerEndsIt) {
    AudioAction play = Action(AudioActionType::Playlist, "test_music", true);
    play.singleton = true;
    AudioAction stop = Action(AudioActionType::StopPlaylist, "test_music", true);
    AudioBehavior* b = Behaviour({{EventAudiBehaviorType::onStart, "", {play}},
                                  {EventAudiBehaviorType::onCustomEvent, "stop", {stop}}});
    // The start event needs a frame after the object was built, unlike awake and enable.
    Frames(1);
    // The source is looked up under the manager's object, not the behaviour's: that is where music
    // without an owner is registered. The stop action has no owner either and so finds the same
    // entry.
    auto sources = Registered(manager->musicCallers, &manager->gameObject(), "test_music");
    ASSERT_EQ(sources.size(), 1u);
    Engine::EventBus::Trigger(AudioEvent("stop"));
    EXPECT_FALSE(sources[0]->gameObject().activeSelf());
    EXPECT_EQ(b->countEnable, 1);
}

TEST_F(AudioBehaviorTest, EffectActionsDefaultToTheBehavioursObjectAndVolumeChangesWithoutOwnerDoNothing) {
    AudioAction loop = Action(AudioActionType::PlaySoundGroup, "test_loop_group");
    AudioAction quiet = Action(AudioActionType::ChangeVolumeSoundGroup, "test_loop_group");
    // A volume of 0.1 is far enough from the loop's 1.0 that a change that did take effect would
    // show.
    quiet.volumeChange = 0.1f;
    AudioAction stop = Action(AudioActionType::StopSoundGroup, "test_loop_group");
    AudioBehavior* b = Behaviour({{EventAudiBehaviorType::onEnable, "", {loop, quiet}},
                                  {EventAudiBehaviorType::onDisable, "", {stop}}});
    Frames(1);
    // The loop had no owner in its action, yet it is registered under the behaviour's object. The
    // volume action in the same list gets no such default, which is why the volume is still 1.0
    // below.
    auto loops = Registered(manager->callers, &b->gameObject(), "test_loop_group");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_FLOAT_EQ(loops[0]->volume(), 1.0f);
    // The stop action also falls back to the behaviour's object, so it ends the loop started on
    // enabling.
    b->gameObject().SetActive(false);
    EXPECT_FALSE(loops[0]->gameObject().activeSelf());
}

TEST_F(AudioBehaviorTest, WithoutASoundManagerBehavioursDoNothing) {
    Engine::GameObject::Destroy(&manager->gameObject());
    Frames(1);
    // The trace listener belongs to the test and not to the manager, so it is still on and an
    // empty list means that no sound was started.
    Behaviour(
        {{EventAudiBehaviorType::onAwake, "", {Action(AudioActionType::PlaySoundGroup, "test_blip_group")}}});
    Frames(2);
    EXPECT_TRUE(played.empty());
}

// The run scene carries its music: a headless run traces the game music and the start jingle.
TEST(RunAudioTest, AHeadlessRunTracesTheRunMusicAndItsFadeOut) {
    // The game runs in its own process, so the trace goes to a file in a temporary directory and
    // is read back after the exit. The fixed seed and frame count keep the run repeatable.
    Testing::TempDir dir;
    std::string trace = (dir.path() / "trace.jsonl").string();
    std::string output;
    ASSERT_EQ(Testing::RunGame(
                  "--headless --seed 3 --frames 240 --data-dir " + dir.path().string() + " --trace " + trace,
                  &output),
              0)
        << output;
    std::ifstream in(trace);
    std::string line;
    std::vector<std::string> audio;
    // Each line of the trace is one JSON record. A line that does not parse throws and fails the
    // test.
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["event"] == "music_play" || j["event"] == "music_stop" || j["event"] == "sound_play")
            audio.push_back(j["event"].get<std::string>() + " " + j["group"].get<std::string>());
    }
    // The whole sequence is compared, so another sound within the 240 frames, or another order,
    // fails as well.
    EXPECT_EQ(audio, (std::vector<std::string>{"music_play MusicGame", "sound_play ready_go",
                                               "music_stop MusicGame"}));
}

}  // namespace

namespace {

// Bad audio data is reported and the game plays on without the sound it spoils.
TEST(RunAudioTest, TheGameStartsWhenAClipFailsToRenderOrTheDatabaseIsMalformed) {
    // One way to damage the assets: the file to change, the edit to its text, and a piece of the
    // message the game must print about it.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(std::string&)> spoil;
        const char* message;
    };
    std::vector<Case> cases = {
        {"a music loop that cannot render", "audio/MusicClips.json",
         [](std::string& text) {
             // The searched text is 18 characters long and is replaced whole. If the asset no
             // longer contains it, the position is past the end and replace throws, so the case
             // cannot pass on undamaged data.
             text.replace(text.find("\"noteLength\": 0.18"), 18, "\"noteLength\": 0.0");
         },
         "audio clip 'music_game_loop'"},
        {"a database that does not parse", "audio/AudioDatabase.json",
         [](std::string& text) { text.resize(text.size() / 2); }, "AudioDatabase.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own copy of the assets, so the originals stay as they are and one
        // case's damage does not reach the next.
        Testing::TempDir dir;
        std::filesystem::path assets = dir.path() / "assets";
        std::filesystem::copy(QV_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
        std::string text;
        {
            // The inner block closes the reader before the same file is opened for writing.
            std::ifstream in(assets / c.file);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        c.spoil(text);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the game starts.
        std::ofstream(assets / c.file) << text;
        std::string output;
        EXPECT_EQ(Testing::RunGame("--headless --frames 120 --assets " + assets.string() + " --data-dir " +
                                       dir.path().string(),
                                   &output),
                  0)
            << output;
        // Exit code 0 alone would also fit a game that ignored the damage silently, so the output
        // has to name the clip or file.
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

}  // namespace

namespace {

// The window run is heard: under a virtual display, with SDL's disk driver standing in for the
// sound card, the mixed output of the first three seconds carries the run's music.
TEST(RunAudioTest, AWindowRunIsAudible) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the X and D-Bus libraries leak under the sanitizers";
#endif
    // A machine without the virtual display tool skips the test instead of failing it.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    Testing::TempDir dir;
    std::filesystem::path raw = dir.path() / "out.raw";
    // The variables stand before the command and hold for this one process. The disk driver writes
    // the mixed samples to the raw file.
    std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + raw.string() + " xvfb-run -a " +
                          std::string(QV_GAME_BINARY) + " --frames 180 --data-dir " + dir.path().string() +
                          " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A file that was not written reads as empty and stops the test here.
    ASSERT_GT(bytes.size(), 44100u);  // mono 16-bit: more than half a second
    int peak = 0;
    // Two bytes make one sample; the bound leaves out a single byte at the end.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s;
        // Copying the bytes avoids reading a 16-bit value through a char pointer, which may be
        // misaligned.
        std::memcpy(&s, &bytes[i], 2);
        // The sample is widened first, since the absolute value of -32768 does not fit in 16 bits.
        peak = std::max(peak, std::abs(int(s)));
    }
    EXPECT_GT(peak, 3000);

    // Without an audio device the window run says so once and plays on silently.
    std::string log = (dir.path() / "log.txt").string();
    // Error output is sent to the same log after the normal output was redirected, so the message
    // is found whichever stream it was printed on.
    command = "SDL_AUDIODRIVER=no-such-driver xvfb-run -a " + std::string(QV_GAME_BINARY) +
              " --scene SampleScene --frames 60 --data-dir " + dir.path().string() + " > " + log + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream logFile(log);
    std::string text((std::istreambuf_iterator<char>(logFile)), {});
    EXPECT_NE(text.find("no audio device"), std::string::npos) << text;
}

}  // namespace

namespace {

// Adds feedback players to the behaviour fixture, so one action can be tried as a feedback step
// and as a behaviour's action.
class AudioFeedbackTest : public AudioBehaviorTest {
protected:
    // A feedback player on its own object with one audio step.
    template <class Step = QMX::Audio::AudioActionFeedback>
    Step* Player(AudioAction play, Engine::FeedbackPlayer** out = nullptr) {
        // The player's list shares ownership of the step, so the returned plain pointer is good as
        // long as the player keeps it. Tests use it to set further fields before playing.
        auto* player = Engine::GameObject::Create("feedback player")->AddComponent<Engine::FeedbackPlayer>();
        auto step = std::make_shared<Step>();
        step->audioAction = std::move(play);
        player->feedbacks.push_back(step);
        if (out) *out = player;
        return step.get();
    }
};

TEST_F(AudioFeedbackTest, ASingletonLoopStepPlayedTwiceKeepsOneLoopAndStoppingTheChainEndsIt) {
    AudioAction loop = Action(AudioActionType::PlaySoundGroup, "test_loop_group");
    loop.singleton = true;
    Engine::FeedbackPlayer* player = nullptr;
    Player(loop, &player);
    player->PlayFeedbacks();
    Frames(2);
    player->PlayFeedbacks();
    Frames(2);
    auto loops = Registered(manager->callers, &player->gameObject(), "test_loop_group");
    ASSERT_EQ(loops.size(), 1u);
    // This counts the active effects of all owners, so a second loop registered under another
    // object would show up here too.
    EXPECT_EQ(ActiveEffects(), 1u);
    player->StopFeedbacks();
    EXPECT_FALSE(loops[0]->gameObject().activeSelf());
    EXPECT_EQ(ActiveEffects(), 0u);

    // A one-shot step is done at once: the chain ends by itself.
    Engine::FeedbackPlayer* blip = nullptr;
    Player(Action(AudioActionType::PlaySoundGroup, "test_blip_group"), &blip);
    blip->PlayFeedbacks();
    Frames(2);
    EXPECT_FALSE(blip->isPlaying());
    EXPECT_EQ(Count("test_blip_group"), 1u);
}

TEST_F(AudioFeedbackTest, TheStopActionRunsWhenTheChainStopsWithoutTheBehavioursDelay) {
    manager->PlayMusic("test_music", false, nullptr, "", 0, 0);
    // An empty result makes at() throw, so the test fails here and not on a bad pointer later.
    Engine::AudioSource* song = Registered(manager->musicCallers, &manager->gameObject(), "test_music").at(0);
    Engine::FeedbackPlayer* player = nullptr;
    auto* step = Player(Action(AudioActionType::PlaySoundGroup, "test_blip_group"), &player);
    step->stopAction = true;
    step->stopAudioAction = Action(AudioActionType::StopPlaylist, "test_music", true);
    // If the delay were kept, the song would still be active at the last check, which follows the
    // stop without a frame between.
    step->stopAudioAction.delay = 5;  // a feedback step passes no delay
    player->PlayFeedbacks();
    Frames(1);
    // Playing the chain must leave the music alone; the stop action waits for the chain to be
    // stopped.
    EXPECT_TRUE(song->gameObject().activeSelf());
    player->StopFeedbacks();
    EXPECT_FALSE(song->gameObject().activeSelf());
}

TEST_F(AudioFeedbackTest, AVolumeChangeStepDoesNothingWhenPlayed) {
    Engine::FeedbackPlayer* player = nullptr;
    Player(Action(AudioActionType::PlaySoundGroup, "test_loop_group"), &player);
    player->PlayFeedbacks();
    Engine::AudioSource* loop = Registered(manager->callers, &player->gameObject(), "test_loop_group").at(0);
    AudioAction quiet = Action(AudioActionType::ChangeVolumeSoundGroup, "test_loop_group");
    quiet.volumeChange = 0.1f;
    // The loop is registered under the first player's object, so the action names that owner. With
    // it set, a missing owner cannot be the reason that the step changes nothing.
    quiet.owner = &player->gameObject();
    Engine::FeedbackPlayer* other = nullptr;
    Player(quiet, &other);
    other->PlayFeedbacks();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(loop->volume(), 1.0f);
    // The same action in a behaviour changes it.
    Behaviour({{EventAudiBehaviorType::onAwake, "", {quiet}}});
    Frames(1);
    EXPECT_FLOAT_EQ(loop->volume(), 0.1f);
}

TEST_F(AudioFeedbackTest, TheObjectStepOwnsItsEffectsThroughItsTarget) {
    Engine::FeedbackPlayer* player = nullptr;
    auto* step = Player<QMX::Audio::QMXAudioBehaviorFeedBack>(
        Action(AudioActionType::PlaySoundGroup, "test_loop_group"), &player);
    // The step refers to its target by name, and the sound is registered under this child, not
    // under the player's own object.
    Engine::GameObject* muzzle = Engine::GameObject::Create("Muzzle", &player->gameObject());
    step->target = "Muzzle";
    player->PlayFeedbacks();
    EXPECT_EQ(Registered(manager->callers, muzzle, "test_loop_group").size(), 1u);
    player->StopFeedbacks();
    EXPECT_FALSE(manager->HasLoops("test_loop_group", muzzle));
}

// Steps come from data like every feedback step.
TEST_F(AudioFeedbackTest, AudioStepsReadFromAFeedbackAsset) {
    // Registered assets outlive a single test, so a repeated run in the same process takes the one
    // made before. The cast gives null both for a missing asset and for one of another type.
    auto* asset = dynamic_cast<Engine::FeedbackAsset*>(Engine::Assets::Find("test_audio_feedback"));
    if (!asset) {
        auto made = std::make_unique<Engine::FeedbackAsset>();
        nlohmann::json j = nlohmann::json::parse(R"({"feedbacks": [
            {"type": "AudioActionFeedback", "audioAction": {"actionType": "PlaySoundGroup",
             "groupName": {"groupName": "test_blip_group"}}},
            {"type": "QMXAudioBehaviorFeedBack", "delay": 0.2, "audioAction": {"actionType": "Playlist",
             "groupName": {"isMusic": true, "groupName": "test_music"}}}]})");
        Engine::FieldReader reader(j, std::make_shared<Engine::FieldReader::Source>());
        made->Read(reader);
        asset =
            static_cast<Engine::FeedbackAsset*>(Engine::Assets::Add(std::move(made), "test_audio_feedback"));
    }
    auto* player = Engine::GameObject::Create("feedback player")->AddComponent<Engine::FeedbackPlayer>();
    player->Use(*asset);
    ASSERT_EQ(player->feedbacks.size(), 2u);
    player->PlayFeedbacks();
    // The second step waits 0.2 seconds, so 0.3 seconds are enough for both to have played, in the
    // order of the data.
    Seconds(0.3f);
    EXPECT_EQ(played, (std::vector<std::string>{"test_blip_group", "test_music"}));
}

}  // namespace
