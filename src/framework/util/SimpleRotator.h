#pragma once
// Spins its object at a steady rate on scaled time. Objects turn only about the view axis, so the x
// and y rates are kept for data but have nothing to turn.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"

class SimpleRotator : public Engine::Component {
public:
    Engine::Vector3 rotationPerAxis;  // degrees per second about x, y, z

protected:
    void Update() override { transform().Rotate(rotationPerAxis.z * Engine::Time::deltaTime()); }
};
