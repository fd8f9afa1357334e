/*
 * Proves that a rewarded video request shown in a real window ends in a granted reward, by running
 * the test binary a second time inside a virtual display. The outer test starts that run with a
 * data folder in an environment variable and judges it by exit status and output. The inner test
 * runs the whole application on a scene of its own, where a component requests the video and an
 * input script clicks the card away. It then reads the trace file and the stored callback result.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/GameManager.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "services/QMXAdsManager.h"
#include "services/QMXManager.h"
#include "support/EngineFixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// Stays empty until the video callback runs, so a request that was never answered differs from one
// that failed.
std::optional<QMXAdsManager::ShowAdsStatus> windowResult;

// A screen that asks for a video as soon as one is ready, as the revive box does.
struct AsksForAVideo : Engine::Component {
    bool asked = false;
    void Update() override {
        // Readiness is polled every frame because the video may not be ready at first; the flag
        // limits the screen to one request.
        if (asked || !QMXAdsManager::IsRewardAdsReady("Default")) return;
        asked = true;
        QMXManager::Instance()->ShowVideoRewards([](QMXAdsManager::ShowAdsStatus s) { windowResult = s; },
                                                 false, "revive", this);
    }
};

// Registers the scene during static initialisation, before a test can start the application with
// its name. The comma expression only supplies a value for the constant.
const bool sceneRegistered = (Engine::SceneManager::RegisterScene(
                                  "RewardedCardTestScene",
                                  [](Engine::Scene&) {
                                      GRV::Scripts::Core::GameManager::Instance();
                                      Engine::Template::Find("QMXManager")->Instantiate();
                                      Engine::GameObject::Create("ReviveBox")->AddComponent<AsksForAVideo>();
                                  }),
                              true);

std::vector<nlohmann::json> TraceOf(const std::filesystem::path& file, const std::string& event) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Exceptions are turned off for parsing, so a line that is not valid JSON, such as one cut
        // short, is skipped instead of ending the test.
        nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j["event"] == event) lines.push_back(j);
    }
    return lines;
}

// Runs in the window of a virtual display, started by the test below; skipped otherwise.
TEST(StandInCardWindowTest, InnerRunInAWindow) {
    const char* dir = std::getenv("QV_CARD_TEST_DIR");
    if (!dir) GTEST_SKIP() << "started by ARewardedRequestInAWindowShowsTheCardAndItsCloseGrants";
    std::filesystem::path data(dir);
    std::ofstream(data / "ad_network.json") << R"({"videoSeconds": 1})";
    // The click at 3 s leaves time for the 1 s video to finish, and quitting at 4 s leaves time
    // for the close to be handled. Both streams are temporaries, closed at the end of their
    // statements, so the files are complete before Run.
    std::ofstream(data / "script.json")
        << R"({"events": [{"time": 3, "click": "AdCardClose"}, {"time": 4, "quit": true}]})";
    Engine::AppOptions options;
    options.dataDir = dir;
    options.scene = "RewardedCardTestScene";
    options.inputScript = (data / "script.json").string();
    options.trace = (data / "trace.jsonl").string();
    options.frames = 1200;  // a limit in case the window runs slower than it should
    ASSERT_EQ(Engine::Application::Run(options), 0);

    auto clicks = TraceOf(data / "trace.jsonl", "input_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(clicks[0]["found"]) << "the card and its close button were on screen";
    auto rewarded = TraceOf(data / "trace.jsonl", "rewarded");
    ASSERT_FALSE(rewarded.empty());
    EXPECT_EQ(rewarded.front()["action"], "opened");
    EXPECT_EQ(rewarded.back()["action"], "closed");
    EXPECT_EQ(rewarded.back()["rewarded"], true);
    ASSERT_TRUE(windowResult);
    EXPECT_EQ(*windowResult, QMXAdsManager::ShowAdsStatus::SUCCESS);
}

TEST(StandInCardWindowTest, ARewardedRequestInAWindowShowsTheCardAndItsCloseGrants) {
    if (Sanitized) GTEST_SKIP() << "the X libraries are slow and leak-noisy under the sanitizers";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Testing::TempDir dir;
    // The parent's process id is put into the path here, because /proc/self inside the command
    // would name the shell or xvfb-run instead of this test binary.
    std::string command = "QV_CARD_TEST_DIR=" + dir.path().string() + " xvfb-run -a /proc/" +
                          std::to_string(getpid()) +
                          "/exe --gtest_filter=StandInCardWindowTest.InnerRunInAWindow 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // An exit status of 0 is not enough: a skipped test or a filter that matches nothing also ends
    // with 0.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace
