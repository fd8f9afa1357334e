/*
 * Checks that tween tracks write the right values to their targets and leave things alone when a
 * target is missing. The fixture gives each test a player to which tracks are added. A test then
 * samples the whole player at a point, calls Interpolate() on a single track, or plays in real
 * frames where entering and passing a threshold matter.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TweenPlayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/LayoutElement.h"
#include "framework/tween/ReflectionTween.h"
#include "framework/tween/TweenInvokeEvent.h"
#include "framework/tween/TweenLayoutTracks.h"
#include "framework/tween/TweenRectTransform.h"
#include "framework/tween/TweenSpriteRender.h"
#include "support/EngineFixture.h"

using namespace ZentrikEngine::Tween;
using namespace Engine;

namespace {

class TweenTracksTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        player = GameObject::Create("anim")->AddComponent<TweenPlayer>();
        // At a duration of 1, seconds and the fraction of a pass are the same number, so
        // Sample(0.25f) means a blend of 0.25.
        player->duration = 1;
    }
    TweenPlayer* player = nullptr;
};

TEST_F(TweenTracksTest, ReflectionTracksDriveExtraMembersWithoutAMainTarget) {
    auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    auto* track = player->AddTrack<ColorReflectionTween>();
    track->valueColor = {nullptr, "color"};
    // The last entry has no object and has to be skipped without stopping the other two.
    track->extraValue = {{a, "color"}, {b, "color"}, {nullptr, "color"}};
    track->from = Color(0, 0, 0, 0);
    track->to = Color(1, 1, 1, 1);
    // Read() looks at the main target and not at the extra ones; without a main target it gives
    // the clear colour.
    EXPECT_EQ(track->Read(), Color::clear());
    player->Sample(0.25f);
    EXPECT_EQ(a->color, Color(0.25f, 0.25f, 0.25f, 0.25f));
    EXPECT_EQ(b->color, a->color);

    auto* go = GameObject::Create("mover");
    auto* move = player->AddTrack<Vector2ReflectionTween>();
    // The member is named on the game object, yet the value ends up in its transform.
    move->valueVector2 = {go, "localPosition"};
    move->from = {0, 0};
    move->to = {2, 4};
    // 1.5 runs past the end value: 1.5 * 2 = 3 and 1.5 * 4 = 6.
    move->Interpolate(1.5f);  // unclamped
    EXPECT_EQ(go->transform().localPosition(), Vector2(3, 6));
    EXPECT_EQ(move->Read(), Vector2(3, 6));
    MemberPicker<float> unknown{go, "noSuchMember"};
    float v = 7;
    EXPECT_FALSE(unknown.Get(v));
    EXPECT_FALSE(unknown.Set(1));
}

TEST_F(TweenTracksTest, SpriteSwapsAtTheCriticalValueBothWays) {
    auto* renderer = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    // Has to be set before Play(), which picks up the showing sprite as the start sprite.
    renderer->sprite.shape = ShapeKind::Box;
    ShapeSprite star;
    star.shape = ShapeKind::Star;
    auto* track = player->AddTrack<TweenSpriteRender>();
    track->target = renderer;
    track->startFromTarget = true;
    track->from = 0;
    track->to = 1;
    track->sprite = star;
    player->Play();  // enters: the start sprite is the one showing
    EXPECT_EQ(renderer->sprite.shape, ShapeKind::Box);
    EXPECT_FLOAT_EQ(track->Read(), 0);
    player->Sample(0.49f);
    EXPECT_EQ(renderer->sprite.shape, ShapeKind::Box);
    // The swap point itself already counts as the end side, while 0.49 still shows the start.
    player->Sample(0.5f);
    EXPECT_EQ(renderer->sprite.shape, ShapeKind::Star);
    // Read() gives 1 at a sample of 0.5: it tells which sprite is showing, not how far the blend
    // is.
    EXPECT_FLOAT_EQ(track->Read(), 1);
    // The renderer holds the star by now, so the box can only come back from the start sprite the
    // track kept.
    player->Sample(0.3f);  // backwards
    EXPECT_EQ(renderer->sprite.shape, ShapeKind::Box);

    auto* size = player->AddTrack<TweenSpriteRenderSliceSize>();
    size->from = {1, 1};
    size->to = {3, 1};
    size->Interpolate(0.5f);  // no target: nothing, and a zero read
    EXPECT_EQ(size->Read(), Vector2(0, 0));
    size->target = renderer;
    size->Interpolate(0.5f);
    EXPECT_EQ(renderer->sprite.size, Vector2(2, 1));
}

TEST_F(TweenTracksTest, InvokeEventFiresOncePerPass) {
    auto* track = player->AddTrack<TweenInvokeEvent>();
    track->from = 0;
    track->to = 1;
    int fired = 0;
    // The listener holds a reference to the local counter, so the track must not fire after this
    // test body ends.
    track->onEvent.AddListener([&] { ++fired; });
    player->Play();
    Seconds(0.7f);
    EXPECT_EQ(fired, 0);  // below 0.8
    Seconds(0.5f);        // many samples above 0.8, then the end
    EXPECT_EQ(fired, 1);
    player->wrapMode = TweenWrapMode::Loop;
    player->Play();
    // The new passes cross 0.8 at 0.8 and 1.8 seconds. The third one only gets to 0.5, so two
    // calls are added to the first.
    Seconds(2.5f);  // two more passes
    EXPECT_EQ(fired, 3);
}

TEST_F(TweenTracksTest, LayoutSizesAndRectangleBlend) {
    auto* go = GameObject::Create("cell");
    auto* layout = go->AddComponent<LayoutElement>();
    auto* width = player->AddTrack<TweenPreferWidth>();
    width->target = layout;
    width->from = 100;
    width->to = 200;
    auto* height = player->AddTrack<TweenPreferHeight>();
    height->from = 10;
    height->to = 20;  // no target
    player->Sample(0.5f);
    EXPECT_FLOAT_EQ(layout->preferredWidth, 150);
    // Still -1: the width track writes only the width, and the height track has no target to write
    // to.
    EXPECT_FLOAT_EQ(layout->preferredHeight, -1);
    EXPECT_FLOAT_EQ(height->Read(), 0);

    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform().SetRotation(350);
    b->transform().SetRotation(30);
    b->transform().SetLocalPosition({10, 0});
    b->transform().SetLocalScale({3, 3});
    auto* rect = player->AddTrack<TweenRectTransform>();
    rect->target = go;
    rect->from = a;
    rect->to = b;
    // Rotation and scale are switched on here, while the position blends without a switch being
    // set.
    rect->toggleRotation = rect->toggleLocalScale = true;
    rect->Interpolate(0.5f);
    EXPECT_EQ(go->transform().localPosition(), Vector2(5, 0));
    // From 350 to 30 the short way is 40 degrees, so the middle is 370, the same angle as 10. The
    // remainder makes either form pass.
    EXPECT_NEAR(std::remainder(go->transform().rotation(), 360.0f), 10, 1e-3f);  // the short way round
    EXPECT_EQ(go->transform().localScale(), Vector2(2, 2));
    // With one end missing the blend does nothing, so the object keeps the position from the step
    // before.
    rect->to = nullptr;
    rect->Interpolate(1);
    EXPECT_EQ(go->transform().localPosition(), Vector2(5, 0));
}

}  // namespace
