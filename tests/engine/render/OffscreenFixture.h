#pragma once
// A booted headless application drawing into a small offscreen target, with pixel reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "support/EngineFixture.h"

namespace Testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(Rgba o, int tolerance = 8) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class OffscreenFixture : public EngineFixture {
protected:
    // 320 x 200: the 16:9 frame is 320 x 180 with bars of 10 pixels above and below.
    static constexpr int Width = 320, Height = 200;

    void SetUp() override {
        Boot({});
        std::string error;
        ASSERT_TRUE(Engine::Graphics::CreateOffscreenTarget(Width, Height, error)) << error;
    }
    void TearDown() override {
        Engine::Graphics::ReleaseTarget();
        EngineFixture::TearDown();
    }

    // A camera showing 10 world units high (18 pixels per unit on this target).
    Engine::Camera* MakeCamera(Engine::Color background = {0, 0, 0.5f, 1}) {
        auto* cam = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        cam->orthographicSize = 5;
        cam->backgroundColor = background;
        return cam;
    }

    // Draw one frame and keep its pixels.
    void Draw() {
        Engine::Graphics::RenderFrame();
        int w = 0, h = 0;
        ASSERT_TRUE(Engine::Graphics::target()->ReadPixels(pixels_, w, h));
    }
    // A pixel by screen point (bottom left origin, y up).
    Rgba At(int x, int y) const {
        size_t i = (size_t(Height - 1 - y) * Width + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    // A world point's pixel for the camera of MakeCamera at the origin.
    Rgba AtWorld(float x, float y) const { return At(int(160 + x * 18), int(100 + y * 18)); }

    std::vector<uint8_t> pixels_;
};

}  // namespace Testing
