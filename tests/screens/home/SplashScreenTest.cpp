// The splash loader from an empty process: the global managers, the choice between the first run
// and the home scene, the wait for remote configuration on the first play, and its own exit.

#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/Time.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/SplashScreen.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"
#include "services/QMXManager.h"

namespace {

// Opens the splash scene and follows it until it hands over to the next one. The tests set up a
// save or a service script first, then read the loader's traced decision: which scene it chose,
// when, and whether the remote values had arrived. The loader destroys itself at the end, so it
// has to be looked up again rather than kept across frames.
class SplashScreenTest : public Testing::HomeFixture {};

TEST_F(SplashScreenTest, TheSavedFlagsChooseBetweenTheFirstRunAndTheHomeScene) {
    struct Case {
        const char* name;
        nlohmann::json save;
        const char* next;
    } cases[] = {
        {"a fresh profile", nlohmann::json::object(), "SampleScene"},
        {"past the first play", {{"FirstTimePlay", false}}, "Home"},
        {"first dialogue already played", {{"FirstTimePlay", true}, {"FirstDialogue", false}}, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts the fixture afresh with its own folder, so managers and saves left by
        // one case cannot decide the next. The folder object lives to the end of the loop body and
        // thus outlasts TearDown.
        SetUp();
        Testing::TempDir dir;
        dataPath = dir.path();
        WriteSave(c.save);
        Open(SplashScreen::SceneName, 120);
        const nlohmann::json* chose = Traced("splash");
        ASSERT_NE(chose, nullptr);
        // The first run needs both flags in its favour: the third case still has FirstTimePlay
        // set, yet a played first dialogue sends it to Home.
        EXPECT_EQ((*chose)["next"], c.next);
        EXPECT_TRUE(SceneLoaded(c.next));
        // The managers came from the stored object, and the loader has gone after its exit.
        EXPECT_NE(GRV::Scripts::Core::GameManager::InstanceRaw(), nullptr);
        EXPECT_NE(QMXManager::InstanceRaw(), nullptr);
        EXPECT_NE(Quorvale::Scripts::UI::Popup::GlobalCanvasDialog::InstanceRaw(), nullptr);
        EXPECT_EQ(SplashScreen::InstanceRaw(), nullptr);
        EXPECT_EQ(Named("EventSystem") != nullptr, std::string(c.next) == "Home");
        TearDown();
    }
}

TEST_F(SplashScreenTest, TheBarRunsToFullAndTheExitWaitsForTheNextScene) {
    WriteSave({{"FirstTimePlay", false}});
    // Opened with 1 instead of 120, so that the loader is still there to be watched.
    Open(SplashScreen::SceneName, 1);
    SplashScreen* splash = SplashScreen::InstanceRaw();
    ASSERT_NE(splash, nullptr);
    float last = splash->processLoading->fillAmount();
    while (splash && !splash->loadFinished()) {
        const float fill = splash->processLoading->fillAmount();
        EXPECT_GE(fill, last) << "the bar never goes back";
        last = fill;
        EXPECT_NE(splash->loadingText->text().find("Loading"), std::string::npos);
        Frames(1);
        // The loader may have gone during the frame, so the pointer is fetched again and the loop
        // also ends on null.
        splash = SplashScreen::InstanceRaw();
    }
    ASSERT_NE(splash, nullptr) << "the exit starts once the home scene is up, and lasts";
    EXPECT_FLOAT_EQ(splash->processLoading->fillAmount(), 1.0f);
    Seconds(0.6f);
    EXPECT_EQ(SplashScreen::InstanceRaw(), nullptr);
}

TEST_F(SplashScreenTest, TheFirstPlayWaitsForRemoteConfigurationAtMostOneSecond) {
    // With the remote-configuration service unreachable the fetch never succeeds.
    std::ofstream(dataDir_.path() / "remote_config_service.json")
        << R"({"dependencyStatus": "UnavailableOther"})";
    Open(SplashScreen::SceneName, 90);
    const nlohmann::json* chose = Traced("splash");
    ASSERT_NE(chose, nullptr);
    EXPECT_EQ((*chose)["fetched"], false);
    EXPECT_GE((*chose)["time"].get<double>(), 1.0);
    // The upper bound of 1.3 s shows that the loader gives up soon after its one-second limit even
    // though the fetch never succeeds.
    EXPECT_LT((*chose)["time"].get<double>(), 1.3);
}

TEST_F(SplashScreenTest, AFetchDoneEarlyOpensTheFirstRunWithoutWaiting) {
    Open(SplashScreen::SceneName, 90);
    const nlohmann::json* chose = Traced("splash");
    ASSERT_NE(chose, nullptr);
    // With no failure scripted the fetch succeeds, and a time below 1.0 s shows that the fetch
    // ended the wait and not the limit.
    EXPECT_EQ((*chose)["fetched"], true);
    EXPECT_LT((*chose)["time"].get<double>(), 1.0);
    EXPECT_TRUE(SceneLoaded("SampleScene"));
}

}  // namespace
