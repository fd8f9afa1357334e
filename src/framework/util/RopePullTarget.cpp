#include "framework/util/RopePullTarget.h"

#include "engine/Random.h"

void RopePullTarget::Generate(Engine::Vector2 to) {
    Engine::Vector2 p = transform().position();
    Engine::Vector2 way = to - p;
    std::vector<Engine::Vector2> points{p};
    // A step of 0 or less would never reach the end; it counts as one step.
    const float step = distance > 0 ? distance : 1;
    for (int i = 1;; ++i) {
        float t = std::min(step * float(i), 1.0f);
        Engine::Vector2 u = Engine::Random::onUnitCircle();
        points.push_back(p + way * t + u * (curveAmplitude.Evaluate(t) * amplitude));
        if (t >= 1) break;
    }
    points.push_back(p + way * 1.1f);
    if (!spline) return;
    spline->SetPoints(points, true);
}

void RopePullTarget::GenerateSplineToTarget() {
    if (target) Generate(target->transform().position());
}
