/*
 * Boots the engine once per process for the fuzz targets and writes their input files. A single
 * path serves as data folder, as the mark that booting has begun and as the folder removed at
 * exit.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace Fuzz {

namespace {
std::filesystem::path dataDir;
}

void Boot() {
    if (!dataDir.empty()) return;
    // The process id keeps fuzzers running side by side out of each other's files.
    dataDir = std::filesystem::temp_directory_path() / ("qv-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    Engine::Log::SetEnabled(false);
    Engine::SceneManager::RegisterScene("FuzzEmpty", [](Engine::Scene&) {});
    Engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dataDir.string();
    options.scene = "FuzzEmpty";
    std::string error;
    if (!Engine::Application::Boot(options, error)) {
        std::fprintf(stderr, "fuzz: cannot boot: %s\n", error.c_str());
        std::abort();
    }
    // atexit takes a plain function, so the lambda captures nothing and reads the namespace
    // variable.
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    });
}

const std::filesystem::path& DataDir() {
    return dataDir;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace Fuzz
