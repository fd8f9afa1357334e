#pragma once
// Runs an expensive animator only while the object's renderer is seen by a camera.

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/Renderer.h"

class CullingObject : public Engine::Component {
public:
    Engine::Ref<Engine::Component> ske;  // the animator switched on and off

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Renderer> renderer_;
    Engine::CallbackList<>::Id visibleId_ = 0, invisibleId_ = 0;
};
