#pragma once
// Values of particle modules: a number that is constant or random between two bounds, and a colour
// gradient over a particle's normalised age (0 at birth, 1 at death). Curves over the age are the
// engine's AnimationCurve.

#include <algorithm>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"

namespace Engine {

struct MinMaxFloat {
    float min = 0, max = 0;
    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return max; }
    // A draw from [min, max] (the constant when both are equal).
    float Evaluate() const { return min == max ? min : Random::Range(min, max); }

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

// Colour keys over 0..1; no keys reads as white.
struct ParticleGradient {
    struct Key {
        float time = 0;
        Color color;
        template <class V>
        void Fields(V& v) {
            v("time", time);
            v("color", color);
        }
    };
    std::vector<Key> keys;

    ParticleGradient() = default;
    ParticleGradient(std::initializer_list<Key> k) : keys(k) {}

    Color Evaluate(float t) const {
        if (keys.empty()) return Color::white();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].time) {
                const Key& a = keys[i - 1];
                const Key& b = keys[i];
                float span = b.time - a.time;
                return span > 0 ? Color::Lerp(a.color, b.color, (t - a.time) / span) : b.color;
            }
        return keys.back().color;
    }

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }
};

}  // namespace Engine
