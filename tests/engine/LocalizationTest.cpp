/*
 * Builds two small translation tables and an empty preferences directory for each test, then
 * checks lookup, fallback, language changes and error reports. Tables from several files merge
 * into one set of keys, and the chosen language is kept in Preferences. Localization, Assets and
 * Preferences are shared by the whole process, so the fixture points them at temporary directories
 * and afterwards restores the root and closes the preferences. The last test leaves the fixture
 * aside and reads the game's real tables.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/TextFormat.h"
#include "support/EngineFixture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataIssues::Clear();
        Preferences::Open(prefs.path());
        fs::create_directories(assets.path() / "localization");
        // The second entry has an empty "vi" text on purpose: the key exists, but that language
        // has nothing to show.
        Write("ui.json", R"({"type": "LocalizationTable", "entries": [
            {"key": "name/txt_day", "en": "Day {0:00}", "vi": "Ngày {0:00}"},
            {"key": "des/txt_no_video_available", "en": "No video available", "vi": ""}
        ]})");
        // Repeats name/txt_day from ui.json with other texts, so the tests can tell which file's
        // entry was kept.
        Write("zz_items.json", R"({"type": "LocalizationTable", "entries": [
            {"key": "name/Bow", "en": "Bow", "vi": "Cung"},
            {"key": "name/txt_day", "en": "Another day", "vi": "Ngày khác"}
        ]})");
        Assets::SetRoot(assets.path());
    }
    void TearDown() override {
        Assets::SetRoot(QV_ASSET_DIR);
        Preferences::Close();
        DataIssues::Clear();
    }
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(assets.path() / "localization" / file) << text;
    }
    Testing::TempDir assets, prefs;
};

TEST_F(LocalizationTest, TablesMergeAndTranslateByKey) {
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_EQ(Localization::Translate("name/Bow"), "Bow");
    // The second argument picks a language for this call only; the current one stays "en".
    EXPECT_EQ(Localization::Translate("name/Bow", "vi"), "Cung");
    // The 00 in the placeholder pads to two digits, so 3 becomes 03.
    EXPECT_EQ(TextFormat::Format(Localization::Translate("name/txt_day"), 3), "Day 03");
    // Four entries in two files, one of them a duplicate, leave three keys.
    EXPECT_EQ(Localization::KeyCount(), 3u);

    // The duplicate is reported with both files, and the first file read keeps the key.
    ASSERT_EQ(DataIssues::All().size(), 1u);
    // The issue is filed under the later file, and its message names the key and the file that
    // already has it.
    const DataIssue& issue = DataIssues::All()[0];
    EXPECT_NE(issue.file.find("zz_items.json"), std::string::npos);
    EXPECT_NE(issue.message.find("name/txt_day"), std::string::npos);
    EXPECT_NE(issue.message.find("ui.json"), std::string::npos);
}

TEST_F(LocalizationTest, MissingKeyShowsTheKeyAndMissingTextFallsBackToEnglish) {
    EXPECT_FALSE(Localization::HasKey("des/txt_not_there"));
    EXPECT_TRUE(Localization::HasKey("des/txt_no_video_available"));
    Log::BeginCapture();
    EXPECT_EQ(Localization::Translate("des/txt_not_there"), "des/txt_not_there");
    EXPECT_EQ(Localization::Translate("des/txt_not_there"), "des/txt_not_there");
    std::string logged = Log::EndCapture();
    // First and last position being equal means the key does not appear a second time, although it
    // was asked for twice.
    EXPECT_EQ(logged.find("des/txt_not_there"), logged.rfind("des/txt_not_there"))
        << "logged once: " << logged;
    EXPECT_EQ(Localization::Translate("des/txt_no_video_available", "vi"), "No video available");
}

TEST_F(LocalizationTest, LanguageIsKeptInThePreferencesAndChangesAreAnnounced) {
    int notices = 0;
    auto id = Localization::onLanguageChanged.AddListener([&] { ++notices; });
    EXPECT_TRUE(Localization::SetLanguage("vi"));
    EXPECT_TRUE(Localization::SetLanguage("vi"));  // no change, no notice
    // No table has "fr", so the call is refused and the language stays "vi" without a notice.
    EXPECT_FALSE(Localization::SetLanguage("fr"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Localization::Translate("name/Bow"), "Cung");

    Preferences::Open(prefs.path());  // a new start
    EXPECT_EQ(Localization::CurrentLanguage(), "vi");
    EXPECT_EQ(TextFormat::Format(Localization::Translate("name/txt_day"), 12), "Ngày 12");
    // The listener holds a reference to the local counter and the event outlives this test, so it
    // must be removed before the test returns.
    Localization::onLanguageChanged.RemoveListener(id);
}

TEST_F(LocalizationTest, MalformedTableIsReportedAndTheOthersStillLoad) {
    // The closing brace is missing, so this file does not parse at all. The next one parses, but
    // has an entry without a key and a number where a text belongs.
    Write("broken.json", R"({"type": "LocalizationTable", "entries": [{"key": "name/x", "en": 5}])");
    Write("other.json",
          R"({"type": "LocalizationTable", "entries": [{"en": "no key"}, {"key": "name/y", "en": 3}]})");
    Localization::Reload();
    EXPECT_TRUE(Localization::HasKey("name/Bow"));
    std::string all;
    for (auto& i : DataIssues::All()) all += i.ToString() + "\n";
    // The issues are searched as one text, so neither their order nor their number matters here.
    EXPECT_NE(all.find("broken.json"), std::string::npos) << all;
    EXPECT_NE(all.find("other.json"), std::string::npos) << all;
    EXPECT_NE(all.find("without a key"), std::string::npos) << all;
}

// The game's own tables load cleanly.
TEST(GameLocalizationTest, AuthoredTablesHaveNoProblems) {
    DataIssues::Clear();
    Assets::SetRoot(QV_ASSET_DIR);
    Localization::Reload();
    std::string all;
    for (auto& i : DataIssues::All()) all += i.ToString() + "\n";
    // On failure the joined text shows each problem found, not just that there was one.
    EXPECT_TRUE(all.empty()) << all;
    DataIssues::Clear();
}

}  // namespace
