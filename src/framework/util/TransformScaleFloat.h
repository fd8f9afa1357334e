#pragma once
// One number for a uniform scale, for animations that drive a single value.

#include "engine/Component.h"
#include "engine/Transform.h"

class TransformScaleFloat : public Engine::Component {
public:
    float Scale() const { return transform().localScale().x; }
    void SetScale(float v) { transform().SetLocalScale({v, v}); }
};
