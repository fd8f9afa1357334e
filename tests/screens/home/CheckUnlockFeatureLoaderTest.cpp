// A feature's object is loaded under the loader once its flag is set, and only once.

#include <gtest/gtest.h>

#include "engine/Template.h"
#include "screens/home/CheckUnlockFeatureLoader.h"
#include "support/EngineFixture.h"

namespace {

// A feature loader is given a template path and a flag, then its holder is switched on and off
// around flag changes. A counter in the template's build callback shows when a copy is made and
// that later changes make no second one.
class CheckUnlockFeatureLoaderTest : public Testing::EngineFixture {};

TEST_F(CheckUnlockFeatureLoaderTest, TheFeatureIsMadeOnceItsFlagIsSetAndOnlyOnce) {
    Boot({});
    static int built = 0;
    static const Engine::Template* feature = Engine::Template::Register(
        "TestFeaturePanel", [](Engine::GameObject&, const Engine::TemplateData&) { ++built; });
    ASSERT_NE(feature, nullptr);
    built = 0;
    Engine::BoolVariable flag;
    Engine::GameObject* holder = Engine::GameObject::Create("FeatureHolder");
    // The holder stays inactive until both fields are set, so the loader is first switched on with
    // its path and flag in place.
    holder->SetActive(false);
    auto* loader = holder->AddComponent<GRV::Scripts::Core::CheckUnlockFeatureLoader>();
    loader->pathResource = "TestFeaturePanel";
    loader->unlock = &flag;
    holder->SetActive(true);
    EXPECT_EQ(built, 0) << "locked";
    flag.SetValue(true);
    EXPECT_EQ(built, 1);
    ASSERT_TRUE(loader->instanceObject);
    EXPECT_EQ(loader->instanceObject->transform().parent(), &holder->transform());
    flag.SetValue(true);
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(built, 1) << "the copy is kept";
    holder->SetActive(false);
    flag.SetValue(false);
    flag.SetValue(true);
    EXPECT_EQ(built, 1) << "a switched-off loader no longer listens";
}

}  // namespace
