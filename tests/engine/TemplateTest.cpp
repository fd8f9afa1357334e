/*
 * Checks how a registered template turns JSON data into game objects. The fixture writes a data
 * file with one good and two wrong fields, and the builder registered here copies them into a
 * component that notes what it saw in its creation callbacks. The tests then compare those notes,
 * the reported data issues and the logged errors for names registered twice.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class Turret : public Component {
public:
    float range = 2.5f;
    std::string label = "none";
    bool debug = false;
    // What the creation callbacks saw.
    std::string seenInAwake;
    std::string seenInOnEnable;

protected:
    // The range is scaled to a whole number to keep the text simple: 2.5 becomes "25".
    void Awake() override { seenInAwake = label + "/" + std::to_string(int(range * 10)); }
    void OnEnable() override { seenInOnEnable = label; }
};

// Holds the source line of the registration right below, which the duplicate-name test looks for
// in the log. The two must stay adjacent: anything put between them makes this value wrong.
const int turretLine = __LINE__ + 1;
ENGINE_TEMPLATE("TemplateTestTurret", [](GameObject& root, const TemplateData& data) {
    auto* turret = root.AddComponent<Turret>();
    data.Field("range", turret->range);
    data.Field("label", turret->label);
    // The name in the data differs from the member's; issues are reported under the data's name.
    data.Field("enableDebug", turret->debug);
    // The child's label is set after its component is added, so its Awake can see "barrel" only if
    // it waits for the builder.
    GameObject::Create("barrel", &root)->AddComponent<Turret>()->label = "barrel";
});

class TemplateTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // The issue list is global and the test expects exactly two entries, so leftovers must go
        // first.
        DataIssues::Clear();
        std::filesystem::create_directories(assets_.path() / "templates");
        // Each field has its own line because the expected messages include it: the brace is on 1,
        // label on 2, range on 3 and enableDebug on 4.
        std::ofstream(assets_.path() / "templates" / "TemplateTestTurret.json")
            << "{\n  \"label\": \"T1\",\n  \"range\": \"far\",\n  \"enableDebug\": \"yes\"\n}";
        Assets::SetRoot(assets_.path());
        Boot({});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Assets::SetRoot(QV_ASSET_DIR);
        DataIssues::Clear();
    }
    Testing::TempDir assets_;
};

TEST_F(TemplateTest, CreationCallbacksSeeTheBuiltFieldsAndWrongFieldsKeepTheirDefaults) {
    const Template* prefab = Template::Find("TemplateTestTurret");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = prefab->Instantiate(Vector2{1, 2});
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->activeSelf()) << "switched on after the builder";

    auto* turret = go->GetComponent<Turret>();
    EXPECT_EQ(turret->label, "T1");
    EXPECT_FLOAT_EQ(turret->range, 2.5f) << "a wrong field keeps its default";
    EXPECT_FALSE(turret->debug);
    // "T1" comes from the data; 25 is the default 2.5 times ten, as "far" was rejected.
    EXPECT_EQ(turret->seenInAwake, "T1/25") << "Awake runs after the builder set the fields";
    EXPECT_EQ(turret->seenInOnEnable, "T1");
    EXPECT_EQ(go->GetChild(0)->GetComponent<Turret>()->seenInAwake, "barrel/25");

    // Reported with file, line and field, once: the data is read once for every instance.
    prefab->Instantiate();
    const auto& issues = DataIssues::All();
    // Stops the test on a wrong count, since the entries are indexed next.
    ASSERT_EQ(issues.size(), 2u);
    std::string file = (assets_.path() / "templates" / "TemplateTestTurret.json").string();
    EXPECT_EQ(issues[0].ToString(),
              file + ":3: field 'range': expected a number, found \"far\"; the default is kept");
    EXPECT_EQ(issues[1].ToString(),
              file + ":4: field 'enableDebug': expected true or false, found \"yes\"; the default is kept");
}

TEST_F(TemplateTest, ASecondRegistrationOfANameIsAnErrorNamingBothPlaces) {
    int builtBySecond = 0;
    // The errors provoked here go into a string that can be searched.
    Log::BeginCapture();
    Template* again =
        Template::Register("TemplateTestTurret", [&](GameObject&, const TemplateData&) { ++builtBySecond; });
    bool sceneAgain = SceneManager::RegisterScene("SampleScene", [](Scene&) {});
    std::string log = Log::EndCapture();

    ASSERT_EQ(again, Template::Find("TemplateTestTurret")) << "the first is kept";
    // Builds through the returned template; the counter stays at 0 because the first builder runs.
    again->Instantiate();
    EXPECT_EQ(builtBySecond, 0);
    EXPECT_FALSE(sceneAgain);
    // The text is matched up to the colon after the second file name, leaving the second line
    // number open.
    EXPECT_NE(
        log.find("the template 'TemplateTestTurret' is registered twice, at tests/engine/TemplateTest.cpp:" +
                 std::to_string(turretLine) + " and at tests/engine/TemplateTest.cpp:"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("the scene 'SampleScene' is registered twice, at src/run/core/SampleScene.cpp:"),
              std::string::npos)
        << log;
}

}  // namespace
