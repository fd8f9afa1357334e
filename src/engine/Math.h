/*
 * Passes vectors and colours by value through small arithmetic operators, most of them usable in
 * constant expressions. The interpolation helpers clamp t to 0..1 unless their name ends in
 * Unclamped. Equality compares components exactly, and Mathf::Approximately is the tolerant test
 * for single floats.
 */
#pragma once
// Small value types of the engine: 2D/3D/4D vectors, colours and the scalar helpers the game uses.
// Angles are in degrees unless a name says otherwise.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

constexpr float PI = 3.14159265358979323846f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // The constants are functions because a constexpr static member of type Vector2 cannot be
    // defined inside the class, where the type is still incomplete.
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A vector of length 1e-5 or less gives zero, which avoids dividing by zero or by a length
        // that is mostly rounding error.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.Magnitude();
        // Returning the target itself prevents overshoot. The zero test matters for a negative
        // maxDelta, which would otherwise reach the division with m at 0. From (0, 0) to (3, 4)
        // with maxDelta 1, m is 5 and the result is (0.6, 0.8).
        if (m <= maxDelta || m == 0) return target;
        return current + d / m * maxDelta;
    }
    // Signed angle from a to b in degrees, in (-180, 180].
    static float SignedAngle(Vector2 a, Vector2 b) {
        // The cross product is the sine part and the dot product the cosine part; both scale with
        // the lengths, so the inputs need not be normalized. From (1, 0) to (0, 1) they are 1 and
        // 0, giving 90, so counter-clockwise is positive.
        return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Rad2Deg;
    }
    static float Angle(Vector2 a, Vector2 b) { return std::fabs(SignedAngle(a, b)); }
    // The vector rotated counter-clockwise by degrees.
    Vector2 Rotated(float degrees) const {
        float r = degrees * Deg2Rad, c = std::cos(r), s = std::sin(r);
        return {x * c - y * s, x * s + y * c};
    }
};
// Allows the scalar on the left. A Vector3 given here converts to Vector2 first, so the result has
// no z.
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Both conversions are implicit: a Vector2 gains z = 0, and a Vector3 passed as a Vector2
    // loses its z. In a mixed sum the left operand decides, so Vector3 + Vector2 keeps z and
    // Vector2 + Vector3 drops it.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Color {
    // A default colour is opaque white.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha together with the colour channels; none of these operators clamps its result to
    // 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool TryParseHtml(const char* text, Color& out);
};

namespace Mathf {
constexpr float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float InverseLerp(float a, float b, float v) {
    // Equal ends give 0 instead of a division by zero. The ends may be reversed: a = 10, b = 0, v
    // = 4 gives -6 / -10 = 0.6.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // The last step lands exactly on the target, so repeated calls settle there instead of
    // swinging around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 near 1000. Against 0 it is
    // tiny, so 0 and 1e-6 count as different.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-38f * 8);
}
inline int RoundToInt(float v) {
    // Follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
    // Here and in the two functions below the value must fit an int, as the cast is undefined
    // otherwise.
    return static_cast<int>(std::nearbyint(v));
}
inline int FloorToInt(float v) {
    // Rounds down for negatives too: -1.5 gives -2, where a bare cast gives -1.
    return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}
inline float Repeat(float t, float length) {
    // Wraps negatives upwards: t = -1 with length 3 gives -1 + 3 = 2. The clamp catches rounding
    // that lands just outside the range. length must be above 0, being both the divisor and the
    // upper bound of the clamp.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // One period is up and back, hence twice the length. With length 3, t = 4 gives 3 - |4 - 3| =
    // 2, on the way down.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
}  // namespace Mathf

}  // namespace Engine
