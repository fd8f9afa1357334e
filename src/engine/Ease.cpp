/*
 * Turns normalised time into progress with a closed formula per curve, chosen by a switch once the
 * time is clamped. Apart from the sine one, the in-out curves join two pieces at t = 0.5, where
 * both give 0.5. The bounce curves share one helper, and no state is kept between calls.
 */
#include "engine/Ease.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float Back1 = 1.70158f;
// Used by both halves of InOutBack; about 2.595.
constexpr float Back2 = Back1 * 1.525f;
constexpr float Back3 = Back1 + 1;

// Four parabolas of equal curvature that meet at 1. Each later piece moves t to its own lowest
// point and lifts it: the second is 0.75 at t = 1.5 / 2.75 and is back at 1 when t reaches 2 /
// 2.75.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float EaseEvaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact for every ease, so a finished tween sits precisely on its end value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InExpo:
            // Near t = 0 this tends to 2^-10, about 0.001, not 0; the early returns above supply
            // the exact ends.
            return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Negative at first: t = 0.5 gives about 0.338 - 0.425 = -0.088.
            return Back3 * t * t * t - Back1 * t * t;
        case Ease::OutBack:
            return 1 + Back3 * std::pow(t - 1, 3.0f) + Back1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((Back2 + 1) * 2 * t - Back2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((Back2 + 1) * (t * 2 - 2) + Back2) + 2) / 2;
        case Ease::InBounce:
            // The mirror image of OutBounce, with time and progress both reversed.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic: {
            // One swing takes 0.3 of t. The 10.75 shift puts the sine at -1 when t = 1, so the
            // curve arrives at 1.
            constexpr float c = 2 * PI / 3;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2 * PI / 3;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2 * PI / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
        }
    }
    // Reached only by a value that is none of the enumerators; it then behaves as Linear.
    return t;
}

}  // namespace Engine
