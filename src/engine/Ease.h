#pragma once
// Easing functions of tweens and tween tracks: a map of normalised time (0..1) to progress, 0 at the
// start and 1 at the end. Back and Elastic overshoot, so their progress leaves 0..1 in between.

#include "engine/Serialization.h"

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

// Progress of an ease at t; t is clamped to 0..1. Pure arithmetic, no state.
float EaseEvaluate(Ease ease, float t);

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
                  "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InExpo",
                  "OutExpo", "InOutExpo", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce",
                  "InOutBounce", "InElastic", "OutElastic", "InOutElastic");
