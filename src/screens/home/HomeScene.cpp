// The home scene "Home". The home screens are not made yet: the scene holds its camera, so that a
// run's back-home sequence lands somewhere real.

#include "engine/Scene.h"
#include "engine/render/Camera.h"

namespace Quorvale::Scripts::UI {

namespace {

void BuildHomeScene(Engine::Scene&) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>();
}

const bool registered = (Engine::SceneManager::RegisterScene("Home", BuildHomeScene), true);

}  // namespace

}  // namespace Quorvale::Scripts::UI
