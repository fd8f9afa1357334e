#pragma once
// Maths helpers: the parabolic arc of jumps and thrown objects, unclamped blends, a clamp with the
// bounds in (max, min) order, and the part of a segment's ends inside a range.

#include <vector>

#include "engine/Math.h"

class MathExtends {
public:
    // The point at t (0..1) of an arc from start to end that rises height above the straight line
    // at t = 0.5. Nearly level ends (within 0.1) bulge along +y; others perpendicular to the travel.
    static Engine::Vector3 paraboldDraw(Engine::Vector3 start, Engine::Vector3 end, float height, float t);

    static float LerpWithOutClamp(float a, float b, float t) { return a + (b - a) * t; }
    // (t - a) / |a - b|, and 1 when a equals b. Note the absolute value: for b < a it does not
    // invert LerpWithOutClamp; kept as it stands.
    static float InverseLerpWithOutClamp(float a, float b, float t);

    // min when value < min, else max when value > max, else value. Note the argument order.
    template <class T>
    static T Clamp(T value, T max, T min) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }

    // Those of end1, end2 (in that order) that lie between start1 and start2, bounds included.
    static std::vector<float> intersectLine(float start1, float start2, float end1, float end2);
};

class Vector2Ultis {
public:
    // The same point as paraboldDraw.
    static Engine::Vector3 SampleParabola(Engine::Vector3 start, Engine::Vector3 end, float height, float t) {
        return MathExtends::paraboldDraw(start, end, height, t);
    }
    // The planar length of the arc, summed over 99 chords from start to t = 0.99 (the last hundredth
    // is not counted).
    static float ParabolLength(Engine::Vector3 start, Engine::Vector3 end, float height);
};
