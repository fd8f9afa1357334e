// The weapon models: every weapon of the catalogue has one that builds a working contact weapon, and
// the loader reports a bad data file with file and field and leaves it out.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "combat/weapons/WeaponModels.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/physics/Collider2D.h"
#include "run/damage/DamageOnTouch.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace GRV::Scripts::Core;

namespace {

class WeaponModelsTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
};

TEST_F(WeaponModelsTest, EveryCatalogueWeaponBuildsAContactWeaponAimedByItsRadar) {
    ASSERT_EQ(WeaponModels::Load(), 30);
    auto* catalogue = Assets::Load<WeaponCollection>("WeaponCollection");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->weapons.size(), 30u);
    for (const auto& ref : catalogue->weapons) {
        const WeaponItem* item = ref.Get();
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(item->ID);
        const Template* model = item->Model();
        ASSERT_NE(model, nullptr) << "no model";
        EXPECT_EQ(model->name(), "weapons/" + item->ID);
        GameObject* go = model->Instantiate();
        Weapon* weapon = go->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(weapon->Radar(), nullptr);
        const bool enemy = item->ID.rfind("Enemy", 0) == 0 || item->ID.rfind("Boss", 0) == 0;
        EXPECT_EQ(weapon->Radar()->enemyAI, enemy);
        ASSERT_EQ(weapon->CacheDamageAble().size(), 1u);
        auto* touch = dynamic_cast<DamageOnTouch*>(weapon->CacheDamageAble().front());
        ASSERT_NE(touch, nullptr);
        EXPECT_FALSE(touch->enabled()) << "off until an attack";
        auto* box = touch->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // The hit box turns with the aiming part and reaches as far as the weapon attacks.
        RotateToTarget* aim = weapon->FirstRotateToTarget();
        ASSERT_NE(aim, nullptr);
        EXPECT_EQ(touch->gameObject().parent(), &aim->gameObject());
        EXPECT_GE(box->size().x, weapon->rangeAttack - 1e-4f);
        EXPECT_GT(weapon->reloadTime, weapon->usingTime);
        GameObject::Destroy(go);
    }
}

// A folder of model files of its own, the real assets put back after.
class WeaponModelFilesTest : public WeaponModelsTest {
protected:
    void SetUp() override {
        WeaponModelsTest::SetUp();
        std::filesystem::create_directories(assets.path() / "templates" / WeaponModels::Folder);
        root = Assets::Root();
        Assets::SetRoot(assets.path());
        DataIssues::Clear();
    }
    void TearDown() override {
        Assets::SetRoot(root);
        WeaponModelsTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(assets.path() / "templates" / WeaponModels::Folder / (name + ".json")) << text;
    }
    static bool Reported(const std::string& name, const std::string& field) {
        for (const DataIssue& issue : DataIssues::All())
            if (issue.file.find(name + ".json") != std::string::npos && issue.field == field) return true;
        return false;
    }

    Testing::TempDir assets;
    std::filesystem::path root;
};

TEST_F(WeaponModelFilesTest, ABadFileIsReportedWithItsFieldAndSkipped) {
    struct Case {
        const char* name;
        const char* text;
        const char* field;  // the field the report names ("" for the whole file)
    };
    const Case cases[] = {
        {"ModelFileNotJson", R"({"kind": "contact", )", ""},
        {"ModelFileNotObject", R"([1, 2])", ""},
        {"ModelFileNoKind", R"({"hitBox": [1, 1]})", "kind"},
        {"ModelFileUnknownKind", R"({"kind": "catapult"})", "kind"},
        {"ModelFileWrongType", R"({"kind": "contact", "reloadTime": "fast"})", "reloadTime"},
        {"ModelFileNoHitBox", R"({"kind": "contact", "hitBox": [0, 1]})", "hitBox"},
        {"ModelFileNoReload", R"({"kind": "contact", "reloadTime": 0})", "reloadTime"},
    };
    for (const Case& c : cases) Write(c.name, c.text);
    Write("ModelFileGood", R"({"kind": "contact", "hitBox": [2, 0.5], "rangeAttack": 2})");

    EXPECT_EQ(WeaponModels::Load(), 1);
    for (const Case& c : cases) {
        EXPECT_EQ(Template::Find(std::string("weapons/") + c.name), nullptr) << c.name;
        EXPECT_TRUE(Reported(c.name, c.field)) << c.name;
    }
    const Template* good = Template::Find("weapons/ModelFileGood");
    ASSERT_NE(good, nullptr);
    GameObject* go = good->Instantiate();
    ASSERT_NE(go->GetComponent<Weapon>(), nullptr);
    EXPECT_EQ(go->GetComponent<Weapon>()->rangeAttack, 2);
    EXPECT_EQ(WeaponModels::Load(), 1) << "loading again registers nothing twice";
}

}  // namespace
