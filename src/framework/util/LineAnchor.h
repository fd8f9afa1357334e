#pragma once
// A two-point line kept between two objects every frame.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/render/LineRenderer.h"

class LineAnchor : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> anchorStart, anchorEnd;
    Engine::Ref<Engine::LineRenderer> line;  // the object's own when empty

protected:
    void Awake() override {
        if (!line) line = GetComponent<Engine::LineRenderer>();
    }
    void Update() override {
        if (!line) return;
        if (line->positionCount() < 2) line->SetPositionCount(2);
        if (anchorStart) line->SetPosition(0, anchorStart->transform().position());
        if (anchorEnd) line->SetPosition(1, anchorEnd->transform().position());
    }
};
