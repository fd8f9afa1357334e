#pragma once
// The home scene's boxes that the home controller asks for by shared event (the lucky wheel, the
// achievements, ...): each is made from its template the first time its event is raised, and shown
// again after. Open does the same by hand (the settings button, the daily reward).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI::Home {

class HomeBoxes : public Engine::Component {
public:
    // The box of template `name` opens whenever `event` is raised (an empty event: only by Open).
    void Add(const std::string& name, Engine::SharedEvent* event);
    // Makes the box on first use, shows it after; nullptr (logged) without its template.
    ZentrikEngine::UI::UIElement* Open(const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Box {
        std::string name;
        Engine::SharedEvent* event = nullptr;
        Engine::SharedEvent::ListenerId listener = 0;
        Engine::Ref<ZentrikEngine::UI::UIElement> element;
    };
    Box* Find(const std::string& name);
    void Listen(Box& box);

    std::vector<Box> boxes_;
};

}  // namespace Quorvale::Scripts::UI::Home
