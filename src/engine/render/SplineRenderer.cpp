#include "engine/render/SplineRenderer.h"

#include <algorithm>

namespace Engine {

namespace {

// The uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1).
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

void SplineRenderer::SetPoints(const std::vector<Vector2>& points, bool worldSpace) {
    controlPoints_.assign(points.begin(), points.end());
    useWorldSpace = worldSpace;
    Rebuild();
}

void SplineRenderer::Rebuild() {
    curve_.clear();
    const size_t n = controlPoints_.size();
    if (n < 3) {
        // A straight piece or a dot: nothing to bend.
        curve_.assign(controlPoints_.begin(), controlPoints_.end());
        SetPositions(curve_);
        return;
    }
    const int pieces = std::max(1, segments);
    curve_.reserve((n - 1) * size_t(pieces) + 1);
    // The ends are mirrored so the curve leaves the first point and reaches the last one along
    // their neighbours.
    auto at = [&](size_t i, int offset) {
        const long j = long(i) + offset;
        if (j < 0) return controlPoints_[0] * 2.0f - controlPoints_[1];
        if (size_t(j) >= n) return controlPoints_[n - 1] * 2.0f - controlPoints_[n - 2];
        return controlPoints_[size_t(j)];
    };
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < pieces; ++s)
            curve_.push_back(CatmullRom(at(i, -1), at(i, 0), at(i, 1), at(i, 2), float(s) / float(pieces)));
    curve_.push_back(controlPoints_[n - 1]);
    SetPositions(curve_);
}

}  // namespace Engine
