#pragma once
// Tweens of the world renderers' colours. Each tween has its renderer as target, so it dies with it.

#include "engine/Tween.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace Engine {

inline TweenHandle TweenColor(SpriteRenderer& r, Color end, float duration) {
    SpriteRenderer* p = &r;
    return Tween::To<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration)
        .SetTarget(p);
}
inline TweenHandle TweenAlpha(SpriteRenderer& r, float end, float duration) {
    SpriteRenderer* p = &r;
    return Tween::ToAlpha([p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration)
        .SetTarget(p);
}
// The multiplying tint (an actor's hit flash).
inline TweenHandle TweenTint(Renderer& r, Color end, float duration) {
    Renderer* p = &r;
    return Tween::To<Color>([p] { return p->tint; }, [p](Color c) { p->tint = c; }, end, duration)
        .SetTarget(p);
}
inline TweenHandle TweenColor(TextRenderer& r, Color end, float duration) {
    TextRenderer* p = &r;
    return Tween::To<Color>([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, end, duration)
        .SetTarget(p);
}
inline TweenHandle TweenAlpha(TextRenderer& r, float end, float duration) {
    TextRenderer* p = &r;
    return Tween::To<float>([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, end, duration)
        .SetTarget(p);
}
// Both ends of a line at once.
inline TweenHandle TweenColor(LineRenderer& r, Color end, float duration) {
    LineRenderer* p = &r;
    return Tween::To<Color>([p] { return p->startColor; },
                            [p](Color c) {
                                p->startColor = c;
                                p->endColor = c;
                            },
                            end, duration)
        .SetTarget(p);
}

}  // namespace Engine
