#pragma once
// Keeps a pooled object's trail from drawing a streak from where it was to where it shows up: the
// trail is emptied and held off until the end of the frame it is enabled in.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/render/TrailRenderer.h"

class TrailRendererHelper : public Engine::Component {
public:
    Engine::Ref<Engine::TrailRenderer> mTrail;
    float mTime = 0;  // the trail's configured time

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Restore();
};
