/*
 * Runs fill, alpha and tint tweens on UI and sprite components past their length to check the end
 * values, then destroys an image halfway through a tween to check that the tween goes with it.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/RendererTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicTweens.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class GraphicTweensTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
};

TEST_F(GraphicTweensTest, FillsAlphasAndColoursReachTheirEndsAndDieWithTheirComponent) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", canvas);
    auto* image = bar->AddComponent<Image>();
    image->type = Image::Type::Filled;
    auto* group = bar->AddComponent<CanvasGroup>();
    TweenFill(*image, 0.25f, 0.5f);
    TweenAlpha(*group, 0, 0.5f);
    TweenAlpha(*image, 0.5f, 0.5f);
    auto* sprite = GameObject::Create("Hero")->AddComponent<SpriteRenderer>();
    TweenHandle tint = TweenTint(*sprite, Color::red(), 0.5f);
    // Longer than the 0.5 s tweens, so the checks see end values and not a point on the way.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    EXPECT_EQ(sprite->tint, Color::red());

    TweenHandle fill = TweenFill(*image, 1, 1);
    // The tween lasts 1 s and 0.2 s pass, so an inactive handle cannot come from the tween running
    // out.
    GameObject::Destroy(bar);
    Seconds(0.2f);
    EXPECT_FALSE(fill.IsActive()) << "gone with the image";
    (void)tint;
}

}  // namespace
