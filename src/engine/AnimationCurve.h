#pragma once
// An authored curve: keyframes of (time, value) with in and out slopes, evaluated by cubic Hermite
// segments (the shape editors draw). Used as a custom ease of tweens and tween tracks, where time
// and value both run 0..1, and wherever data carries a curve (a jump's height over its flight).
//
// Outside its keys the curve holds the first or last value. An empty curve reads as the identity
// (value = time), so a missing curve behaves like a linear ease.

#include <vector>

#include "engine/Serialization.h"

namespace Engine {

struct AnimationCurve {
    struct Key {
        float time = 0, value = 0;
        float inTangent = 0, outTangent = 0;  // slopes (value per unit of time) left and right of the key

        template <class V>
        void Fields(V& v) {
            v("time", time);
            v("value", value);
            v("inTangent", inTangent);
            v("outTangent", outTangent);
        }
    };
    std::vector<Key> keys;  // in ascending time

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> k) : keys(k) {}
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    bool empty() const { return keys.empty(); }

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }
};

}  // namespace Engine
