/*
 * Boots the engine inside the test process on a temporary folder, and separately runs the game
 * binary as a child process. SetUp starts nothing, so a test or derived fixture must call Boot
 * itself; TearDown then shuts down only what was booted.
 */
#include "support/EngineFixture.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/SaveStore.h"
#include "engine/Serialization.h"

namespace Testing {

TempDir::TempDir() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("qv-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the test process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {
// A stored false under one of these keys means the dialogue was seen.
constexpr const char* StoryDialogueKeys[] = {"FirstDialogue", "FirstDialogueFirstZone2",
                                             "FirstDialogueFirstZone3", "FirstDialogueMeetBoss6"};
}

void MarkStoryDialoguesSeen(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "save.json";
    nlohmann::json save = nlohmann::json::object();
    if (std::ifstream in(file); in) save = nlohmann::json::parse(in, nullptr, false);
    // Malformed text parses to a discarded value, not an object, so the save restarts empty.
    if (!save.is_object()) save = nlohmann::json::object();
    for (const char* key : StoryDialogueKeys) save[key] = false;
    std::filesystem::create_directories(dataDir);
    std::ofstream(file) << save.dump();
}

void EngineFixture::SetUp() {}

void EngineFixture::Boot(Engine::AppOptions options) {
    options.headless = true;
    if (!options.seed) options.seed = 1;
    if (options.dataDir.empty()) options.dataDir = dataDir_.path().string();
    std::string error;
    // A failed assertion returns from Boot only, leaving booted_ false so that TearDown skips
    // Shutdown.
    ASSERT_TRUE(Engine::Application::Boot(options, error)) << error;
    booted_ = true;
    if (storyDialoguesSeen_)
        for (const char* key : StoryDialogueKeys) Engine::SaveStore::Save(key, false);
}

void EngineFixture::TearDown() {
    if (booted_) Engine::Application::Shutdown();
    booted_ = false;
    Engine::DataIssues::Clear();
}

int RunGame(const std::string& args, std::string* output) {
    std::string command = std::string(QV_GAME_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    std::string text;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
    int status = pclose(pipe);
    if (output) *output = text;
    // Exit code 3 comes back as 3; a child that did not exit normally gives -1, as does a failed
    // popen.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Testing
