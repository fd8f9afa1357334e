/*
 * Swaps a renderer's sprite when the driven value crosses criticalValue, showing the start sprite
 * cached by OnEnter below it.
 */
#include "framework/tween/TweenSpriteRender.h"

namespace ZentrikEngine::Tween {

namespace {
// Equality is field by field, so a field left out here would not count as a difference in Read.
bool SameSprite(const Engine::ShapeSprite& a, const Engine::ShapeSprite& b) {
    return a.shape == b.shape && a.size == b.size && a.color == b.color && a.outlineColor == b.outlineColor &&
           a.outlineWidth == b.outlineWidth && a.glyph == b.glyph && a.glyphColor == b.glyphColor &&
           a.glyphScale == b.glyphScale;
}
}  // namespace

void TweenSpriteRender::OnEnter() {
    TweenTargetTrack::OnEnter();
    if (!sprite) return;
    if (startFromTarget)
        cacheSprite = target ? std::optional(target->sprite) : std::nullopt;
    else
        cacheSprite = spriteFrom;
}

void TweenSpriteRender::Write(const float& v) {
    if (!target) return;
    // Reaching criticalValue exactly already shows sprite; an empty choice leaves the target
    // unchanged.
    const std::optional<Engine::ShapeSprite>& show = v >= criticalValue ? sprite : cacheSprite;
    if (show) target->sprite = *show;
}

float TweenSpriteRender::Read() const {
    // With criticalValue 0.5 this reads 0, otherwise 1.
    if (target && !(sprite && SameSprite(target->sprite, *sprite))) return criticalValue - 0.5f;
    return criticalValue + 0.5f;
}

}  // namespace ZentrikEngine::Tween
