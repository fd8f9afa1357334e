/*
 * Feeds the JSON parser, the field reader and the input script parser with text and numbers beyond
 * their limits. Bad text must come back as an empty result with a reason. A number too large for
 * its field is either refused or clamped, depending on how the reader is set up. Values just
 * inside a limit are tried too, so a limit that is too strict also fails.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/InputScript.h"
#include "engine/JsonText.h"
#include "engine/Serialization.h"

using namespace Engine;

namespace {

// Text no reader may crash on is refused with the reason; what passes can be copied and written.
TEST(JsonTextTest, TextBeyondTheLimitsIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string text;
        // A part of the expected message, not the whole of it.
        const char* reason;
    };
    // In the third case the four brackets inside the text do not count, and the 200 braces outside
    // it pass the limit of 128 by themselves. The fourth is one character over 16 MiB even without
    // its quotes.
    const Case cases[] = {
        {"a number too large for a double", "{\"Level\": 1e400}", "out of range"},
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'),
         "deeper than 128 levels"},
        {"nested deep inside a text and outside", "{\"a\": \"[[[[\", \"b\": " + std::string(200, '{'),
         "deeper than"},
        {"larger than the limit", "\"" + std::string((16 << 20) + 1, 'x') + "\"", "larger than the 16 MiB"},
        {"invalid UTF-8", "\"\xff\xfe\"", "does not parse"},
        {"truncated", "{\"a\": [1, 2", "does not parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(Json::Parse(c.text, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }

    std::string why;
    // Exactly 128 levels, the deepest that passes. The closing brackets inside the text must not
    // be counted, or the depth would come out wrong. Written back without spaces it has the same
    // 128 + 5 + 128 = 261 characters.
    const std::string deep = std::string(128, '[') + "\"]]]\"" + std::string(128, ']');
    auto parsed = Json::Parse(deep, why);
    ASSERT_TRUE(parsed) << why;
    EXPECT_EQ(Json::Depth(*parsed), 128);
    nlohmann::json copy = *parsed;  // copying and writing recurse per level: safe within the limit
    EXPECT_EQ(copy.dump().size(), deep.size());
}

struct Numbers {
    int day = 1;
    float fraction = 0.5f;
    Vector2 at;
    template <class V>
    void Fields(V& v) {
        v("day", day);
        v("fraction", fraction);
        v("at", at);
    }
};

// Numbers that do not fit their field are refused (authored data) or clamped (saved files), never
// converted out of range.
TEST(JsonTextTest, NumbersBeyondTheirFieldAreNeverConvertedOutOfRange) {
    // 3e9 is above the largest int, 2147483647, and 1e300 in either sign is far outside a float's
    // range of about 3.4e38.
    const nlohmann::json data = {{"day", 3e9}, {"fraction", -1e300}, {"at", {1e300, 0}}};
    DataIssues::Clear();
    Numbers authored;
    EXPECT_FALSE(ReadRecord(data, authored, "authored.json"));
    EXPECT_EQ(authored.day, 1);
    EXPECT_EQ(authored.fraction, 0.5f);
    EXPECT_EQ(authored.at.x, 0.0f);
    EXPECT_EQ(DataIssues::All().size(), 3u);

    auto source = std::make_shared<FieldReader::Source>();
    source->file = "save.json";
    // Switches the reader from refusing such numbers to clamping them, which counts as a repair
    // and not as a failure.
    source->repairRanges = true;
    const nlohmann::json empty = nlohmann::json::object();
    FieldReader reader(empty, source);
    Numbers saved;
    reader.ReadValue(nlohmann::json{{"day", 3e9}, {"fraction", -1e300}}, saved, "value");
    EXPECT_FALSE(reader.failed());
    EXPECT_TRUE(reader.repaired());
    EXPECT_EQ(saved.day, INT_MAX);
    // lowest() is the most negative float; min() would be the smallest positive one.
    EXPECT_EQ(saved.fraction, std::numeric_limits<float>::lowest());
    DataIssues::Clear();
}

TEST(JsonTextTest, AnInputScriptWithAStickOutOfRangeIsRefused) {
    std::string error;
    // 1e300 is a valid double, so the text parses and the stick check has to refuse it. 1e400
    // below already fails in the parser. Events are counted from 0.
    EXPECT_FALSE(InputScript::Parse("[{\"frame\": 1, \"stick\": [1e300, 0]}]", error));
    EXPECT_NE(error.find("event 0: \"stick\""), std::string::npos) << error;
    EXPECT_FALSE(InputScript::Parse("[{\"frame\": 1e400, \"quit\": true}]", error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

}  // namespace
