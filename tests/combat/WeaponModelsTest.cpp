// The weapon models: every weapon of the catalogue has one that builds a weapon of its kind with its
// cast sound, and the loader reports a bad data file with file and field and leaves it out.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/AudioActionFeedback.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/LaserWeapon.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "combat/weapons/WeaponModels.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Collider2D.h"
#include "run/damage/DamageOnTouch.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace GRV::Scripts::Core;

namespace {

class WeaponModelsTest : public Testing::EngineFixture {
protected:
    // Boots the engine with nothing extra; each test loads the models itself, because the number
    // Load returns is part of what it checks.
    void SetUp() override { Boot({}); }
};

TEST_F(WeaponModelsTest, EveryCatalogueWeaponBuildsAWeaponOfItsKindAimedByItsRadar) {
    // Must come before Model is asked below, since it registers the templates. It returns how many
    // models it took, here one for each of the 30 catalogue entries.
    ASSERT_EQ(WeaponModels::Load(), 30);
    auto* catalogue = Assets::Load<WeaponCollection>("WeaponCollection");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_EQ(catalogue->weapons.size(), 30u);
    std::map<std::string, int> kinds;
    for (const auto& ref : catalogue->weapons) {
        const WeaponItem* item = ref.Get();
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(item->ID);
        const Template* model = item->Model();
        ASSERT_NE(model, nullptr) << "no model";
        // The name ties a model to its item: the template of an item is "weapons/" followed by its
        // ID.
        EXPECT_EQ(model->name(), "weapons/" + item->ID);
        GameObject* go = model->Instantiate();
        Weapon* weapon = go->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(weapon->Radar(), nullptr);
        // rfind with position 0 can only match at the very start, so this is a prefix test:
        // "EnemyBite" passes, a name with "Enemy" further in does not.
        const bool enemy = item->ID.rfind("Enemy", 0) == 0 || item->ID.rfind("Boss", 0) == 0;
        EXPECT_EQ(weapon->Radar()->enemyAI, enemy);
        ASSERT_NE(weapon->FirstRotateToTarget(), nullptr);
        EXPECT_GT(weapon->reloadTime, weapon->usingTime);
        // "contact" is what remains when none of the four casts fits, so a model that built the
        // wrong class shows up in the totals at the end.
        const char* kind = dynamic_cast<ProjectileWeapon*>(weapon)  ? "projectile"
                           : dynamic_cast<MeleeWeapon*>(weapon)     ? "melee"
                           : dynamic_cast<LaserWeapon*>(weapon)     ? "laser"
                           : dynamic_cast<BoomerangWeapon*>(weapon) ? "boomerang"
                                                                    : "contact";
        ++kinds[kind];
        // Nothing hurts until an attack: a blade's hit box, any other kind's damage objects.
        if (auto* melee = dynamic_cast<MeleeWeapon*>(weapon)) {
            ASSERT_TRUE(melee->hitBox);
            EXPECT_FALSE(melee->hitBox->enabled());
        } else if (std::string(kind) != "projectile") {
            // The list must not be empty, otherwise the loop after it would pass without having
            // looked at anything.
            ASSERT_FALSE(weapon->CacheDamageAble().empty());
            for (IDamageBehavior* damage : weapon->CacheDamageAble()) EXPECT_FALSE(damage->enabled());
        }
        // The cast sound: a feedback player with the weapon's audio step (every weapon but the bite).
        auto* cast = go->GetComponentInChildren<FeedbackPlayer>(true);
        if (item->ID != "EnemyBite") {
            ASSERT_NE(cast, nullptr);
            auto* step = cast->GetFeedback<QMX::Audio::AudioActionFeedback>();
            ASSERT_NE(step, nullptr);
            EXPECT_NE(step->audioAction.groupName.groupName.find("_cast"), std::string::npos);
        }
        // Each instance is removed before the next is made, so the weapons do not pile up in the
        // scene.
        GameObject::Destroy(go);
    }
    // 5 + 1 + 2 + 7 + 15 = 30, the whole catalogue. Comparing the full map also catches a kind
    // that is missing or new.
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"boomerang", 5}, {"contact", 1}, {"laser", 2}, {"melee", 7}, {"projectile", 15}}));
}

// A folder of model files of its own, the real assets put back after.
class WeaponModelFilesTest : public WeaponModelsTest {
protected:
    // The order matters: the engine boots first, the old root is read before it is replaced, and
    // the issues are cleared last so that only reports about this folder count.
    void SetUp() override {
        WeaponModelsTest::SetUp();
        std::filesystem::create_directories(assets.path() / "templates" / WeaponModels::Folder);
        root = Assets::Root();
        Assets::SetRoot(assets.path());
        DataIssues::Clear();
    }
    // The asset root is shared by the whole process. It goes back before the base class tears
    // down, so later tests find the real assets again.
    void TearDown() override {
        Assets::SetRoot(root);
        WeaponModelsTest::TearDown();
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on disk before Load reads it.
        std::ofstream(assets.path() / "templates" / WeaponModels::Folder / (name + ".json")) << text;
    }
    // The file is matched by part of its name, as the report may hold a path in front, while the
    // field must match exactly; "" stands for a report on the whole file.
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
    // Each file has one thing wrong, so there is just one field a report can rightly name. Several
    // sit at the edge of what is allowed: 0 is refused as a reload time, as a burst count and as a
    // side of a hit box or sprite.
    const Case cases[] = {
        {"ModelFileNotJson", R"({"kind": "contact", )", ""},
        {"ModelFileNotObject", R"([1, 2])", ""},
        {"ModelFileNoKind", R"({"hitBox": [1, 1]})", "kind"},
        {"ModelFileUnknownKind", R"({"kind": "catapult"})", "kind"},
        {"ModelFileWrongType", R"({"kind": "contact", "reloadTime": "fast"})", "reloadTime"},
        {"ModelFileNoHitBox", R"({"kind": "contact", "hitBox": [0, 1]})", "hitBox"},
        {"ModelFileNoReload", R"({"kind": "contact", "reloadTime": 0})", "reloadTime"},
        {"ModelFileBadBurst", R"({"kind": "projectile", "burstCount": 0})", "burstCount"},
        {"ModelFileBadSwing", R"({"kind": "melee", "swingAngle": 400})", "swingAngle"},
        {"ModelFileBadBeam", R"({"kind": "laser", "beamWidth": -1})", "beamWidth"},
        {"ModelFileBadHold", R"({"kind": "boomerang", "holdingTime": 2})", "holdingTime"},
        {"ModelFileBadSprite", R"({"kind": "melee", "sprite": {"size": [0, 1]}})", "sprite"},
        {"ModelFileUnknownSound",
         R"({"kind": "laser", "castSound": {"groupName": {"groupName": "weapon_catapult_cast"}}})",
         "castSound"},
        {"ModelFileMusicSound", R"({"kind": "boomerang", "castSound": {"actionType": "Playlist"}})",
         "castSound"},
    };
    for (const Case& c : cases) Write(c.name, c.text);
    Write("ModelFileGood", R"({"kind": "contact", "hitBox": [2, 0.5], "rangeAttack": 2})");
    // A kind and a range are enough for a valid file; whatever else the four kinds need comes from
    // defaults.
    for (const char* kind : {"projectile", "melee", "laser", "boomerang"})
        Write(std::string("ModelFileGood_") + kind,
              std::string(R"({"kind": ")") + kind + R"(", "rangeAttack": 2})");

    // 14 bad files and 5 good ones lie in the folder. Only the good ones count, and a bad one does
    // not stop the files after it.
    EXPECT_EQ(WeaponModels::Load(), 5);
    // Both halves matter: a skipped file without a report would leave its author in the dark, and
    // a reported one must not leave a half-built template behind.
    for (const Case& c : cases) {
        EXPECT_EQ(Template::Find(std::string("weapons/") + c.name), nullptr) << c.name;
        EXPECT_TRUE(Reported(c.name, c.field)) << c.name;
    }
    const Template* good = Template::Find("weapons/ModelFileGood");
    ASSERT_NE(good, nullptr);
    GameObject* go = good->Instantiate();
    ASSERT_NE(go->GetComponent<Weapon>(), nullptr);
    // Read from an instance, so the value has gone the whole way from the file through the
    // template to the component.
    EXPECT_EQ(go->GetComponent<Weapon>()->rangeAttack, 2);
    EXPECT_EQ(WeaponModels::Load(), 5) << "loading again registers nothing twice";
}

}  // namespace
