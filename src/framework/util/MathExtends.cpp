/*
 * Computes arc points, arc length, an unclamped inverse blend and a range filter; the length is
 * measured on the same curve that is drawn.
 */
#include "framework/util/MathExtends.h"

#include <algorithm>
#include <cmath>

using Engine::Vector3;

namespace {
Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Normalized(Vector3 v) {
    float m = v.Magnitude();
    // Too short a vector gives zero instead of a huge factor, so exactly vertical travel gets no
    // bulge.
    return m > 1e-5f ? v * (1.0f / m) : Vector3{};
}
}  // namespace

Vector3 MathExtends::paraboldDraw(Vector3 start, Vector3 end, float height, float t) {
    // s runs from -1 to 1, so the bump is 0 at both ends; t = 0.25 gives s = -0.5 and 0.75 of
    // height.
    float s = 2 * t - 1;
    float bump = (1 - s * s) * height;
    Vector3 travel = end - start;
    Vector3 base = start + travel * t;
    if (std::fabs(start.y - end.y) < 0.1f) return {base.x, base.y + bump, base.z};
    Vector3 level{travel.x, 0, travel.z};
    Vector3 right = Cross(travel, level);
    Vector3 up = Cross(right, travel);
    // Travel (1, 1, 0) yields (1, -1, 0), pointing down, so rising arcs are flipped; falling ones
    // already point up.
    if (start.y < end.y) up = up * -1.0f;
    return base + Normalized(up) * bump;
}

float MathExtends::InverseLerpWithOutClamp(float a, float b, float t) {
    if (a == b) return 1;
    return (t - a) / std::fabs(a - b);
}

std::vector<float> MathExtends::intersectLine(float start1, float start2, float end1, float end2) {
    float lo = std::min(start1, start2), hi = std::max(start1, start2);
    std::vector<float> out;
    if (end1 >= lo && end1 <= hi) out.push_back(end1);
    if (end2 >= lo && end2 <= hi) out.push_back(end2);
    return out;
}

float Vector2Ultis::ParabolLength(Vector3 start, Vector3 end, float height) {
    float length = 0;
    Engine::Vector2 previous = start;
    for (int i = 1; i <= 99; ++i) {
        Engine::Vector2 p = SampleParabola(start, end, height, i / 100.0f);
        length += Engine::Vector2::Distance(previous, p);
        previous = p;
    }
    return length;
}
