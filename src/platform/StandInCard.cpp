/*
 * Builds full-screen cards out of engine UI objects and hands the caller a reference to the root
 * object. Show creates the root, a backdrop, a title, a body and a row of buttons, using AddText
 * for the texts. SetBody and Close later work on the returned reference and do nothing once the
 * object behind it is gone. PresentCards tells callers whether to open a card at all; Show itself
 * does not check it.
 */
#include "platform/StandInCard.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Platform {

namespace {

bool& ForcedCards() {
    static bool forced = false;
    // The comma expression exists to run AddListener once, when this static is first initialised.
    // The listener drops the forced setting at quit, so it does not carry over into a later run in
    // the same process.
    static const bool hooked =
        (Engine::Application::onQuit().AddListener([] { ForcedCards() = false; }), true);
    (void)hooked;
    return forced;
}

Engine::Text* AddText(Engine::GameObject& parent, const char* name, const std::string& text, float size,
                      Engine::Vector2 position, Engine::Vector2 extent) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta(extent);
    rect->SetAnchoredPosition(position);
    auto* label = go->AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->color = Engine::Color::white();
    label->alignment = Engine::TextAnchor::MiddleCenter;
    return label;
}

}  // namespace

bool StandInCard::PresentCards() {
    return ForcedCards() || !Engine::Application::options().headless;
}

// This flag can only add cards. PresentCards combines it with the headless test by "or", so
// passing false restores the default and does not hide cards when a window is used.
void StandInCard::SetPresentCards(bool present) {
    ForcedCards() = present;
}

Engine::Ref<Engine::GameObject> StandInCard::Show(const std::string& name, const std::string& title,
                                                  const std::string& body, std::vector<CardButton> buttons) {
    Engine::GameObject* root = Engine::GameObject::Create(name);
    Engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>()->sortingOrder = 30000;  // above every screen of the game

    // The backdrop takes every press, so nothing under the card can be used while it is up.
    Engine::GameObject* backdrop = Engine::GameObject::Create("Backdrop", root);
    backdrop->AddComponent<Engine::RectTransform>()->Stretch();
    backdrop->AddComponent<Engine::Image>()->color = Engine::Color{0.05f, 0.06f, 0.09f, 0.96f};
    backdrop->AddComponent<Engine::Button>();

    AddText(*root, "Title", title, 64, {0, 220}, {1600, 120})->bold = true;
    AddText(*root, "Body", body, 40, {0, 40}, {1600, 200});

    const float width = 420, gap = 60;
    // Centres the row on x = 0, where x is the middle of a button. Two buttons take 2 * 420 + 60 =
    // 900, so the first sits at -450 + 210 = -240 and the next at -240 + 480 = 240. A single
    // button lands at 0.
    float x = -(float(buttons.size()) * width + float(buttons.size() - 1) * gap) / 2 + width / 2;
    for (CardButton& b : buttons) {
        Engine::GameObject* go = Engine::GameObject::Create(b.name, root);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({width, 120});
        rect->SetAnchoredPosition({x, -240});
        go->AddComponent<Engine::Image>()->color = Engine::Color{0.25f, 0.64f, 0.30f, 1};
        go->AddComponent<Engine::Button>()->onClick.AddListener(std::move(b.onClick));
        AddText(*go, "Label", b.label, 44, {0, 0}, {width, 120});
        x += width + gap;
    }
    return Engine::Ref<Engine::GameObject>(root);
}

void StandInCard::SetBody(const Engine::Ref<Engine::GameObject>& card, const std::string& body) {
    Engine::GameObject* root = card.Get();
    if (!root) return;
    // The name must match the one Show gives the body text, or the update is silently dropped.
    if (Engine::GameObject* go = root->Find("Body"))
        if (auto* text = go->GetComponent<Engine::Text>()) text->SetText(body);
}

void StandInCard::Close(const Engine::Ref<Engine::GameObject>& card) {
    if (Engine::GameObject* root = card.Get()) Engine::GameObject::Destroy(root);
}

}  // namespace Platform
