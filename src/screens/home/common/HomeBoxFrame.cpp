/*
 * Builds the common parts of a home box on a given root and returns the pieces a caller goes on
 * with. The caller adds its content to the returned box and can drive the returned element;
 * closing by the button is already wired.
 */
#include "screens/home/common/HomeBoxFrame.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/common/UiFactory.h"

namespace Quorvale::Scripts::UI::Home {

HomeBoxFrame BuildHomeBoxFrame(Engine::GameObject& root, const std::string& name, const std::string& title,
                               Engine::Vector2 size) {
    // A caller's root gets its canvas here, so the caller should not add one of its own.
    root.AddComponent<Engine::Canvas>()->sortingOrder = 20;
    root.AddComponent<Engine::Image>()->color = {0, 0, 0, 0.6f};
    HomeBoxFrame frame;
    frame.element = root.AddComponent<ZentrikEngine::UI::UIElement>();
    frame.box = &CreatePanel(name + "Box", &root, {{0, 0}, size}, kHomePanel)->gameObject();
    // Placed from the box's centre: for a size of 1400 x 960 the title is at y 420 and 1200 wide,
    // and the close button at (640, 420), 20 short of the right and top edges.
    Engine::Text* heading =
        CreateLabel(name + "Title", frame.box, {{0, size.y / 2 - 60}, {size.x - 200, 80}}, title, 56);
    heading->bold = true;
    heading->color = kHomeAccent;
    Engine::Button* close =
        CreateButton("btnClose" + name, frame.box, {{size.x / 2 - 60, size.y / 2 - 60}, {80, 80}}, "X",
                     {0.8f, 0.25f, 0.25f, 1});
    // The listener outlives this function and may outlive the element, so it holds a checked Ref
    // and not the raw pointer.
    Engine::Ref<ZentrikEngine::UI::UIElement> element(frame.element);
    close->onClick.AddListener([element] {
        if (element) element->close();
    });
    frame.close = close;
    return frame;
}

}  // namespace Quorvale::Scripts::UI::Home
