// Building a zone's map for the day: its template when it names one, else the outline of its size.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/LineRenderer.h"
#include "run/spawning/ZoneData.h"
#include "support/EngineFixture.h"

namespace {

using GRV::Scripts::Core::ZoneData;

// Builds a map through ZoneData::Init for a table of template names and sizes, then checks the
// object that comes back. The fixture boots the engine with an empty configuration first, because
// the cases create and destroy real game objects. Each case uses a fresh ZoneData, so no case
// depends on the one before it.
class ZoneDataTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot({});
    }
};

TEST_F(ZoneDataTest, InitBuildsTheTemplateOrTheOutlineOfTheMapsSize) {
    // The static initialiser registers the template once per process, even when the test is
    // repeated; the comma expression only supplies the value true.
    static const bool registered =
        (Engine::Template::Register("ZoneDataTestMap",
                                    [](Engine::GameObject&, const Engine::TemplateData&) {}),
         true);
    (void)registered;

    struct Case {
        const char* what;
        const char* titleMap;
        Engine::Vector2 sizeMap;
        const char* expectedName;  // nullptr: no map
        bool outline;
    } cases[] = {
        {"a template", "ZoneDataTestMap", {40, 30}, "ZoneDataTestMap", false},
        {"an unknown template falls back to the outline", "NoSuchMap", {40, 30}, "Map", true},
        {"no template: the outline", "", {30, 20}, "Map", true},
        {"neither template nor size", "", {0, 0}, nullptr, false},
        {"a negative size", "", {-4, 10}, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneData zone;
        zone.MapInfo.titleMap.key = c.titleMap;
        zone.MapInfo.sizeMap = c.sizeMap;
        Engine::GameObject* map = zone.Init(1);
        // Without a usable template, a zero or negative side such as {-4, 10} must give no object,
        // so there is nothing to inspect or destroy.
        if (!c.expectedName) {
            EXPECT_EQ(map, nullptr);
            continue;
        }
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->name(), c.expectedName);
        auto* line = map->GetComponent<Engine::LineRenderer>();
        ASSERT_EQ(line != nullptr, c.outline);
        if (line) {
            EXPECT_TRUE(line->loop);
            EXPECT_FALSE(line->useWorldSpace);
            // The outline is centred on the map's origin: {30, 20} gives hx 15 and hy 10, so the
            // corners run (-15, -10), (15, -10), (15, 10), (-15, 10), and that order is checked
            // too.
            const float hx = c.sizeMap.x / 2, hy = c.sizeMap.y / 2;
            const std::vector<Engine::Vector2> corners{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
            ASSERT_EQ(line->positions().size(), corners.size());
            for (size_t i = 0; i < corners.size(); ++i) {
                EXPECT_FLOAT_EQ(line->positions()[i].x, corners[i].x);
                EXPECT_FLOAT_EQ(line->positions()[i].y, corners[i].y);
            }
        }
        Engine::GameObject::Destroy(map);
    }
}

}  // namespace
