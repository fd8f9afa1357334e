#pragma once
// A 2D affine map (rotation, scale, shear and translation): p' = (a x + c y + tx, b x + d y + ty).
// The renderer carries one from an object's local space to pixels of the render target.

#include <cmath>

#include "engine/Math.h"

namespace Engine {

struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // This map after o: (this * o)(p) = this(o(p)).
    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // How much the map stretches lengths on average (for choosing tessellation and text sizes).
    float ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
    Affine2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static constexpr Affine2D Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D Rotate(float degrees) {
        float r = degrees * Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation, rotation about the view axis in degrees, then scale (applied scale first).
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
        float r = degrees * Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // A 3D placement seen along the view axis of an orthographic camera: the x and y rows of the
    // rotation (Euler degrees, applied z, then x, then y) scaled by s, translated by t.
    static Affine2D TRS3D(Vector3 t, Vector3 eulerDegrees, float s) {
        float cx = std::cos(eulerDegrees.x * Deg2Rad), sx = std::sin(eulerDegrees.x * Deg2Rad);
        float cy = std::cos(eulerDegrees.y * Deg2Rad), sy = std::sin(eulerDegrees.y * Deg2Rad);
        float cz = std::cos(eulerDegrees.z * Deg2Rad), sz = std::sin(eulerDegrees.z * Deg2Rad);
        // R = Ry * Rx * Rz; only the first two rows and columns reach the screen.
        float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz;
        float r10 = cx * sz, r11 = cx * cz;
        return {r00 * s, r10 * s, r01 * s, r11 * s, t.x, t.y};
    }
};

}  // namespace Engine
