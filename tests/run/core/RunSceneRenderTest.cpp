// What the run scene shows: the whole map in view with its outline at the map's edge and the hero,
// drawn as its character's body shape, at the map's centre.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "engine/GameObject.h"
#include "engine/ai/AIBrain.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/GameCoreManager.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

namespace {

using GRV::Scripts::Core::Character;
using GRV::Scripts::Core::GameState;
using Testing::Rgba;

class RunSceneRenderTest : public Testing::RunSceneFixture {
protected:
    // Half the reference frame: 18 pixels per world unit for a camera showing 30 units high.
    static constexpr int Width = 960, Height = 540;

    void Draw() {
        std::string error;
        ASSERT_TRUE(Engine::Graphics::RenderOffscreen(Width, Height, pixels, error)) << error;
    }
    // A pixel by screen point (bottom left origin, y up).
    Rgba At(int x, int y) const {
        size_t i = (size_t(Height - 1 - y) * Width + size_t(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    int CountNear(Rgba colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += At(x, y).Near(colour) ? 1 : 0;
        return n;
    }
    static Rgba ToRgba(Engine::Color c) {
        SDL_Color s = Engine::DrawList::ToSdl(c);
        return {s.r, s.g, s.b, s.a};
    }

    std::vector<uint8_t> pixels;
};

TEST_F(RunSceneRenderTest, TheHeroIsDrawnAtTheCentreOfTheWholeMapWithItsOutlineAtTheEdge) {
    StartRun();
    Frames(3);

    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);  // the authored 40 x 30 map, its height filling the view

    Character* hero = core->MainPlayer();
    ASSERT_TRUE(hero->modelCharacter);
    EXPECT_EQ(hero->modelCharacter->name(), "model");
    EXPECT_EQ(hero->modelCharacter->parent(), &hero->gameObject());
    const auto* item = GRV::Scripts::Core::GRVUltis::GetCharacter(hero->Data->characterID);
    ASSERT_NE(item, nullptr);

    Engine::GameObject* map = core->instanceMapObject();
    ASSERT_NE(map, nullptr);
    auto* outline = map->GetComponent<Engine::LineRenderer>();
    ASSERT_NE(outline, nullptr);

    Draw();
    const Rgba heroColour = ToRgba(item->skeletonData.color);
    const Rgba edgeColour = ToRgba(outline->startColor);
    const Rgba background = ToRgba(camera->backgroundColor);
    const int cx = Width / 2, cy = Height / 2;

    // The body (0.6 x 1 units: about 11 x 18 pixels) covers the centre, its glyph aside.
    EXPECT_GT(CountNear(heroColour, cx - 5, cy - 8, cx + 5, cy + 8), 60) << At(cx, cy + 6);
    EXPECT_EQ(CountNear(heroColour, 0, 0, Width / 4, Height / 4), 0);

    // The map's edges: x = +-20 units (120 and 840 pixels), y = +-15 units (the frame's top and
    // bottom rows, where half the line's width is in view).
    struct Case {
        const char* where;
        int x, y;
        Rgba expected;
    } cases[] = {
        {"left edge", 120, cy, edgeColour},
        {"right edge", 840, cy, edgeColour},
        {"bottom edge", cx, 0, edgeColour},
        {"top edge", cx, Height - 1, edgeColour},
        {"inside the left edge", 126, cy, background},
        {"outside the left edge", 114, cy, background},
    };
    for (const Case& c : cases) EXPECT_TRUE(At(c.x, c.y).Near(c.expected)) << c.where << ": " << At(c.x, c.y);
}

TEST_F(RunSceneRenderTest, PickupsOfCoinsAndItemsAreDrawnAsShapesOfTheirOwn) {
    StartRun();
    // Each model at its own place, 5 units (90 pixels) apart to the right of the hero.
    struct Case {
        const char* model;
        float x;
    } cases[] = {{"DropCoin", 5}, {"DropUpgradeCard", 10}, {"DropGem", -5}};
    std::vector<Rgba> colours;
    for (const Case& c : cases) {
        const Engine::Template* model = Engine::Template::Find(c.model);
        ASSERT_NE(model, nullptr) << c.model;
        Engine::GameObject* object = GameObjectExtensions::SpawnFromPool(
            *model, GRV::Scripts::Core::GRVUltis::Constant::POOL_DROP_ITEM);
        object->transform().SetPosition({c.x, 0});
        colours.push_back(ToRgba(object->GetComponent<Engine::SpriteRenderer>()->sprite.color));
    }
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(colours[i].Near(colours[j])) << cases[i].model;
    Frames(1);
    Draw();
    const int cy = Height / 2;
    for (size_t i = 0; i < colours.size(); ++i) {
        const int x = Width / 2 + int(cases[i].x * 18);
        EXPECT_GT(CountNear(colours[i], x - 6, cy - 6, x + 6, cy + 6), 12) << cases[i].model;
        for (size_t j = 0; j < colours.size(); ++j) {
            if (j != i) EXPECT_EQ(CountNear(colours[j], x - 6, cy - 6, x + 6, cy + 6), 0) << cases[i].model;
        }
    }
}

TEST_F(RunSceneRenderTest, EveryPrePlayReplacesTheDaysMapObject) {
    StartRun();
    Engine::Ref<Engine::GameObject> first = core->instanceMapObject();
    ASSERT_TRUE(first);
    SetState(GameState::PrePlay);
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_NE(core->instanceMapObject(), nullptr);
    EXPECT_NE(core->instanceMapObject()->GetComponent<Engine::LineRenderer>(), nullptr);
}

// A hero holding weapons of each of its kinds, among enemies: over a few seconds of fighting the frame
// shows the pistol's bullets, the sword's swung blade, the staff and the whirlwind's blade thrown
// out, each in its own colour.
TEST_F(RunSceneRenderTest, TheBulletsSwingAndThrownPartsOfTheHerosWeaponKindsAreDrawn) {
    GRV::Scripts::Core::GameCoreManager::StartOverride start;
    start.weapons = {"Pistol", "Sword", "StaffBar", "Whirlwind"};
    GRV::Scripts::Core::GameCoreManager::startOverride = start;
    StartRun();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Character* hero = core->MainPlayer();
    auto* health = hero->GetComponent<GRV::Scripts::Core::Health>();
    health->MaxHealth = health->InitialHealth = 1e7;
    health->SetCurrentHealth(1e7);
    hero->GetComponent<GRV::Scripts::Core::CharacterMovement>()->AbleKnockBack = false;  // it stays put
    const Engine::Vector2 at = hero->transform().position();
    for (Engine::Vector2 offset : {Engine::Vector2{2, 0}, Engine::Vector2{-2.5f, 1}, Engine::Vector2{0, 4},
                                   Engine::Vector2{-5, -3}, Engine::Vector2{6, 2}}) {
        auto record = GRV::Scripts::Core::EnemyRecord({"Golem7", 1});
        Character* enemy = core->SpawnEnemyImmediately(
            record, "Enemies", GRV::Scripts::Core::GameCoreManager::LayerEnemies, at + offset, {}, false);
        ASSERT_NE(enemy, nullptr);
        auto* h = enemy->GetComponent<GRV::Scripts::Core::Health>();
        h->MaxHealth = h->InitialHealth = 1e7;
        h->SetCurrentHealth(1e7);
        // It stands where it was put, so the bullets have a way to fly before they hit.
        enemy->GetComponent<Engine::AIBrain>()->SetEnabled(false);
    }

    auto hex = [](const char* text) {
        Engine::Color c;
        EXPECT_TRUE(Engine::Color::TryParseHtml(text, c)) << text;
        return ToRgba(c);
    };
    // Pixels of a colour in the frame, away from the hero (its screen point, 18 pixels a unit) by
    // more than a distance, and not already of that colour in the frame before the fight.
    const Engine::Vector2 camera = Engine::Camera::main()->transform().position();
    const int hx = Width / 2 + int((at.x - camera.x) * 18), hy = Height / 2 + int((at.y - camera.y) * 18);
    std::vector<uint8_t> before;
    auto count = [&](Rgba colour, int away) {
        int n = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                if ((x - hx) * (x - hx) + (y - hy) * (y - hy) <= away * away || !At(x, y).Near(colour))
                    continue;
                const size_t i = (size_t(Height - 1 - y) * Width + size_t(x)) * 4;
                n += Rgba{before[i], before[i + 1], before[i + 2], 255}.Near(colour) ? 0 : 1;
            }
        return n;
    };
    struct Kind {
        const char* what;
        Rgba colour;
        int away;      // pixels from the hero
        int most = 0;  // the most new pixels of the colour in one frame
    } kinds[] = {
        {"bullets in flight", hex("#FFE066"), 30},
        {"the sword's blade swung off its rest", hex("#D9F0D9"), 0},
        {"the staff thrown out", hex("#FF7FE3"), 30},
        {"the whirlwind's blade thrown out", hex("#C58BFF"), 30},
    };
    Draw();  // the weapons at rest, before any enemy is in reach
    before = pixels;
    for (Kind& kind : kinds) EXPECT_EQ(count(kind.colour, kind.away), 0) << kind.what;
    for (int frame = 0; frame < 60 * 4; frame += 2) {
        Frames(2);
        Draw();
        for (Kind& kind : kinds) kind.most = std::max(kind.most, count(kind.colour, kind.away));
    }
    for (const Kind& kind : kinds) EXPECT_GT(kind.most, 10) << kind.what;
}

}  // namespace
