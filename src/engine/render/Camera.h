#pragma once
// An orthographic camera: it looks at the world plane from its object's position; its size is
// half the height of the view in world units. Every camera draws into the letterboxed frame of the
// target (the reference 1920 x 1080 frame scaled to fit), cameras of lower depth first.
//
// Screen points are pixels of the render target with the origin at the bottom left, y up.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {

class Camera : public Component {
public:
    // Half the view's height in world units: 15 shows 30 units high, 53.3 wide in the 16:9 frame,
    // so a map of 40 x 30 units fits.
    float orthographicSize = 15;
    static constexpr Color DefaultBackground{0.08f, 0.09f, 0.12f, 1};
    Color backgroundColor = DefaultBackground;
    bool clearBackground = true;  // false: draw over what cameras of lower depth drew
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects of layer n
    // High-dynamic-range rendering: switched with the glow effect; it changes nothing else here.
    bool allowHDR = false;

    // The camera tagged "MainCamera", else the first enabled camera; nullptr when there is none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    // Pixels of the target per world unit.
    float PixelsPerUnit() const;
    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    // The world rectangle the camera shows.
    void ViewBounds(Vector2& min, Vector2& max) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
