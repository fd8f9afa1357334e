#pragma once
// A line through points: two-point lines (anchored ropes, lasers) and polylines, in world space or
// in the object's space, with width and colour running from the first point to the last.

#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::white(), endColor = Color::white();

    int positionCount() const { return int(points_.size()); }
    void SetPositionCount(int count) { points_.resize(size_t(std::max(0, count))); }
    Vector2 GetPosition(int index) const { return points_.at(size_t(index)); }
    // An index outside the line is ignored.
    void SetPosition(int index, Vector2 p) {
        if (index >= 0 && size_t(index) < points_.size()) points_[size_t(index)] = p;
    }
    void SetPositions(const std::vector<Vector2>& points) { points_ = points; }
    const std::vector<Vector2>& positions() const { return points_; }

    void Render(RenderContext& context) override;

private:
    std::vector<Vector2> points_;
};

}  // namespace Engine
