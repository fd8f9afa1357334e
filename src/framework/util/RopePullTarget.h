#pragma once
// A wobbly rope from the object to a target point: points every `distance` of the way, each pushed
// sideways by a random amount of curveAmplitude(t) x amplitude, ending 10 % past the target. The
// points replace the control points of the spline that draws it, in world space, and the spline is
// rebuilt at once, so the rope bends smoothly through them.

#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/SplineRenderer.h"

class RopePullTarget : public Engine::Component {
public:
    Engine::Ref<Engine::SplineRenderer> spline;
    Engine::Ref<Engine::GameObject> target;
    float distance = 0.2f;  // step along the way, as a fraction of it (0 or less: one step)
    float amplitude = 1;
    Engine::AnimationCurve curveAmplitude{{0, 1, 0, 0}, {1, 1, 0, 0}};
    float thickness = 1;  // kept for data; it has no visible effect

    void Generate(Engine::Vector2 to);
    void GenerateSplineToTarget();
};
