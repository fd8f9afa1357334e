/*
 * Builds small scenes, draws them into the fixture's 320 x 200 target and checks single pixels,
 * pixel counts or renderer state; one test takes a PNG image through encoding and decoding without
 * any target. A scene test creates its camera and objects, advances the application with Frames
 * where a component needs it, and then calls Draw, which replaces the stored pixels that At and
 * AtWorld read. A change to the scene therefore shows only after another Draw. Sorting layers and
 * the worker count are shared beyond a single test, so the tests that change them set them again
 * before they end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/Workers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Png.h"
#include "engine/render/ShapeDraw.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DissolveTransition.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Engine;
using Testing::Rgba;

namespace {

// Background is the default colour of MakeCamera in bytes: a blue of 0.5 is 127.5, taken as 128.
// Near ignores alpha and allows 8 steps per channel unless told otherwise.
const Rgba Red{255, 0, 0, 255}, Green{0, 255, 0, 255}, Blue{0, 0, 255, 255}, Background{0, 0, 128, 255},
    Black{0, 0, 0, 255}, White{255, 255, 255, 255};

// Returns the component so that a caller can go on to set its order, outline or tint; the object
// is reached through it.
SpriteRenderer* MakeSprite(const char* name, ShapeKind shape, Vector2 at, Vector2 size, Color color) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite.shape = shape;
    s->sprite.size = size;
    s->sprite.color = color;
    return s;
}

TEST(PngTest, ImagesAreCompressedAndReadBackExactly) {
    // A screenshot-like image: flat areas of colour with a few hard edges, and one noisy corner.
    const int w = 640, h = 360;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            bool disc = (x - 320) * (x - 320) + (y - 180) * (y - 180) < 80 * 80;
            p[0] = disc ? 220 : 20;
            // The cast keeps only the low byte, which makes the corner noisy: at (99, 99) the sum
            // 3069 + 1683 = 4752 becomes 144.
            p[1] = uint8_t(x < 100 && y < 100 ? (x * 31 + y * 17) : 40);
            p[2] = uint8_t(y < h / 2 ? 60 : 90);
            p[3] = 255;
        }
    std::string error;
    std::vector<uint8_t> png = Png::Encode(w, h, rgba.data(), w * 4, error);
    ASSERT_FALSE(png.empty()) << error;
    // The raw image is 640 * 360 * 4 = 921600 bytes, so the file must stay under 46080.
    EXPECT_LT(png.size(), rgba.size() / 20) << "compressed, not stored";

    int rw = 0, rh = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(Png::Decode(png, rw, rh, back, error)) << error;
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_TRUE(back == rgba) << "lossless";

    // Forty bytes hold the signature and the IHDR chunk, 33 together, and break off 7 bytes into
    // what follows. The header alone must not count as an image. An image of no width must
    // likewise give no bytes.
    EXPECT_FALSE(Png::Decode(std::vector<uint8_t>(png.begin(), png.begin() + 40), rw, rh, back, error));
    EXPECT_TRUE(Png::Encode(0, 10, rgba.data(), 0, error).empty());
}

class RenderTest : public Testing::OffscreenFixture {};

TEST_F(RenderTest, ShapesLandWhereTheCameraPutsThemInTheLetterboxedFrame) {
    MakeCamera();
    MakeSprite("Disc", ShapeKind::Circle, {2, 0}, {2, 2}, Color::red());
    MakeSprite("Far", ShapeKind::Box, {40, 0}, {1, 1}, Color::green());  // outside the view
    Frames(1);
    Draw();
    EXPECT_TRUE(AtWorld(2, 0).Near(Red)) << AtWorld(2, 0);
    EXPECT_TRUE(AtWorld(2.8f, 0).Near(Red)) << "inside the radius";
    // The point lies 0.75 from the centre both ways, about 1.06 away and so beyond the radius of
    // 1, yet inside the 2 x 2 square around the disc.
    EXPECT_TRUE(AtWorld(2.75f, 0.75f).Near(Background)) << "outside the circle, inside its box";
    EXPECT_TRUE(AtWorld(0, 0).Near(Background));
    // The frame fills rows 10 to 189 of the 200, so rows 5 and 195 fall in the bars, which stay
    // black and do not take the camera's background.
    EXPECT_TRUE(At(160, 5).Near(Black)) << "the bar under the 16:9 frame";
    EXPECT_TRUE(At(160, 195).Near(Black)) << "the bar above";
}

TEST_F(RenderTest, SortingLayersThenOrdersDecideWhatIsOnTop) {
    // Layers are listed from back to front. The list outlives this test's objects, which is why it
    // is cut down to one layer at the end.
    SortingLayers::Define({"Background", "Default", "Foreground"});
    MakeCamera();
    // Same place: order beats creation, layer beats order.
    MakeSprite("Top", ShapeKind::Box, {-3, 0}, {2, 2}, Color::blue())->sortingOrder = 1;
    // Created after Top and still drawn beneath it, because order 0 comes before order 1.
    MakeSprite("Under", ShapeKind::Box, {-3, 0}, {2, 2}, Color::green())->sortingOrder = 0;
    auto* front = MakeSprite("Front", ShapeKind::Box, {3, 0}, {2, 2}, Color::red());
    front->SetSortingLayerName("Foreground");
    // An order of -10 loses to the 50 of Back within one layer, so red can only win here if the
    // layer is compared first.
    front->sortingOrder = -10;
    MakeSprite("Back", ShapeKind::Box, {3, 0}, {2, 2}, Color::green())->sortingOrder = 50;
    auto* behind = MakeSprite("Behind", ShapeKind::Box, {0, 3}, {2, 2}, Color::red());
    behind->SetSortingLayerName("Background");
    MakeSprite("Middle", ShapeKind::Box, {0, 3}, {2, 2}, Color::green());
    Draw();
    EXPECT_TRUE(AtWorld(-3, 0).Near(Blue)) << AtWorld(-3, 0);
    EXPECT_TRUE(AtWorld(3, 0).Near(Red)) << AtWorld(3, 0);
    EXPECT_TRUE(AtWorld(0, 3).Near(Green)) << AtWorld(0, 3);
    SortingLayers::Define({"Default"});
}

TEST_F(RenderTest, RenderersSwitchedOffAndOnKeepTheirEnablingOrder) {
    // Creation order breaks ties in drawing, so the list must keep it through holes and their closing.
    std::vector<GameObject*> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(
            &MakeSprite(("s" + std::to_string(i)).c_str(), ShapeKind::Box, {0, 0}, {1, 1}, Color::red())
                 ->gameObject());
    // Names the listed renderers in list order, leaving out those that do not belong to this test.
    auto listed = [&] {
        std::string out;
        for (Renderer* r : Renderer::allRenderers())
            if (std::find(made.begin(), made.end(), &r->gameObject()) != made.end())
                out += r->gameObject().name() + " ";
        return out;
    };
    for (int i : {1, 2, 3, 4, 5}) made[size_t(i)]->SetActive(false);  // most of them: the holes close
    // Switching on appends at the end and does not return to the old place. With s1 to s5 off, s0
    // s6 s7 remain and s2 joins behind s7; then s6 leaves, s3 is appended, and the result is s0 s7
    // s2 s3.
    made[2]->SetActive(true);
    EXPECT_EQ(listed(), "s0 s6 s7 s2 ");
    made[6]->SetActive(false);
    made[3]->SetActive(true);
    EXPECT_EQ(listed(), "s0 s7 s2 s3 ");
}

TEST_F(RenderTest, OutlinesTintsLinesAndCullingVisibility) {
    MakeCamera();
    auto* s = MakeSprite("Outlined", ShapeKind::Box, {-4, 0}, {2, 2}, Color::white());
    s->sprite.outlineColor = Color::green();
    // The outline lies outside the box: the box spans x -5 to -3 and the outline reaches on to
    // -5.5, so the sample at -5.25 falls in the outline.
    s->sprite.outlineWidth = 0.5f;
    s->tint = Color::red();  // the tint multiplies everything: white becomes red, green becomes black
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, -3}, {4, -3}});
    // A width of 1 around y = -3 covers -3.5 to -2.5, which leaves the sample at y = -2 on the
    // background.
    line->startWidth = line->endWidth = 1;
    line->startColor = line->endColor = Color::green();
    auto* far = MakeSprite("Far", ShapeKind::Box, {40, 0}, {1, 1}, Color::green());
    int invisible = 0;
    // The event marks a change from visible to invisible, so a renderer that starts outside the
    // view does not raise it. Far has to be drawn inside the view once before its second departure
    // counts.
    far->onBecameInvisible.AddListener([&] { ++invisible; });
    Draw();
    EXPECT_TRUE(AtWorld(-4, 0).Near(Red)) << AtWorld(-4, 0);
    EXPECT_TRUE(AtWorld(-5.25f, 0).Near(Black)) << "the outline, tinted";
    EXPECT_TRUE(AtWorld(2, -3).Near(Green)) << AtWorld(2, -3);
    EXPECT_TRUE(AtWorld(2, -2).Near(Background));
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(far->isVisible());
    EXPECT_EQ(invisible, 0) << "it was never visible";
    far->transform().SetPosition({0, 3});
    Draw();
    EXPECT_TRUE(far->isVisible());
    far->transform().SetPosition({40, 3});
    // Visibility is settled by drawing: each move needs a Draw of its own, or the visit inside the
    // view would go unnoticed.
    Draw();
    EXPECT_EQ(invisible, 1);
}

TEST_F(RenderTest, TrailsFollowTheObjectAndANegativeTimeDropsThem) {
    MakeCamera();
    GameObject* o = GameObject::Create("Mover");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(1);
    trail->startWidth = trail->endWidth = 0.6f;
    trail->startColor = trail->endColor = Color::green();
    // Eleven steps of 0.4 take the object from x = -4 to 0. A frame runs after each one so that
    // the trail can record the path; a single jump would give it no points in between.
    for (int i = 0; i <= 10; ++i) {
        o->transform().SetPosition({-4.0f + 0.4f * float(i), 0});
        Frames(1);
    }
    Draw();
    EXPECT_GT(trail->pointCount(), 5u);
    EXPECT_TRUE(AtWorld(-2, 0).Near(Green)) << AtWorld(-2, 0);
    trail->SetTime(-1);  // a pooled object showing up elsewhere
    // The move happens while the time is negative, so no streak is left between the old place and
    // the new one.
    o->transform().SetPosition({3, 3});
    Frames(1);
    Draw();
    EXPECT_EQ(trail->pointCount(), 0u);
    EXPECT_TRUE(AtWorld(-2, 0).Near(Background));
}

// Draws with the immediate-mode drawer for every camera.
class Rings : public ShapeDrawer {
public:
    void DrawShapes(const Camera& camera) override {
        // Shapes are drawn only while a command is alive, so this object must stay in scope for
        // all the calls below.
        ShapeDraw::Command command(camera);
        ShapeDraw::PushMatrix();
        ShapeDraw::SetMatrix(Affine2D::Translate({-3, 0}));
        ShapeDraw::Ring(1.5f, 0.6f, Color::red());
        // SetMatrix replaces the current matrix and does not multiply onto it; otherwise the two
        // translations would cancel out and the pie would sit at the origin.
        ShapeDraw::SetMatrix(Affine2D::Translate({3, 0}));
        // A pie from 0 to 90 degrees, four-corner colours all green.
        ShapeDraw::Disc(false, true, 2, 0, DiscColors::Flat(Color::green()), 0, PI / 2, ArcEndCap::None);
        // Brings back the matrix saved by PushMatrix, so the polygon below is drawn around the
        // origin, over the blue box.
        ShapeDraw::PopMatrix();
        ShapeDraw::blendMode = ShapeBlendMode::Transparent;
        ShapeDraw::RegularPolygon(6, 1, 0, Color::white(), false, 0.5f, 0);
    }
};

TEST_F(RenderTest, TheShapeDrawerDrawsRingsPiesAndPolygonsOverTheWorld) {
    MakeCamera();
    // Even an order of 1000 must not lift a renderer above the shapes, which come after the world.
    MakeSprite("Under", ShapeKind::Box, {0, 0}, {1, 1}, Color::blue())->sortingOrder = 1000;
    GameObject::Create("Shapes")->AddComponent<Rings>();
    Draw();
    EXPECT_TRUE(AtWorld(-3 + 1.5f, 0).Near(Red)) << "on the ring";
    EXPECT_TRUE(AtWorld(-3, 0).Near(Background)) << "the ring's hole";
    // Seen from the pie's centre the sample is (1, 1): 1.41 away, within the radius of 2, and at
    // 45 degrees. The next one, (-1, 1), is at 135 degrees and outside the arc.
    EXPECT_TRUE(AtWorld(3 + 1, 1).Near(Green)) << "inside the pie's quarter";
    EXPECT_TRUE(AtWorld(3 - 1, 1).Near(Background)) << "outside it";
    EXPECT_TRUE(AtWorld(0, 0).Near(White)) << "shapes draw over the world's renderers";
    // Outside a command nothing is drawn (and nothing fails).
    ShapeDraw::Ring(1, 1, Color::red());
}

TEST_F(RenderTest, CanvasGroupAlphaFadesTheInterfaceOverTheWorld) {
    MakeCamera({0, 0, 0, 1});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* r = panel->AddComponent<RectTransform>();
    r->SetSizeDelta({600, 600});
    r->SetAnchoredPosition({-480, 0});  // left of centre: screen x 160 - 80 = 80
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<Image>()->color = Color::white();
    GameObject* inner = GameObject::Create("Inner", panel);
    // Canvas units are 1920 to the frame's 320 pixels, six to a pixel. The panel is 100 pixels
    // wide, x 30 to 130, and this one 20, x 70 to 90. So x = 60 shows the panel alone and x = 80
    // shows both.
    inner->AddComponent<RectTransform>()->SetSizeDelta({120, 120});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    inner->AddComponent<Image>()->color = Color::red();
    GameObject* solid = GameObject::Create("Solid", canvas);
    solid->AddComponent<RectTransform>()->SetAnchoredPosition({480, 0});
    solid->AddComponent<Image>()->color = Color::green();
    Draw();
    EXPECT_TRUE(At(60, 100).Near({128, 128, 128, 255})) << At(60, 100);
    // Red at a quarter (0.5 x 0.5) over the half-white panel.
    EXPECT_TRUE(At(80, 100).Near({159, 96, 96, 255})) << At(80, 100);
    EXPECT_TRUE(At(240, 100).Near(Green)) << At(240, 100);
    // Now only the group's own 0.5 applies: red over the panel's 128 gives 127.5 + 64 = 191, and
    // the other channels halve to 64.
    innerGroup->ignoreParentGroups = true;
    Draw();
    EXPECT_TRUE(At(80, 100).Near({191, 64, 64, 255})) << At(80, 100);
}

TEST_F(RenderTest, FilledImagesShowTheirFillAmount) {
    MakeCamera({0, 0, 0, 1});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    // Builds one white filled image of 400 x 400 units, about 67 pixels a side on this target.
    auto make = [&](const char* name, Vector2 at, FillMethod method, int origin, float amount) {
        GameObject* o = GameObject::Create(name, canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta({400, 400});
        r->SetAnchoredPosition(at);
        auto* img = o->AddComponent<Image>();
        img->type = Image::Type::Filled;
        img->fillMethod = method;
        img->fillOrigin = origin;
        img->SetFillAmount(amount);
        img->color = Color::white();
        return img;
    };
    make("Bar", {-600, 0}, FillMethod::Horizontal, 0, 0.25f);  // screen x 40 +- 33
    make("Clock", {600, 0}, FillMethod::Radial360, 2, 0.25f);  // top origin, clockwise: the top-right quarter
    Draw();
    // The bar's centre is at 160 - 600 / 6 = 60, so it runs from about x 27 to 93 and a quarter of
    // it ends near 43. That puts 35 inside the fill and 50 beyond it.
    EXPECT_TRUE(At(35, 100).Near(White)) << "the filled left quarter";
    EXPECT_TRUE(At(50, 100).Near(Black)) << "beyond the fill";
    // The clock is centred on (260, 100) and reaches about 33 pixels each way, so these three
    // samples lie in three different quarters of it.
    EXPECT_TRUE(At(290, 120).Near(White)) << "top right";
    EXPECT_TRUE(At(245, 120).Near(Black)) << "top left";
    EXPECT_TRUE(At(290, 80).Near(Black)) << "bottom right";
}

TEST_F(RenderTest, WorldTextDrawsGlyphs) {
    MakeCamera({0, 0, 0, 1});
    auto* t = GameObject::Create("Damage")->AddComponent<TextRenderer>();
    t->text = "88";
    t->style.fontSize = 2;
    t->SetColor(Color::yellow());
    Draw();
    // Yellow has full red and the background none, so the red channel alone tells glyph pixels.
    // The count over the 40 x 40 window at the centre does not depend on the exact shape of the
    // digits.
    int lit = 0;
    for (int x = 140; x < 180; ++x)
        for (int y = 80; y < 120; ++y) lit += At(x, y).r > 128;
    EXPECT_GT(lit, 40);
}

TEST_F(RenderTest, TheDissolveCoversTheScreenAsItsCutOffRises) {
    MakeCamera();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* cover = GameObject::Create("Transition", canvas);
    cover->AddComponent<RectTransform>()->Stretch();
    auto* dissolve = cover->AddComponent<DissolveTransition>();
    // Gives the covered share of the 16:9 frame. Rows 0 to 9 and 190 to 199 are left out because
    // the bars are black too and would count as covered.
    auto covered = [&] {
        int n = 0;
        for (int y = 10; y < 190; ++y)
            for (int x = 0; x < Width; ++x) n += At(x, y).Near(Black, 2);
        return double(n) / (Width * 180);
    };
    Draw();
    EXPECT_EQ(covered(), 0.0);
    EXPECT_EQ(EventSystem::Raycast({160, 100}), nullptr) << "uncovered, it lets the pointer through";
    // Zero is the middle of the effect and not its start: between 38 and 62 percent of the frame
    // must be covered, and the object already takes the pointer.
    dissolve->SetCutOff(0);
    Draw();
    EXPECT_NEAR(covered(), 0.5, 0.12);
    EXPECT_EQ(EventSystem::Raycast({160, 100}), cover);
    dissolve->SetCutOff(1);
    Draw();
    EXPECT_EQ(covered(), 1.0);
}

TEST_F(RenderTest, SeeThroughShapesBlendOnceEverywhereAndOverlapsBlendTwice) {
    MakeCamera();
    // Turned boxes and discs are made of many triangles: a pixel on an inner edge drawn twice
    // would show darker or lighter than the rest.
    auto* box = MakeSprite("Box", ShapeKind::Box, {-3, 0}, {4, 4}, Color{1, 0, 0, 0.5f});
    box->transform().SetLocalRotation(30);
    MakeSprite("Disc", ShapeKind::Circle, {3, 0}, {4, 4}, Color{1, 0, 0, 0.5f});
    MakeSprite("Over", ShapeKind::Circle, {3, 0}, {1, 1}, Color{1, 0, 0, 0.5f});
    Draw();
    // Half red over the background (0, 0, 128) gives (128, 0, 64); a second layer of the same
    // gives (191, 0, 32). The checks use a tolerance of 3, far below the gap between the two.
    const Rgba once{128, 0, 64, 255}, twice{191, 0, 32, 255};
    // Steps of 0.05 units are 0.9 pixels on the disc, fine enough to meet thin seams. The furthest
    // disc sample, (1.4, 1.2), is 1.84 from the centre and inside the radius of 2. Scaled by 0.7,
    // the box samples stay within 1.3 of its centre, inside it at any rotation.
    for (float x = -1.4f; x <= 1.4f; x += 0.05f)
        for (float y : {-1.2f, -0.6f, 0.0f, 0.03f, 0.6f, 1.2f}) {
            EXPECT_TRUE(AtWorld(-3 + x * 0.7f, y * 0.7f).Near(once, 3)) << "box " << x << ", " << y;
            // Leaves out the middle, where the small disc of radius 0.5 adds a second layer.
            if (std::fabs(x) > 0.6f || std::fabs(y) > 0.6f) {
                EXPECT_TRUE(AtWorld(3 + x, y).Near(once, 3))
                    << "disc " << x << ", " << y << AtWorld(3 + x, y);
            }
        }
    EXPECT_TRUE(AtWorld(3, 0).Near(twice, 3)) << AtWorld(3, 0);

    // Shapes far off the screen or at no place at all draw nothing and break nothing.
    MakeSprite("Far", ShapeKind::Circle, {3e9f, -3e9f}, {1e9f, 1e9f}, Color::green());
    MakeSprite("Nowhere", ShapeKind::Box, {std::nanf(""), 0}, {1, 1}, Color::green());
    Draw();
    EXPECT_TRUE(AtWorld(3, 0).Near(twice, 3)) << AtWorld(3, 0);
}

TEST_F(RenderTest, AWarmFrameMakesFewDrawCalls) {
    MakeCamera();
    // Two kinds of shape and three orders alternate from one object to the next, so the sorted
    // list keeps switching between circles and stars. A batch that ended at each change of shape
    // would take far more than two calls.
    for (int i = 0; i < 200; ++i)
        MakeSprite("S", i % 2 ? ShapeKind::Circle : ShapeKind::Star, {float(i % 20) - 10, float(i / 20) - 5},
                   {0.5f, 0.5f}, Color::red())
            ->sortingOrder = i % 3;
    // The first frame only warms up what is kept between frames; the count below belongs to the
    // second.
    Draw();
    Draw();
    EXPECT_LE(Graphics::target()->lastDrawCalls(), 2) << "one background and one batch of shapes";
}

// The frame's rows drawn in bands on several threads give exactly the pixels of one pass: shapes
// that straddle the bands' edges, see-through shapes over one another, colour gradients, outlines
// and text, all at once.
TEST_F(RenderTest, BandsOnWorkerThreadsDrawExactlyWhatOnePassDraws) {
    MakeCamera();
    const ShapeKind kinds[] = {ShapeKind::Circle, ShapeKind::Box, ShapeKind::Capsule, ShapeKind::Triangle,
                               ShapeKind::Star};
    // Fifteen columns and eight rows of shapes. Rows are 1.21 units apart, about 21.8 pixels, so
    // the shapes meet the pixel rows at differing offsets. The varied sizes and turns add to that,
    // and every second shape is half transparent.
    for (int i = 0; i < 120; ++i) {
        auto* s = MakeSprite("S", kinds[i % 5], {float(i % 15) - 7.3f, float(i / 15) * 1.21f - 4.6f},
                             {1.3f + float(i % 4) * 0.4f, 1.1f},
                             Color(float(i % 7) / 7, 0.4f, 0.8f, i % 2 ? 0.5f : 1));
        s->transform().SetLocalRotation(float(i * 23 % 360));
        s->sprite.outlineWidth = i % 3 == 0 ? 0.1f : 0;
        s->sprite.outlineColor = Color{1, 1, 0, 0.7f};
        s->sortingOrder = i % 3;
    }
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-8, -5}, {0, 4}, {8, -5}});
    line->startWidth = 0.8f;
    line->endWidth = 0.2f;
    line->startColor = Color{1, 0, 0, 0.6f};
    line->endColor = Color{0, 1, 0, 1};
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 6; ++i) {
        GameObject* label = GameObject::Create("Label", canvas);
        auto* r = label->AddComponent<RectTransform>();
        r->SetSizeDelta({900, 120});
        r->SetAnchoredPosition({float(i % 2) * 600 - 300, float(i) * 170 - 420});
        auto* text = label->AddComponent<Text>();
        text->fontSize = 64 + i * 9;
        text->SetText("<color=#ffffff80>Wave</color> " + std::to_string(i * 1237));
    }

    Workers::SetCount(1);
    Draw();
    // A copy is needed because the next Draw overwrites the stored pixels.
    const std::vector<uint8_t> onePass = pixels_;
    Workers::SetCount(4);
    Draw();
    // Set before the assertion below, which leaves the test at once on failure and would otherwise
    // leave four workers behind for later tests.
    Workers::SetCount(0);
    ASSERT_EQ(pixels_.size(), onePass.size());
    // Counts differing bytes, not pixels, and allows no tolerance: blending in bands must round
    // exactly as one pass does.
    size_t differing = 0;
    for (size_t i = 0; i < pixels_.size(); ++i) differing += pixels_[i] != onePass[i];
    EXPECT_EQ(differing, 0u);
    // Two empty frames would be equal as well, so at least half of the 57600 frame pixels must
    // differ from the background for the comparison to mean anything.
    size_t background = 0;
    for (int y = 10; y < 190; ++y)
        for (int x = 0; x < Width; ++x) background += At(x, y).Near(Background, 0);
    EXPECT_LT(background, size_t(Width) * 180 / 2) << "most of the frame is drawn on";
}

}  // namespace
