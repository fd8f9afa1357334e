#pragma once
// A trail behind a moving object: the positions of the last `time` seconds (scaled time), drawn as
// a line from the object (start width and colour) to the oldest point (end). A time of 0 or less
// keeps no points, which is how a pooled object that jumps elsewhere avoids drawing a streak.

#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    float startWidth = 0.2f, endWidth = 0;
    Color startColor = Color::white(), endColor = Color::white().WithAlpha(0);
    float minVertexDistance = 0.1f;
    bool emitting = true;

    float time() const { return time_; }
    void SetTime(float seconds);
    // Forget every point.
    void Clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }

    void Render(RenderContext& context) override;

    static constexpr size_t MaxPoints = 256;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Point {
        Vector2 position;
        double time;
    };
    void DropOld();
    float time_ = 0.5f;
    std::vector<Point> points_;
    std::vector<Vector2> line_;
};

}  // namespace Engine
