/*
 * Exercises small visual helper components by setting their public fields, driving them and
 * comparing what they did to a renderer, image or transform. The fixture boots an engine for each
 * test, and the test then builds its own objects. Some components answer a direct call at once,
 * such as Generate, SetColor or setFrameIndex. Others do their work as frames pass, so Frames or
 * Seconds has to run before the result is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/util/DisableOnStart.h"
#include "framework/util/ParticaleAnimator.h"
#include "framework/util/SimpleRotator.h"
#include "framework/util/TransformScaleFloat.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class PresentationTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
    void TearDown() override {
        // The scale is set through a static call and belongs to no object of the test. Left at 0,
        // it could carry stopped time into whatever runs next in the same process.
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
};

TEST_F(PresentationTest, ParticaleAnimatorRunsEffectsWhileTimeStands) {
    Time::SetTimeScale(0);
    auto* go = GameObject::Create("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 0;
    // With the rate at 0 and looping off, this burst is the sole source of particles, so the count
    // is exactly 3 after Play and can then only fall.
    ps->emission.bursts = {ParticleBurst{0, MinMaxFloat(3), 1, 0.01f, 1}};
    auto* animator = go->AddComponent<ParticaleAnimator>();
    Frames(1);
    animator->Play();
    EXPECT_EQ(ps->particleCount(), 3);
    Seconds(0.5f);
    std::vector<Particle> p(3);
    ASSERT_EQ(ps->GetParticles(p), 3);
    EXPECT_NEAR(p[0].remainingLifetime, 0.5f, 0.05f);
    // 0.5 s and 0.6 s add up to 1.1 s, just past the lifetime of 1 s, so all three particles have
    // expired although the time scale is still 0.
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    Seconds(1);  // a finished effect is not started again
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(PresentationTest, SmallComponents) {
    auto* go = GameObject::Create("spinner");
    go->AddComponent<SimpleRotator>()->rotationPerAxis = {0, 0, 90};
    Seconds(1);
    EXPECT_NEAR(go->transform().localRotation(), 90, 1);

    auto* scale = go->AddComponent<TransformScaleFloat>();
    scale->SetScale(2.5f);
    EXPECT_EQ(go->transform().localScale(), Vector2(2.5f, 2.5f));
    EXPECT_FLOAT_EQ(scale->Scale(), 2.5f);

    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<DisableOnStart>();
    EXPECT_TRUE(hidden->activeSelf());
    // Adding the component leaves the object active; it is switched off once frames run, hence a
    // check on either side.
    Frames(2);
    EXPECT_FALSE(hidden->activeSelf());
}

}  // namespace

#include "engine/render/LineRenderer.h"
#include "engine/render/SplineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/util/GroupColorUI.h"
#include "framework/util/ImageSpritePicker.h"
#include "framework/util/RopePullTarget.h"
#include "framework/util/SpriteTrail.h"

namespace {

TEST_F(PresentationTest, RopePointsFollowTheStepAndOvershootTheTarget) {
    auto* go = GameObject::Create("rope");
    auto* rope = go->AddComponent<RopePullTarget>();
    rope->spline = go->AddComponent<SplineRenderer>();
    rope->distance = 0.3f;
    rope->amplitude = 0;  // no wobble: the points lie on the way
    rope->Generate({10, 0});
    const auto& p = rope->spline->controlPoints();
    ASSERT_EQ(p.size(), 6u);
    // The step is a fraction of the way: 0.3 of 10 units is 3, which gives 0, 3, 6 and 9. The
    // target follows at 10, then one more point 1 unit beyond it.
    const float xs[] = {0, 3, 6, 9, 10, 11};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(p[i].x, xs[i], 1e-4f) << i;
    EXPECT_TRUE(rope->spline->useWorldSpace);
    rope->amplitude = 1;
    rope->distance = 0;  // would never reach the end: one step
    rope->Generate({10, 0});
    ASSERT_EQ(rope->spline->controlPoints().size(), 3u);
    // Of the three points the middle one is the single step. It sits 1 unit away from the target,
    // which matches the amplitude of 1.
    EXPECT_NEAR(Vector2::Distance(rope->spline->controlPoints()[1], {10, 0}), 1, 1e-4f);
}

TEST_F(PresentationTest, TheRopeIsDrawnAsASmoothCurveThroughItsPoints) {
    auto* go = GameObject::Create("rope");
    auto* rope = go->AddComponent<RopePullTarget>();
    rope->spline = go->AddComponent<SplineRenderer>();
    rope->distance = 0.25f;
    rope->Generate({8, 0});
    const std::vector<Vector2> control = rope->spline->controlPoints();
    const std::vector<Vector2>& drawn = rope->spline->positions();
    const int segments = rope->spline->segments;
    ASSERT_GT(segments, 1);
    // Each stretch between two neighbouring control points adds as many drawn points as there are
    // segments, and the far end adds one more: 5 control points with 10 segments would give 4 * 10
    // + 1 = 41.
    ASSERT_EQ(drawn.size(), (control.size() - 1) * size_t(segments) + 1) << "rebuilt at once";
    // The curve passes through every control point, and between them it bends: the drawn points
    // do not all lie on the straight pieces.
    float offStraight = 0;
    for (size_t i = 0; i < control.size(); ++i) {
        EXPECT_NEAR(Vector2::Distance(drawn[i * size_t(segments)], control[i]), 0, 1e-4f) << i;
        // The last point has no successor; leaving here keeps control[i + 1] inside the vector.
        if (i + 1 == control.size()) break;
        Vector2 a = control[i], b = control[i + 1], mid = drawn[i * size_t(segments) + size_t(segments) / 2];
        offStraight = std::max(offStraight, Vector2::Distance(mid, (a + b) * 0.5f));
    }
    EXPECT_GT(offStraight, 0.01f);
}

TEST_F(PresentationTest, GroupColorMultipliesTheFirstSeenColour) {
    auto* go = GameObject::Create("group");
    auto* image = GameObject::Create("img", go)->AddComponent<Image>();
    image->color = Color(1, 0.5f, 0.5f, 1);
    auto* group = go->AddComponent<GroupColorUI>();
    group->graphics = {image};
    group->mul = true;
    group->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(image->color, Color(0.5f, 0.25f, 0.25f, 1));
    // White brings back the starting colour, which works only when the group multiplies the colour
    // it remembered. Multiplying the current one would leave (0.5, 0.25, 0.25).
    group->SetColor(Color::white());
    EXPECT_EQ(image->color, Color(1, 0.5f, 0.5f, 1));
    group->mul = false;
    group->SetColor(Color::red());
    EXPECT_EQ(image->color, Color::red());
}

TEST_F(PresentationTest, ImageFramesIgnoreIndicesOutsideTheList) {
    auto* image = GameObject::Create("img")->AddComponent<Image>();
    auto* picker = image->gameObject().AddComponent<ImageSpritePicker>();
    picker->frames.resize(3);
    picker->frames[1].shape = ShapeKind::Star;
    picker->frames[2].shape = ShapeKind::Circle;
    // Passing true selects frame 1, so a yes/no value can switch between the first two frames.
    picker->setFrameIndex(true);
    EXPECT_EQ(image->sprite.shape, ShapeKind::Star);
    // Valid indices are 0 to 2. Both 5 and -1 leave the star in place, and the 2 that follows
    // shows that the picker still responds.
    picker->setFrameIndex(5);
    EXPECT_EQ(image->sprite.shape, ShapeKind::Star);
    picker->setFrameIndex(-1);
    EXPECT_EQ(image->sprite.shape, ShapeKind::Star);
    picker->setFrameIndex(2);
    EXPECT_EQ(image->sprite.shape, ShapeKind::Circle);
}

TEST_F(PresentationTest, SpriteTrailReusesItsGhostsInARing) {
    auto* go = GameObject::Create("hero");
    go->AddComponent<SpriteRenderer>();
    auto* trail = go->AddComponent<SpriteTrail>();
    trail->color = Color(1, 1, 1, 1);
    Frames(1);  // Initialize on the first frame
    ASSERT_EQ(trail->pool.size(), 10u);
    // Held as a Ref because the last check asks about the ghost after it was destroyed, which a
    // raw pointer could not answer.
    Ref<SpriteRenderer> first = trail->pool[0];
    EXPECT_FALSE(first->gameObject().activeSelf());
    Frames(3);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(first->gameObject().parent(), nullptr);  // left behind in the world
    go->transform().SetPosition({5, 0});
    // 0.35 s is just over the 10 / 30 = 0.333 s of a full round, so the first ghost has been
    // placed again since the move to x = 5.
    Seconds(0.35f);  // ten ghosts at 1/30 s: the first one comes round again
    EXPECT_EQ(first->gameObject().transform().position(), Vector2(5, 0));
    // The ghost in use has no parent, so it does not go with the hero through the hierarchy; the
    // check is that it disappears all the same.
    GameObject::Destroy(go);
    Frames(1);
    EXPECT_FALSE(first);
}

}  // namespace
