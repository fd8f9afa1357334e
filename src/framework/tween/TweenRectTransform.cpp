#include "framework/tween/TweenRectTransform.h"

#include <cmath>

namespace ZentrikEngine::Tween {

void TweenRectTransform::Interpolate(float factor) {
    if (!from || !to || !target) return;
    Engine::Transform& t = target->transform();
    const Engine::Transform& a = from->transform();
    const Engine::Transform& b = to->transform();
    if (togglePosition)
        t.SetLocalPosition(Engine::Vector2::LerpUnclamped(a.localPosition(), b.localPosition(), factor));
    if (toggleRotation) {
        // The spherical blend of two turns about the view axis: along the shorter way round.
        float delta = std::remainder(b.rotation() - a.rotation(), 360.0f);
        t.SetRotation(a.rotation() + delta * factor);
    }
    if (toggleLocalScale)
        t.SetLocalScale(Engine::Vector2::LerpUnclamped(a.localScale(), b.localScale(), factor));
}

}  // namespace ZentrikEngine::Tween
