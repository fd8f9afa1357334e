/*
 * Runs the real game binary twice in headless mode, once with its services available and once with
 * a scripted outage, and judges it by the files it leaves in the data folder. Lines turns such a
 * file into JSON records and Find picks the record of one event from them. The outage must be in
 * the folder before the game starts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"

namespace {

// A file that does not exist gives an empty list, because the stream fails to open and the loop
// never runs; a line that is not JSON throws.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// Returns the first match as a pointer into the given list, so the list must outlive it, or null
// when there is none. Each line is expected to have an "event" field.
const nlohmann::json* Find(const std::vector<nlohmann::json>& lines, const char* event) {
    for (const auto& line : lines)
        if (line["event"] == event) return &line;
    return nullptr;
}

// The game binary starts its services and the run's first day reaches analytics and attribution
// through the data folder's files; a service scripted to be unavailable drops analytics only.
TEST(ServicesTest, TheFirstDayIsReportedThroughTheStandIns) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "service available" : "service unavailable");
        // A new folder for each pass keeps the first pass's files out of the second.
        Testing::TempDir dir;
        if (!available)
            std::ofstream(dir.path() / "remote_config_service.json")
                << R"({"dependencyStatus": "UnavailableOther"})";
        std::string out;
        Testing::MarkStoryDialoguesSeen(dir.path());
        int code = Testing::RunGame(
            "--headless --scene SampleScene --frames 240 --seed 1 --data-dir " + dir.path().string(), &out);
        ASSERT_EQ(code, 0) << out;

        auto analytics = Lines(dir.path() / "analytics.jsonl");
        auto attribution = Lines(dir.path() / "attribution.jsonl");
        const nlohmann::json* start = Find(attribution, "Start");
        ASSERT_NE(start, nullptr) << out;
        EXPECT_EQ((*start)["values"]["chapter"], "00");
        EXPECT_EQ((*start)["values"]["level"], "01");
        if (available) {
            const nlohmann::json* sent = Find(analytics, "Start");
            ASSERT_NE(sent, nullptr) << out;
            EXPECT_EQ((*sent)["params"]["level"], "01");
            EXPECT_FALSE((*sent)["params"]["first_opened_day"].get<std::string>().empty());
            EXPECT_TRUE(std::filesystem::exists(dir.path() / "remote_config_active.json"));
        } else {
            // Holds whether the analytics file is missing or merely empty, as Lines gives an empty
            // list for both.
            EXPECT_TRUE(analytics.empty());
            EXPECT_NE(out.find("UnavailableOther"), std::string::npos) << out;
        }
    }
}

}  // namespace
