/*
 * Samples the object's position into a list ordered oldest to newest, and draws it reversed behind
 * the object's current position. Expired points leave from the front, also while emitting is off,
 * so a stopped trail still shrinks away.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ShapeGeometry.h"

namespace Engine {

void TrailRenderer::SetTime(float seconds) {
    time_ = seconds;
    DropOld();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.reserve(MaxPoints);
    line_.reserve(MaxPoints + 1);
}

void TrailRenderer::DropOld() {
    if (time_ <= 0) {
        points_.clear();
        return;
    }
    // Points are in time order, so the expired ones form a prefix. With time_ 0.5 at time 10, a
    // point from 9.4 goes and one from 9.5 stays.
    double oldest = Time::time() - time_;
    size_t n = 0;
    while (n < points_.size() && points_[n].time < oldest) ++n;
    if (n) points_.erase(points_.begin(), points_.begin() + long(n));
}

void TrailRenderer::LateUpdate() {
    DropOld();
    if (!emitting || time_ <= 0) return;
    Vector2 p = transform().position();
    if (!points_.empty() && Vector2::Distance(points_.back().position, p) < minVertexDistance) return;
    // At the cap the oldest point makes room, shortening the trail.
    if (points_.size() >= MaxPoints) points_.erase(points_.begin());
    points_.push_back({p, Time::time()});
}

void TrailRenderer::Render(RenderContext& context) {
    if (time_ <= 0 || points_.empty()) return;
    line_.clear();
    // Newest first: the start of the trail is at the object.
    line_.push_back(transform().position());
    for (size_t i = points_.size(); i-- > 0;) line_.push_back(points_[i].position);
    if (line_.size() < 2) return;
    context.list->Begin(Key(context));
    ShapeGeometry::Polyline(*context.list, context.worldToPixels, line_.data(), int(line_.size()), startWidth,
                            endWidth, startColor * DrawTint(), endColor * DrawTint(), false);
}

}  // namespace Engine
