#pragma once
// A booted headless application for tests that drive frames themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace Testing {

// A fresh temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Boot with these options on top of the defaults (headless, seed 1, a temporary data folder).
    // The profile has seen the story's once-only dialogues unless storyDialoguesSeen_ is cleared
    // first, so a run's first day does not wait for the first-play dialogue.
    void Boot(Engine::AppOptions options);

    // Run n frames of 1/60 s.
    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Frame(1.0f / 60.0f);
    }
    static void Seconds(float s) { Frames(int(s * 60.0f + 0.5f)); }

    TempDir dataDir_;
    bool booted_ = false;
    bool storyDialoguesSeen_ = true;
};

// Marks the story's once-only dialogues (first play, the second and third zones, the story boss)
// as seen in the save of dataDir, keeping what else it holds: a game run on it starts its first
// day without the first-play dialogue.
void MarkStoryDialoguesSeen(const std::filesystem::path& dataDir);

// Runs the game binary with arguments; returns the exit code, fills output with stdout+stderr.
int RunGame(const std::string& args, std::string* output = nullptr);

}  // namespace Testing
