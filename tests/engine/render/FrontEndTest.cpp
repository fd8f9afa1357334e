/*
 * Runs the built game as a child process and judges it only from outside: by its exit code, its
 * captured output and the files it leaves behind. The headless cases go through the fixture's
 * RunGame, while the windowed case goes through RunCommand and a virtual display. Each test works
 * in a temporary directory of its own, which also serves as the game's data directory.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "BuildPaths.h"
#include "engine/render/Png.h"
#include "support/EngineFixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// Runs a shell command; the exit code, with stdout and stderr in output.
int RunCommand(const std::string& command, std::string& output) {
    // The redirection is appended to the end of the command line, so in a pipeline it would cover
    // the last command only.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    int status = pclose(pipe);
    // An exit code exists only after a normal exit; an end by signal gives -1, the same as a pipe
    // that could not be opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads a big-endian number, as PNG stores them: 00 00 07 80 gives 7 * 256 + 128 = 1920. Each of
// the upper bytes is widened before its shift, because a byte of 0x80 or more shifted by 24 would
// overflow an int.
uint32_t U32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

TEST(FrontEndTest, HeadlessScreenshotWritesAPngWithoutADisplay) {
    Testing::TempDir dir;
    std::string png = (dir.path() / "s.png").string();
    std::string out;
    // No display at all: the screenshot needs none.
    int code = Testing::RunGame(
        "--headless --screenshot " + png + " --frames 5 --data-dir " + dir.path().string(), &out);
    ASSERT_EQ(code, 0) << out;
    std::ifstream in(png, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The signature takes 8 bytes and the IHDR chunk 25, so this length keeps the fixed offsets
    // 12, 16 and 20 read below inside the data.
    ASSERT_GT(bytes.size(), 33u);
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(0, std::memcmp(bytes.data(), signature, 8));
    EXPECT_EQ(0, std::memcmp(bytes.data() + 12, "IHDR", 4));
    EXPECT_EQ(U32(bytes.data() + 16), 1920u);
    EXPECT_EQ(U32(bytes.data() + 20), 1080u);
    // Compressed: far below the 8 MB of the raw pixels, and every one of them reads back.
    EXPECT_LT(bytes.size(), size_t(1) << 20);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    ASSERT_TRUE(Engine::Png::Decode(bytes, w, h, rgba, error)) << error;
    EXPECT_EQ(rgba.size(), size_t(1920) * 1080 * 4);
    EXPECT_FALSE(std::filesystem::exists(png + ".part"));
}

TEST(FrontEndTest, AScreenshotThatCannotBeWrittenFails) {
    Testing::TempDir dir;
    std::string out;
    int code = Testing::RunGame(
        "--headless --screenshot /nonexistent/dir/s.png --frames 2 --data-dir " + dir.path().string(), &out);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("cannot write '/nonexistent/dir/s.png'"), std::string::npos) << out;
}

TEST(FrontEndTest, AWindowOpensOnAVirtualDisplayAndRunsItsFrames) {
    if (Sanitized) GTEST_SKIP() << "the X libraries are slow and leak-noisy under the sanitizers";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Testing::TempDir dir;
    std::string png = (dir.path() / "w.png").string();
    std::string out;
    // xvfb-run passes on the game's exit code.
    int code = RunCommand("xvfb-run -a " + std::string(QV_GAME_BINARY) + " --frames 120 --screenshot " + png +
                              " --data-dir " + dir.path().string(),
                          out);
    ASSERT_EQ(code, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(png)) << "the window's own frame 120";
}

}  // namespace
