/*
 * Builds the shade, the box inside it, and a title and close button placed from the box's size.
 * The UIElement sits on the shade, so closing it shuts the whole frame.
 */
#include "screens/home/shop/BoxFrame.h"

#include "engine/ui/Image.h"

namespace Quorvale::Scripts::UI {

BoxFrame CreateBoxFrame(const std::string& name, Engine::GameObject& parent, const std::string& title,
                        Engine::Vector2 size) {
    Engine::RectTransform* shade = CreateStretched(name, &parent);
    shade->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0.6f};
    Engine::Image* inner =
        CreatePanel(name + "Box", &shade->gameObject(), {{0, 0}, size}, {0.14f, 0.15f, 0.24f, 0.98f});
    BoxFrame frame;
    frame.box = &inner->gameObject();
    // For a size of 1820 x 1040 the title is at y 470 and 1620 wide, and the close button at (850,
    // 460).
    CreateLabel(name + "Title", frame.box, {{0, size.y / 2 - 50}, {size.x - 200, 70}}, title, 50)->bold =
        true;
    frame.panel = shade->gameObject().AddComponent<ZentrikEngine::UI::UIElement>();
    Engine::Ref<ZentrikEngine::UI::UIElement> panelRef(frame.panel);
    CreateButton(name + "Close", frame.box, {{size.x / 2 - 60, size.y / 2 - 60}, {90, 90}}, "X",
                 {0.8f, 0.25f, 0.25f, 1})
        ->onClick.AddListener([panelRef] {
            if (panelRef) panelRef->close();
        });
    // Callers fill the frame while it is inactive.
    shade->gameObject().SetActive(false);
    return frame;
}

}  // namespace Quorvale::Scripts::UI
