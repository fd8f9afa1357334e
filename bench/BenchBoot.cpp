/*
 * Registers an empty scene during static initialisation, then boots the engine on request with
 * fixed options, turning a boot error into a skipped benchmark.
 */
#include "BenchBoot.h"

#include <string>

#include "engine/Application.h"
#include "engine/Scene.h"

namespace Bench {

namespace {
// The comma expression yields true whatever RegisterScene returns, so a constant's initialiser can
// make the call.
[[maybe_unused]] const bool emptySceneRegistered =
    (Engine::SceneManager::RegisterScene(EmptyScene, [](Engine::Scene&) {}), true);
}

bool BootHeadless(benchmark::State& state, const char* scene) {
    Engine::AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = "/tmp/qv-bench";
    if (scene) options.scene = scene;
    std::string error;
    if (Engine::Application::Boot(options, error)) return true;
    // On false the callers return at once, without Application::Shutdown.
    state.SkipWithError(error.c_str());
    return false;
}

}  // namespace Bench
