// Linking the engine brings the renderer in: the window front end, the screenshot handler and the
// drawing of every frame.

#include "engine/Application.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Window.h"

namespace Engine {

namespace {

// A headless run asked for a screenshot draws every frame offscreen, so the frame it writes is
// the one the run reached (trails, effects), at the reference size.
bool ownOffscreen = false;

void RenderHook() {
    const AppOptions& o = Application::options();
    bool wantsShot = Application::isPlaying() && !o.screenshot.empty() && o.frames;
    if (!Graphics::target() && wantsShot && o.headless) {
        std::string error;
        ownOffscreen = Graphics::CreateOffscreenTarget(int(Graphics::ReferenceWidth),
                                                       int(Graphics::ReferenceHeight), error);
    }
    Graphics::RenderFrame();
    if (wantsShot && Time::frameCount() == *o.frames) Graphics::CaptureFrame();
}

bool Install() {
    Application::SetWindowFactory(
        [](const AppOptions& o, std::string& error) { return Window::Open(o, error); });
    Application::SetScreenshotHandler(
        [](const std::string& path, std::string& error) { return Graphics::Screenshot(path, error); });
    Runtime::AddHook(FramePhase::Render, RenderHook);
    Application::onQuit().AddListener([] {
        if (ownOffscreen) Graphics::ReleaseTarget();
        ownOffscreen = false;
    });
    return true;
}

const bool installed = Install();

}  // namespace

}  // namespace Engine
