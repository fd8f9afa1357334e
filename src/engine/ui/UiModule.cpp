// Linking the engine brings the interface in: canvases drawn over every frame, window pointers
// and the input script's clicks routed to the elements under them.

#include "engine/Application.h"
#include "engine/InputScript.h"
#include "engine/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

namespace {

bool Install() {
    Graphics::AddOverlay([](RenderTarget& target) { Canvas::RenderAll(target); });
    Window::SetPointerSink([](const PointerAction& a) { EventSystem::Queue(a); });
    InputScript::SetClickHandler([](const std::string& name) { return EventSystem::ClickElement(name); });
    Runtime::AddHook(FramePhase::Input, [] { EventSystem::ProcessQueue(); });
    // Without a target nothing draws, but code reading positions still sees laid-out canvases.
    Runtime::AddHook(FramePhase::LateUpdate, [] {
        if (!Graphics::target()) Canvas::ForceUpdateCanvases();
    });
    Application::onQuit().AddListener([] { EventSystem::Reset(); });
    return true;
}

const bool installed = Install();

}  // namespace

}  // namespace Engine
