/*
 * Keeps a list of the enabled cameras and converts between world units and target pixels. The
 * conversions share one scale, PixelsPerUnit, taken from the current viewport's height, so results
 * change with the viewport.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Graphics.h"

namespace Engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

// The live list in order of enabling, not of depth; enabling or disabling a camera while walking
// it invalidates the walk.
const std::vector<Camera*>& Camera::allCameras() {
    return Cameras();
}

Camera* Camera::main() {
    for (Camera* c : Cameras())
        if (c->gameObject().tag() == "MainCamera") return c;
    return Cameras().empty() ? nullptr : Cameras().front();
}

float Camera::PixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero. A viewport 1080 high at size
    // 15 gives 36.
    return Graphics::viewport().h / (2.0f * std::max(orthographicSize, 1e-4f));
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
    ScreenRect v = Graphics::viewport();
    return v.center() + (world - transform().position()) * PixelsPerUnit();
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const {
    ScreenRect v = Graphics::viewport();
    return transform().position() + (screen - v.center()) / PixelsPerUnit();
}

void Camera::ViewBounds(Vector2& min, Vector2& max) const {
    ScreenRect v = Graphics::viewport();
    // At 1920 x 1080 and 36 pixels per unit, half is about 26.7 by 15.
    Vector2 half = Vector2{v.w, v.h} / (2 * PixelsPerUnit());
    Vector2 p = transform().position();
    min = p - half;
    max = p + half;
}

}  // namespace Engine
