#pragma once
// Tweens of interface colours, alphas and fills. Each tween has its component as target, so it dies
// with it.

#include "engine/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

inline TweenHandle TweenColor(Graphic& g, Color end, float duration) {
    Graphic* p = &g;
    return Tween::To<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration)
        .SetTarget(p);
}
inline TweenHandle TweenAlpha(Graphic& g, float end, float duration) {
    Graphic* p = &g;
    return Tween::ToAlpha([p] { return p->color; }, [p](Color c) { p->color = c; }, end, duration)
        .SetTarget(p);
}
inline TweenHandle TweenAlpha(CanvasGroup& g, float end, float duration) {
    CanvasGroup* p = &g;
    return Tween::To<float>([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, end, duration)
        .SetTarget(p);
}
inline TweenHandle TweenFill(Image& i, float end, float duration) {
    Image* p = &i;
    return Tween::To<float>([p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, end,
                            duration)
        .SetTarget(p);
}

}  // namespace Engine
