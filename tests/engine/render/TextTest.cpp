/*
 * Checks text from the font files up to the pixels: which characters a face provides, how tags,
 * wrapping and alignment place glyphs, and what reaches the target. The font and layout tests work
 * without a scene, while the rendering tests use the offscreen fixture and read back a drawn
 * frame. One of them calls the rasteriser directly and compares two ways of drawing the same glyph
 * quads. The font file paths are shared by all text, so the test that changes them puts the old
 * ones back.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftRaster.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

const std::string Vietnamese =
    "Người chơi đã đạt cấp độ mới! Tiếng Việt: ẮẰẲẴẶ ặ ỡ ự ỹ Đ đ ơ ư — Nhận thưởng mỗi ngày";

TEST(FontTest, DejaVuSansHasEveryGlyphOfVietnamese) {
    for (bool bold : {false, true}) {
        FontFace* face = FontLibrary::Get(bold, 32);
        ASSERT_NE(face, nullptr) << "the DejaVu fonts (fonts-dejavu-core) are needed";
        size_t i = 0;
        while (i < Vietnamese.size()) {
            // NextCodePoint moves i past the bytes it reads, which is what ends the loop; one
            // letter here can take up to three bytes.
            uint32_t cp = NextCodePoint(Vietnamese, i);
            EXPECT_TRUE(face->Provides(cp)) << "U+" << std::hex << cp << (bold ? " (bold)" : "");
        }
    }
}

TEST(TextLayoutTest, RichTagsSetColourWeightAndSize) {
    TextStyle style;
    style.fontSize = 20;
    style.color = Color::white();
    style.wrap = false;
    TextLayout layout;
    // Four tagged letters and the four characters of the unknown tag with its x make the 8 glyphs
    // expected below. The percentage is taken from the style's size, so 50% of 20 gives 10 pixels.
    layout.Update("<color=#FF0000>r</color><b>b</b><size=40>s</size><size=50%>h</size><i>x", style, {0, 0},
                  1);
    const auto& g = layout.glyphs();
    // r, b, s, h, then "<i>x" as it stands: the tag is not one of ours.
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].color, Color::red());
    EXPECT_EQ(g[1].color, Color::white()) << "</color> restores the colour";
    EXPECT_TRUE(g[1].face->bold());
    EXPECT_FALSE(g[2].face->bold());
    EXPECT_EQ(g[2].face->pixelSize(), 40);
    EXPECT_EQ(g[3].face->pixelSize(), 10);
    EXPECT_EQ(g[4].codePoint, uint32_t('<'));
    EXPECT_EQ(g[0].face->pixelSize(), 20);
    Color c;
    EXPECT_TRUE(TextLayout::ParseColor("yellow", c));
    EXPECT_FALSE(TextLayout::ParseColor("#GG0000", c));
}

TEST(TextLayoutTest, WordsWrapInTheBoxAndLinesAlign) {
    TextStyle style;
    style.fontSize = 20;
    style.alignment = TextAnchor::UpperRight;
    TextLayout layout;
    layout.Update("one two three four", style, {80, 200}, 1);
    const auto& g = layout.glyphs();
    ASSERT_FALSE(g.empty());
    // Baselines grow downwards, so a larger one means a later line.
    EXPECT_GT(g.back().baseline, g.front().baseline) << "wrapped onto later lines";
    EXPECT_LE(layout.textSize().x, 80.0f);
    // Right aligned: each line's last letter ends near the box's right edge.
    const LaidGlyph& last = g.back();
    EXPECT_NEAR(last.x + float(last.face->Metrics(last.codePoint).advance), 80, 2);
    // Laid out again only when something changed.
    EXPECT_FALSE(layout.Update("one two three four", style, {80, 200}, 1));
    // The scale alone has changed here, from 1 to 2, and that is enough to need a new layout.
    EXPECT_TRUE(layout.Update("one two three four", style, {80, 200}, 2));
}

class TextRenderTest : public Testing::OffscreenFixture {};

TEST_F(TextRenderTest, AVietnameseLineDrawsEveryGlyph) {
    MakeCamera({0, 0, 0, 1});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", canvas);
    label->AddComponent<RectTransform>()->SetSizeDelta({1800, 300});
    auto* text = label->AddComponent<Text>();
    text->SetText(Vietnamese);
    text->fontSize = 48;
    text->alignment = TextAnchor::MiddleCenter;
    Draw();
    size_t codePoints = 0, i = 0;
    while (i < Vietnamese.size()) {
        NextCodePoint(Vietnamese, i);
        ++codePoints;
    }
    // Each code point has its glyph, spaces included, even where the line wraps. Counting bytes
    // would give a larger number, as the accented letters take several each.
    EXPECT_EQ(text->layout().glyphs().size(), codePoints);
    EXPECT_GT(text->layout().glyphs().back().baseline, text->layout().glyphs().front().baseline) << "wrapped";
    int lit = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 0; x < Width; ++x) lit += At(x, y).r > 100;
    EXPECT_GT(lit, 300);
}

// Glyph quads drawn with the atlas's runs of transparent texels must come out exactly as when every
// texel is read: glyphs with holes and wide empty rows, at scales that step the texture by more
// and by less than a texel a pixel, from fractional pixel positions, partly clipped.
TEST_F(TextRenderTest, SkippedTransparentTexelsDrawGlyphsWithHolesExactlyAsEveryTexelWould) {
    // The atlas belongs to the target, so this test needs the fixture even though it draws to
    // surfaces of its own.
    GlyphAtlas& atlas = Graphics::target()->atlas();
    FontFace* face = FontLibrary::Get(true, 40);
    ASSERT_NE(face, nullptr);
    const int W = 400, H = 120;
    SDL_Surface* skipping = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* reading = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(skipping && reading);
    const SDL_Color colors[] = {{255, 255, 255, 255}, {250, 120, 30, 255}, {90, 200, 255, 140}};
    for (float scale : {1.0f, 0.66f, 1.37f, 2.5f})
        for (const SDL_Color& color : colors) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << ", alpha " << int(color.a));
            // Both surfaces start from the same opaque colour. It gives the half-transparent
            // glyphs something to blend with and later tells untouched pixels from drawn ones.
            SDL_FillRect(skipping, nullptr, 0xFF402010);
            SDL_FillRect(reading, nullptr, 0xFF402010);
            float x = -7.3f;  // the first glyph starts left of the target
            for (char c : std::string("o8%@B#mi")) {
                const AtlasGlyph& g = atlas.Get(*face, uint32_t(c));
                ASSERT_NE(g.texture, nullptr);
                const SoftRaster::TexturePixels* pixels = SoftRaster::Find(g.texture);
                // Without the runs both sides would read every texel and the comparison would
                // prove nothing.
                ASSERT_TRUE(pixels && pixels->clearRun);
                // A copy, so that dropping the runs does not touch the entry the atlas texture
                // really uses.
                SoftRaster::TexturePixels everyTexel = *pixels;
                everyTexel.clearRun = nullptr;
                // The texture advances by 1 / scale texels for each pixel: 0.4 at scale 2.5 and
                // about 1.5 at 0.66. The start at 10.6 keeps the quad off whole pixel rows.
                float x1 = x + float(g.width) * scale, y0 = 10.6f, y1 = y0 + float(g.height) * scale;
                SDL_Vertex v[4] = {{{x, y0}, color, {g.u0, g.v0}},
                                   {{x1, y0}, color, {g.u1, g.v0}},
                                   {{x1, y1}, color, {g.u1, g.v1}},
                                   {{x, y1}, color, {g.u0, g.v1}}};
                // Two triangles share the diagonal from corner 0 to corner 2; with the
                // half-transparent colour, a pixel drawn twice there would show.
                const int quad[6] = {0, 1, 2, 0, 2, 3};
                DrawClip clip{0, 0, W - 30, H};  // the last glyphs are cut on the right
                SoftRaster::Triangles(*skipping, v, quad, 6, pixels, ShapeBlendMode::Transparent, clip);
                SoftRaster::Triangles(*reading, v, quad, 6, &everyTexel, ShapeBlendMode::Transparent, clip);
                x = x1 + 3.2f;
            }
            // Reading the pixels as one array relies on rows without padding, here 400 pixels of 4
            // bytes.
            const auto* a = static_cast<const uint32_t*>(skipping->pixels);
            const auto* b = static_cast<const uint32_t*>(reading->pixels);
            int differing = 0, drawn = 0;
            for (int i = 0; i < W * H; ++i) {
                differing += a[i] != b[i];
                drawn += b[i] != 0xFF402010;
            }
            EXPECT_EQ(differing, 0);
            // Guards against two surfaces that match only because nothing was drawn on them.
            EXPECT_GT(drawn, 1000) << "the glyphs were drawn";
        }
    SDL_FreeSurface(skipping);
    SDL_FreeSurface(reading);
}

TEST_F(TextRenderTest, AMissingFontIsReportedAndDrawsNothing) {
    MakeCamera({0, 0, 0, 1});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = GameObject::Create("Label", canvas);
    label->AddComponent<RectTransform>()->SetSizeDelta({1800, 300});
    auto* text = label->AddComponent<Text>();
    text->SetText("HELLO");
    text->fontSize = 120;
    // Kept as copies, since the next call replaces the paths and they are needed to restore them.
    std::string regular = FontLibrary::RegularFile(), bold = FontLibrary::BoldFile();
    FontLibrary::SetFontFiles("/nonexistent/Missing.ttf", "/nonexistent/Missing-Bold.ttf");
    Log::BeginCapture();
    Draw();
    // The second frame meets the same missing file again, which shows that the message is not
    // repeated for every frame.
    Draw();
    std::string log = Log::EndCapture();
    FontLibrary::SetFontFiles(regular, bold);
    EXPECT_NE(log.find("'/nonexistent/Missing.ttf' is missing"), std::string::npos) << log;
    // The search starts one character after the first match, so any hit would be a second message.
    EXPECT_EQ(log.find("is missing", log.find("is missing") + 1), std::string::npos) << "said once";
    int lit = 0;
    for (int y = 10; y < 190; ++y)
        for (int x = 0; x < Width; ++x) lit += At(x, y).r > 100;
    EXPECT_EQ(lit, 0);
    // The text itself has not been touched since, so the layout must recover from the change of
    // font files alone.
    Draw();
    EXPECT_FALSE(text->layout().glyphs().empty()) << "back once the font is there";
}

}  // namespace
