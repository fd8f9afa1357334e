// Registrations made from this file's static initialisers, which may run before or after those of
// the engine's own files: every registry the engine offers is built on first use.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

int hookRuns = 0;
int scenesSeen = 0;

const int updateHook = Runtime::AddHook(FramePhase::Update, [] { ++hookRuns; });
const int loadedListener = (SceneManager::sceneLoaded().AddListener([](Scene& scene, LoadSceneMode) {
    if (scene.name() == "RegistrationTestScene") ++scenesSeen;
}),
                            0);
const bool sceneRegistered =
    SceneManager::RegisterScene("RegistrationTestScene", [](Scene&) { GameObject::Create("built"); });
ENGINE_TEMPLATE("RegistrationTestThing", [](GameObject& root, const TemplateData&) { root.SetTag("thing"); });
// An object made before main: the handle table and the scenes are ready for it too.
const std::string earlyName = GameObject::Create("made before main")->name();

class RegistrationTest : public Testing::EngineFixture {};

TEST_F(RegistrationTest, StaticInitialisersOfAnyFileMayRegister) {
    EXPECT_TRUE(sceneRegistered);
    EXPECT_EQ(earlyName, "made before main");
    Boot({.scene = "RegistrationTestScene"});
    EXPECT_EQ(scenesSeen, 1);
    ASSERT_EQ(SceneManager::GetActiveScene()->rootCount(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRoot(0)->name(), "built");
    int before = hookRuns;
    Frames(2);
    EXPECT_EQ(hookRuns, before + 2);
    GameObject* thing = Template::Find("RegistrationTestThing")->Instantiate();
    EXPECT_EQ(thing->tag(), "thing");
}

}  // namespace
