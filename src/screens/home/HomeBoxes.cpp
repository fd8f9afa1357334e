/*
 * Opens template-made boxes by name and reuses each one while its element still exists. Add and
 * OnEnable attach events through Listen, whose callbacks end in Open, and OnDisable detaches them.
 * Open also takes a name that was not added and gives it an entry without an event.
 */
#include "screens/home/HomeBoxes.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace Quorvale::Scripts::UI::Home {

void HomeBoxes::Add(const std::string& name, Engine::SharedEvent* event) {
    boxes_.push_back({name, event, 0, {}});
    if (isActiveAndEnabled()) Listen(boxes_.back());
}

HomeBoxes::Box* HomeBoxes::Find(const std::string& name) {
    for (Box& box : boxes_)
        if (box.name == name) return &box;
    return nullptr;
}

void HomeBoxes::Listen(Box& box) {
    // A nonzero id marks a box as attached, so repeated calls add no second listener.
    if (!box.event || box.listener) return;
    // The callback keeps the name, not the Box: boxes_ can reallocate as it grows, which would
    // leave a pointer dangling.
    const std::string name = box.name;
    box.listener = box.event->AddListener([this, name] { Open(name); });
}

void HomeBoxes::OnEnable() {
    for (Box& box : boxes_) Listen(box);
}

void HomeBoxes::OnDisable() {
    for (Box& box : boxes_)
        if (box.event && box.listener) {
            box.event->RemoveListener(box.listener);
            box.listener = 0;
        }
}

ZentrikEngine::UI::UIElement* HomeBoxes::Open(const std::string& name) {
    Box* box = Find(name);
    if (!box) {
        boxes_.push_back({name, nullptr, 0, {}});
        box = &boxes_.back();
    }
    if (ZentrikEngine::UI::UIElement* element = box->element.Get()) {
        element->show();
        return element;
    }
    const Engine::Template* made = Engine::Template::Find(name);
    if (!made) {
        Engine::Log::Error("HomeBoxes: no template '", name, "'; its box does not open");
        return nullptr;
    }
    // A box shows as it is made, on a canvas of its own over the whole screen.
    Engine::GameObject* object = made->Instantiate();
    auto* element = object ? object->GetComponent<ZentrikEngine::UI::UIElement>() : nullptr;
    box->element = Engine::Ref<ZentrikEngine::UI::UIElement>(element);
    return element;
}

}  // namespace Quorvale::Scripts::UI::Home
