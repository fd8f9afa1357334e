#pragma once
// A smooth line through control points: a uniform Catmull-Rom curve that passes
// through every control point, drawn as a line of `segments` pieces between each two of them.
// SetPoints replaces the control points (in world space or in the object's space) and rebuilds the
// drawn line at once; the curve's first and last points are the first and last control points.
//
// Rebuilding costs segments x (control points - 1) evaluations and keeps the line's storage, so a
// spline rebuilt with the same number of points allocates nothing.

#include <vector>

#include "engine/render/LineRenderer.h"

namespace Engine {

class SplineRenderer : public LineRenderer {
public:
    int segments = 8;  // drawn pieces between two control points (at least 1)

    void SetPoints(const std::vector<Vector2>& points, bool worldSpace = true);
    const std::vector<Vector2>& controlPoints() const { return controlPoints_; }
    // Samples the curve again from the control points (after changing segments).
    void Rebuild();

private:
    std::vector<Vector2> controlPoints_;
    std::vector<Vector2> curve_;
};

}  // namespace Engine
