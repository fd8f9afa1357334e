/*
 * Checks that the two addressable loaders copy an asset's look onto the drawing components of
 * their object. The fixture registers one skeleton asset and one sprite asset by name; the tests
 * add loaders that refer to those names, run a frame so that they start and load, then read the
 * renderer and the image. Shapes are stored as IconShape but read back as Engine::ShapeKind, so
 * the conversion between the two enumerations is tested as well.
 */
#include <gtest/gtest.h>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/game_util/SkeletonAddressable.h"
#include "framework/game_util/SkeletonDataAsset.h"
#include "framework/game_util/SpriteAddressable.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::SoScript::IconShape;

namespace {

class AddressablesTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // Assets outlive a single test, so the store is emptied before the names below are
        // registered.
        Engine::Assets::UnloadAll();
        Boot({});
        auto data = std::make_unique<SkeletonDataAsset>();
        data->body.shape = IconShape::Capsule;
        data->body.glyph = "K";
        // The skin gets a shape unlike the body's, so a test can tell which of the two was drawn.
        data->skins.push_back({"Winter", {}});
        data->skins.back().body.shape = IconShape::Star;
        Engine::Assets::Add(std::move(data), "TestSkeleton");
        auto sprite = std::make_unique<Quorvale::Scripts::SoScript::SpriteAsset>();
        sprite->sprite.shape = IconShape::Triangle;
        Engine::Assets::Add(std::move(sprite), "TestSprite");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Assets::UnloadAll();
    }
};

TEST_F(AddressablesTest, TheBodyIsDrawnInTheWorldAndTheSkinOnTheInterfaceOnceLoaded) {
    Engine::GameObject* go = Engine::GameObject::Create("Hero");
    auto* world = go->AddComponent<Engine::SpriteRenderer>();
    auto* image = go->AddComponent<Engine::Image>();
    auto* loader = go->AddComponent<SkeletonAddressable>();
    loader->dataSkeleton = AssetReference("TestSkeleton");
    loader->setSkin = true;
    loader->skinName = "Winter";
    loader->async = true;
    int done = 0;
    loader->onDone.AddListener([&] { ++done; });

    // Starting at half transparency lets the later check for 1 prove that the loader sets the
    // alpha.
    image->color.a = 0.5f;
    Frames(1);  // started, and the asynchronous load completes at the end of the frame
    EXPECT_EQ(world->sprite.shape, Engine::ShapeKind::Capsule);
    EXPECT_EQ(world->sprite.glyph, "K");
    EXPECT_FLOAT_EQ(image->color.a, 1);
    EXPECT_EQ(image->sprite.shape, Engine::ShapeKind::Star);
    EXPECT_EQ(done, 1);
}

TEST_F(AddressablesTest, AnUnknownSkinKeepsTheBodyAndASpriteReferenceFillsItsRenderer) {
    Engine::GameObject* go = Engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<Engine::Image>();
    auto* loader = go->AddComponent<SkeletonAddressable>();
    loader->dataSkeleton = AssetReference("TestSkeleton");
    loader->setSkin = true;
    // The asset has only the skin Winter, so the image must fall back to the body's capsule.
    loader->skinName = "Summer";
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    auto* sprite = go->AddComponent<SpriteAddressable>();
    sprite->spriteRenderer = renderer;
    sprite->spriteData = AssetReference("TestSprite");
    Frames(1);
    EXPECT_EQ(image->sprite.shape, Engine::ShapeKind::Capsule);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    // Both loaders set the renderer; the sprite's reference is the later one.
    EXPECT_EQ(renderer->sprite.shape, Engine::ShapeKind::Triangle);

    // Box is used by neither test asset, so a failed load that still wrote to the renderer would
    // show.
    Engine::GameObject* empty = Engine::GameObject::Create("Empty");
    auto* untouched = empty->AddComponent<Engine::SpriteRenderer>();
    untouched->sprite.shape = Engine::ShapeKind::Box;
    empty->AddComponent<SpriteAddressable>()->spriteData = AssetReference("NoSuchSprite");
    Frames(1);
    EXPECT_EQ(untouched->sprite.shape, Engine::ShapeKind::Box);
}

}  // namespace
