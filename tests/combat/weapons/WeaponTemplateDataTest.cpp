/*
 * Builds a weapon from a template whose JSON holds bad values and checks both the numbers it ends
 * up with and the warnings in the log. The fixture points the asset root at a temporary folder
 * where the test writes its own data file, and puts the real root back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
#include "combat/weapons/BoomerangWeapon.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;

namespace {

class WeaponTemplateDataTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets_.path() / "templates");
        Engine::Assets::SetRoot(assets_.path());
        Boot({});
    }
    void TearDown() override {
        // Drops the values read from the temporary file, so that a later user of this template
        // does not get them.
        Engine::Template::Find("BoomerangWeaponExample")->ForgetData();
        EngineFixture::TearDown();
        Engine::Assets::SetRoot(QV_ASSET_DIR);
        Engine::DataIssues::Clear();
    }
    Testing::TempDir assets_;
};

// Numbers out of their range are named with the template and the field and replaced; a field of
// the wrong type keeps its default. The weapon is built all the same.
TEST_F(WeaponTemplateDataTest, BadNumbersAreReportedAndReplaced) {
    std::ofstream(assets_.path() / "templates" / "BoomerangWeaponExample.json")
        << R"({"holdingTime": 3, "reloadTime": -1, "speedMove": "fast", "sprite": {"size": [0, 0.5]}})";
    const Engine::Template* t = Engine::Template::Find("BoomerangWeaponExample");
    // Data read earlier for this template would hide the file just written.
    t->ForgetData();
    Engine::Log::BeginCapture();
    auto* weapon = t->Instantiate()->GetComponent<BoomerangWeapon>();
    const std::string log = Engine::Log::EndCapture();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FLOAT_EQ(weapon->holdingTime, 0.2f);
    EXPECT_FLOAT_EQ(weapon->reloadTime, 1);
    // The text "fast" is not a number, so the default of 8 stays.
    EXPECT_FLOAT_EQ(weapon->speedMove, 8);
    EXPECT_FLOAT_EQ(weapon->hitBox->GetComponent<Engine::CircleCollider2D>()->radius(), 0.5f);
    EXPECT_NE(log.find("'BoomerangWeaponExample': holdingTime is 3"), std::string::npos) << log;
    EXPECT_NE(log.find("reloadTime is -1"), std::string::npos) << log;
    EXPECT_NE(log.find("sprite.size.x is 0"), std::string::npos) << log;
}

}  // namespace
