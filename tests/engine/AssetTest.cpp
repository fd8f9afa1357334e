/*
 * Writes small JSON assets into a temporary directory, makes it the asset root and checks what the
 * loader fills in, what it refuses and what it reports. The types declared first list their
 * members in a Fields template, and reading and cloning both go through it. Problems in the data
 * are gathered in DataIssues, while asking for the wrong type is written to the log. The asset
 * root and the issue list are shared by the whole process, so the fixture clears or restores them
 * around each test. Tests write their files before they set the root.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/SharedVariable.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

enum class Shape { Circle, Box };

struct Wave {
    // The defaults are not zero, so a kept default can be told from a zeroed field: {"delay": 2.5}
    // alone must leave count at 3.
    float delay = 1;
    int count = 3;
    template <class V>
    void Fields(V& v) {
        v("delay", delay);
        v("count", count);
    }
};

// Abstract, so a field holding a Rule can only be filled by creating the concrete class that the
// "type" key of its JSON object names.
class Rule : public Serializable {
public:
    virtual float At(int level) const = 0;
};
class AddRule : public Rule {
    ENGINE_SERIALIZABLE(AddRule)
public:
    float step = 1;
    template <class V>
    void Fields(V& v) {
        v("step", step);
    }
    float At(int level) const override { return step * float(level); }
};
ENGINE_REGISTER_TYPE(AddRule);

class TestLevel : public Asset {
    ENGINE_SERIALIZABLE(TestLevel)
public:
    std::string title = "untitled";
    int days = 1;
    Shape shape = Shape::Circle;
    Color tint = Color::white();
    std::vector<Wave> waves;
    std::shared_ptr<Rule> rule;
    // Written in JSON as the other asset's name. Two levels may name each other.
    AssetRef<TestLevel> next;
    // Left out of Fields, so JSON cannot set it and it counts nothing but calls of the hook below.
    int loadedHookCalls = 0;
    template <class V>
    void Fields(V& v) {
        // The order of these calls is also the order in which problems are reported: a bad shape
        // comes before a bad wave even when the waves stand earlier in the file.
        v("title", title);
        v("days", days);
        v("shape", shape);
        v("tint", tint);
        v("waves", waves);
        v("rule", rule);
        v("next", next);
    }
    void OnAfterDeserialize() override { ++loadedHookCalls; }
};
ENGINE_REGISTER_TYPE(TestLevel);

}  // namespace

// The names follow the order of the enumerators, so "Box" reads as Shape::Box. A text outside this
// list is reported and the field keeps its default.
ENGINE_ENUM_NAMES(Shape, "Circle", "Box");

namespace {

class AssetTest : public ::testing::Test {
protected:
    void SetUp() override { DataIssues::Clear(); }
    void TearDown() override {
        // Runs before the dir member is destroyed, so the shared root does not go on naming this
        // test's directory.
        Assets::SetRoot(QV_ASSET_DIR);
        DataIssues::Clear();
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(dir.path() / "levels");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a load reads it. The file name without ".json" is the name the asset is loaded by.
        std::ofstream(dir.path() / "levels" / (name + ".json")) << text;
    }
    Testing::TempDir dir;
};

TEST_F(AssetTest, LoadsFieldsNestedListsPolymorphicMembersAndReferences) {
    Write("Zone1", R"({"type": "TestLevel", "title": "Forest", "days": 3, "shape": "Box", "tint": "#FF000080",
        "waves": [{"delay": 2.5}, {"count": 7}], "rule": {"type": "AddRule", "step": 4}, "next": "Zone2",
        "labels": ["story"]})");
    Write("Zone2", R"({"type": "TestLevel", "title": "Cave", "next": "Zone1"})");
    Assets::SetRoot(dir.path());

    auto* zone = Assets::Load<TestLevel>("Zone1");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->title, "Forest");
    EXPECT_EQ(zone->days, 3);
    EXPECT_EQ(zone->shape, Shape::Box);
    // The alpha byte 80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(zone->tint.a, 0.5f, 0.01f);
    ASSERT_EQ(zone->waves.size(), 2u);
    EXPECT_FLOAT_EQ(zone->waves[0].delay, 2.5f);
    EXPECT_EQ(zone->waves[0].count, 3) << "a missing field keeps its default";
    ASSERT_TRUE(zone->rule);
    EXPECT_FLOAT_EQ(zone->rule->At(3), 12.0f);
    ASSERT_TRUE(zone->next);
    EXPECT_EQ(zone->next->title, "Cave");
    // Compares addresses: the way back through Zone2 must reach the same object, not a second copy
    // of Zone1.
    EXPECT_EQ(zone->next->next.Get(), zone) << "references may form cycles";
    EXPECT_EQ(zone->loadedHookCalls, 1);
    EXPECT_EQ(Assets::NamesWithLabel("story"), std::vector<std::string>{"Zone1"});
    // "labels" is not among the type's Fields, yet it is no unknown key to complain about.
    EXPECT_TRUE(DataIssues::All().empty());

    // The cast hides the concrete type. At(1) giving 4 shows that the clone is still an AddRule
    // and that its step was copied, since the default step would give 1.
    auto clone = CloneThroughFields(static_cast<const Rule&>(*zone->rule));
    ASSERT_TRUE(clone);
    EXPECT_FLOAT_EQ(clone->At(1), 4.0f);
}

TEST_F(AssetTest, WrongFieldsAreReportedWithFileLineAndFieldAndKeepTheirDefaults) {
    Write("Bad",
          "{\n  \"type\": \"TestLevel\",\n  \"days\": \"three\",\n  \"waves\": [{\"delay\": 1}, {\"count\": "
          "true}],\n"
          "  \"shape\": \"Hexagon\",\n  \"next\": \"Nowhere\"\n}");
    Assets::SetRoot(dir.path());
    auto* level = Assets::Load<TestLevel>("Bad");
    ASSERT_NE(level, nullptr) << "the game goes on with defaults";
    EXPECT_EQ(level->days, 1);
    EXPECT_EQ(level->waves[1].count, 3);

    std::vector<std::string> seen;
    for (auto& issue : DataIssues::All()) seen.push_back(issue.ToString());
    // One issue for each wrong field: days, shape, waves[1].count and next. Reading goes on after
    // each of them.
    ASSERT_EQ(seen.size(), 4u);
    std::string file = (dir.path() / "levels" / "Bad.json").string();
    EXPECT_EQ(seen[0],
              file + ":3: field 'days': expected a whole number, found \"three\"; the default is kept");
    // In the order the type declares its fields.
    EXPECT_NE(seen[1].find(":5: field 'shape': 'Hexagon' is not one of the names"), std::string::npos)
        << seen[1];
    EXPECT_NE(seen[2].find(":4: field 'waves[1].count'"), std::string::npos) << seen[2];
    EXPECT_NE(seen[3].find("field 'next': no asset is named 'Nowhere'"), std::string::npos) << seen[3];
}

TEST_F(AssetTest, ItemsOfAListAreReportedOnTheirOwnLine) {
    // Each wave on a line of its own, the same key in all of them, and a text with brackets and
    // escaped quotes before them that a naive search would trip on.
    Write("Waves",
          "{\n  \"type\": \"TestLevel\",\n  \"title\": \"[a \\\"count\\\": {]\",\n  \"waves\": [\n"
          "    {\"delay\": 1, \"count\": 2},\n    {\"delay\": 2, \"count\": \"many\"},\n"
          "    {\"count\": 4,\n     \"delay\": \"late\"}\n  ]\n}");
    Assets::SetRoot(dir.path());
    auto* level = Assets::Load<TestLevel>("Waves");
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->waves.size(), 3u);
    EXPECT_EQ(level->waves[1].count, 3);
    EXPECT_FLOAT_EQ(level->waves[2].delay, 1);

    ASSERT_EQ(DataIssues::All().size(), 2u);
    EXPECT_EQ(DataIssues::All()[0].field, "waves[1].count");
    EXPECT_EQ(DataIssues::All()[0].line, 6);
    EXPECT_EQ(DataIssues::All()[1].field, "waves[2].delay");
    EXPECT_EQ(DataIssues::All()[1].line, 8);
}

TEST_F(AssetTest, MalformedJsonAndUnknownTypesAreReportedAndGiveNothing) {
    Write("Broken", "{\n  \"type\": \"TestLevel\",\n  \"days\": 3,,\n}");
    Write("Alien", R"({"type": "Spaceship"})");
    Assets::SetRoot(dir.path());
    EXPECT_EQ(Assets::Load<TestLevel>("Broken"), nullptr);
    EXPECT_EQ(Assets::Load<TestLevel>("Alien"), nullptr);
    EXPECT_EQ(Assets::Load<TestLevel>("Missing"), nullptr);
    // Three loads fail but only two leave an issue: a name without a file gives null and adds
    // nothing here.
    ASSERT_EQ(DataIssues::All().size(), 2u);
    EXPECT_EQ(DataIssues::All()[0].line, 3);
    EXPECT_NE(DataIssues::All()[0].ToString().find("Broken.json:3: malformed JSON"), std::string::npos);
    EXPECT_NE(DataIssues::All()[1].message.find("unknown asset type 'Spaceship'"), std::string::npos);
}

TEST_F(AssetTest, LoadingAnAssetAsAnotherTypeGivesNothingAndSaysWhy) {
    Write("Counter", R"({"type": "IntVariable", "value": 3})");
    Assets::SetRoot(dir.path());
    // The file itself is valid, so the mismatch is looked for in the log instead of in DataIssues.
    Log::BeginCapture();
    EXPECT_EQ(Assets::Load<TestLevel>("Counter"), nullptr);
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("asset 'Counter' is a IntVariable, not a TestLevel"), std::string::npos) << log;
}

TEST_F(AssetTest, AsyncLabelLoadCompletesOverFramesWithProgress) {
    Write("A", R"({"type": "TestLevel", "labels": ["audio"]})");
    Write("B", R"({"type": "TestLevel", "labels": ["audio"]})");
    Assets::SetRoot(dir.path());
    auto op = Resources::LoadAsyncWithLabel<TestLevel>("audio");
    // A synchronous load in between does not wait for the asynchronous one.
    EXPECT_NE(Resources::Load<TestLevel>("B"), nullptr);
    Resources::StepPending();
    // One step finishes one of the two labelled assets, 1 / 2 = 0.5, and the direct load of "B"
    // has not moved the progress on.
    EXPECT_FLOAT_EQ(op->progress, 0.5f);
    EXPECT_FALSE(op->isDone);
    Resources::StepPending();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->results.size(), 2u);
}

struct Small {
    int8_t tiny = 5;
    uint32_t count = 1;
    template <class V>
    void Fields(V& v) {
        v("tiny", tiny);
        v("count", count);
    }
};

TEST(SerializationTest, IntegersOutOfRangeAreRefusedNotWrapped) {
    Small s;
    DataIssues::Clear();
    // Wrapped into their types, 300 would become 44 and -1 would become 4294967295. Both fields
    // must keep their defaults instead.
    EXPECT_FALSE(ReadRecord(nlohmann::json{{"tiny", 300}, {"count", -1}}, s, "mem"));
    EXPECT_EQ(s.tiny, 5);
    EXPECT_EQ(s.count, 1u);
    EXPECT_EQ(DataIssues::All().size(), 2u);
    DataIssues::Clear();
}

}  // namespace
