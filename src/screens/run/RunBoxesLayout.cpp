/*
 * Builds the widgets of the level-up box and the pause box under a screen object the caller made,
 * and wires them to the box component added to that same object. The helpers make the shared
 * parts: stat list, card, card slot, offer strip and switch. Nothing here runs the boxes: a click
 * later goes through a checked handle to a method of the box, so it does nothing once the box is
 * gone. Both builders return the component, which the screen object holds.
 */
#include "screens/run/RunBoxesLayout.h"

#include <string>

#include "engine/Asset.h"
#include "engine/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "screens/common/UiFactory.h"
#include "screens/run/levelup/BoxLevelUp.h"
#include "screens/run/pause/BoxPauseGame.h"

namespace GRV::Scripts::Core {

namespace {

using Quorvale::Scripts::UI::CreateButton;
using Quorvale::Scripts::UI::CreateElement;
using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;
using Quorvale::Scripts::UI::CreateStretched;
using Quorvale::Scripts::UI::UiPlace;
using ZentrikEngine::UI::UIElement;

const Engine::Color kListBack{0.86f, 0.87f, 0.92f, 1};
// Shared by the buttons that turn an offer down and the pause box's HOME button.
const Engine::Color kDecline{0.55f, 0.55f, 0.6f, 1};
// The rank frames: grey, blue and gold.
const Engine::Color kRankColors[] = {
    {0.62f, 0.64f, 0.7f, 1}, {0.25f, 0.5f, 0.95f, 1}, {0.95f, 0.7f, 0.15f, 1}};

// A stat list on a light plate: a vertical list of stat lines.
BoxStats* StatList(Engine::GameObject* parent, const UiPlace& place) {
    // The plate is a sibling of the list and not its parent or child, so the layout group does not
    // arrange it as if it were a stat line.
    CreatePanel("statsBack", parent, place, kListBack);
    Engine::RectTransform* list = CreateElement("boxStats", parent, place);
    auto* layout = list->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 0;
    layout->padding.top = 10;
    // With expansion on, a short list would spread its lines over the whole height instead of
    // stacking them from the top.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    auto* box = list->gameObject().AddComponent<BoxStats>();
    box->attachMent = &list->gameObject();
    box->prefabItem = Engine::Template::Find("ItemStatUI");
    return box;
}

// The face is frame and touch surface in one: the card component, the rank image and the button
// sit on the same object. The inner panel, 270 x 370 and shifted down by 10, leaves 15 units of
// rank colour at the sides and the bottom and 35 at the top.
CardLevelUp* Card(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position) {
    Engine::Image* face = CreatePanel(name, parent, {position, {300, 420}}, kRankColors[0]);
    Engine::GameObject* object = &face->gameObject();
    auto* card = object->AddComponent<CardLevelUp>();
    card->boxRank = face;
    for (const Engine::Color& color : kRankColors) {
        // A copy of the face's sprite with just the colour changed, so the frames differ in
        // nothing else. Their index follows kRankColors: 0 grey, 1 blue, 2 gold.
        Engine::ShapeSprite frame = face->sprite;
        frame.color = color;
        card->boxRankSprite.push_back(frame);
    }
    CreatePanel(name + "Inner", object, {{0, -10}, {270, 370}}, {0.12f, 0.13f, 0.2f, 1});
    card->rankText = CreateLabel(name + "Rank", object, {{0, 165}, {280, 50}}, "", 32);
    card->rankText->bold = true;
    card->icon = CreatePanel(name + "Icon", object, {{0, 40}, {150, 150}}, Engine::Color::white());
    card->extraText = CreateLabel(name + "Text", object, {{0, -110}, {260, 140}}, "", 34);
    card->button = object->AddComponent<Engine::Button>();
    return card;
}

// An empty place of exactly a card's size; a change of the card's 300 x 420 has to be made here
// too.
Engine::RectTransform* Slot(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position) {
    return CreateElement(name, parent, {position, {300, 420}});
}

// An offer strip under the cards: its text, the video button and the decline button.
UIElement* OfferPanel(const std::string& name, Engine::GameObject* parent, const std::string& text,
                      Engine::Button** video, Engine::Button** decline) {
    // The strip reaches from y -430 to -230, which keeps it clear of the cards, whose lower edge
    // lies at 60 - 210 = -150.
    Engine::Image* strip = CreatePanel(name, parent, {{300, -330}, {1000, 200}}, {0.18f, 0.2f, 0.32f, 1});
    Engine::GameObject* object = &strip->gameObject();
    CreateLabel(name + "Text", object, {{0, 55}, {960, 70}}, text, 36);
    *video =
        CreateButton(name + "Video", object, {{-170, -45}, {320, 90}}, "WATCH VIDEO", {0.2f, 0.7f, 0.35f, 1});
    *decline = CreateButton(name + "No", object, {{190, -45}, {300, 90}}, "NO, THANKS", kDecline);
    auto* element = object->AddComponent<UIElement>();
    // Built hidden; both out pointers are already set and stay usable while the strip is inactive.
    object->SetActive(false);
    return element;
}

// The right-aligned caption ends at position.x + 60 and the box begins at position.x + 75, so the
// gap stays 15 units whatever the caption's length.
Engine::Toggle* Switch(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                       const std::string& caption) {
    CreateLabel(name + "Label", parent, {{position.x - 90, position.y}, {300, 70}}, caption, 36,
                Engine::TextAnchor::MiddleRight);
    Engine::Image* box = CreatePanel(name, parent, {{position.x + 110, position.y}, {70, 70}}, kListBack);
    Engine::Image* check =
        CreatePanel(name + "Check", &box->gameObject(), {{0, 0}, {48, 48}}, {0.2f, 0.7f, 0.35f, 1});
    auto* toggle = box->gameObject().AddComponent<Engine::Toggle>();
    // The toggle drives the check mark alone, so the empty box stays in sight when the switch is
    // off.
    toggle->SetGraphic(check);
    return toggle;
}

}  // namespace

BoxLevelUp* BuildBoxLevelUp(Engine::GameObject& screen) {
    auto* box = screen.AddComponent<BoxLevelUp>();
    box->boxStats = StatList(&screen, {{-560, -30}, {600, 800}});
    // Each of the three slot sets is centred on x 270: -60, 270 and 600 for three, 105 and 435 for
    // two, 270 for one. The step of 330 leaves 30 units between cards 300 wide.
    const float x[] = {-60, 270, 600};
    for (int i = 0; i < 3; ++i) {
        box->layout3.emplace_back(Slot("layout3_" + std::to_string(i), &screen, {x[i], 60}));
        CardLevelUp* card = Card("card" + std::to_string(i), &screen, {x[i], 60});
        box->cards.emplace_back(card);
        Engine::Ref<BoxLevelUp> self(box);
        // The index is captured by value, and cards is filled in the same order, so
        // OnChooseCard(i) means cards[i].
        card->button->onClick.AddListener([self, i] {
            if (self) self->OnChooseCard(i);
        });
    }
    box->layout2.emplace_back(Slot("layout2_0", &screen, {105, 60}));
    box->layout2.emplace_back(Slot("layout2_1", &screen, {435, 60}));
    box->layout1.emplace_back(Slot("layout1_0", &screen, {270, 60}));

    Engine::Ref<BoxLevelUp> self(box);
    // Both offers reuse these two pointers. The first offer's button must be stored and its
    // listeners added before the second OfferPanel call overwrites them.
    Engine::Button *video = nullptr, *decline = nullptr;
    box->panelTakeAll =
        OfferPanel("panelTakeAll", &screen, "Watch a video to take both other cards too!", &video, &decline);
    box->btnTakeAll = video;
    video->onClick.AddListener([self] {
        if (self) self->WatchADSTakeAll();
    });
    // Declining closes the offer and goes on.
    decline->onClick.AddListener([self] {
        if (!self) return;
        if (self->panelTakeAll) self->panelTakeAll->close();
        self->ContinueBoxLevelUp();
    });
    // It takes the same place as the take-all strip, so the two would cover each other if they
    // were open together.
    box->panelDouble =
        OfferPanel("panelDouble", &screen, "Watch a video to take this card once more!", &video, &decline);
    box->btnDouble = video;
    video->onClick.AddListener([self] {
        if (self) self->WatchADSDoubleStat();
    });
    decline->onClick.AddListener([self] {
        if (!self) return;
        if (self->panelDouble) self->panelDouble->close();
        self->ContinueBoxLevelUp();
    });
    return box;
}

Quorvale::Scripts::UI::BoxPauseGame* BuildBoxPauseGame(Engine::GameObject& screen,
                                                       Engine::SharedEvent* newGameEvent,
                                                       Engine::FloatVariable* countDown) {
    auto* box = screen.AddComponent<Quorvale::Scripts::UI::BoxPauseGame>();
    // The screen must already carry its UIElement when this builder is called; RESUME closes the
    // screen through it.
    box->boxGamePause = screen.GetComponent<UIElement>();
    box->newGameEvent = newGameEvent;
    box->countDown = countDown;
    box->sfx = Engine::Assets::Load<Engine::BoolVariable>("sfx");
    box->music = Engine::Assets::Load<Engine::BoolVariable>("music");
    box->vibrate = Engine::Assets::Load<Engine::BoolVariable>("vibrate");
    box->boxStats = StatList(&screen, {{-360, -40}, {600, 760}});

    Engine::Ref<Quorvale::Scripts::UI::BoxPauseGame> self(box);
    box->toggleSound = Switch("toggleSound", &screen, {300, 250}, "Sound effects");
    box->toggleMusic = Switch("toggleMusic", &screen, {300, 150}, "Music");
    box->toggleVibrate = Switch("toggleVibrate", &screen, {300, 50}, "Vibration");
    // The new value is dropped here, as in the two switches below; the box's methods take no
    // argument and have to find the state themselves.
    box->toggleSound->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeSoundValue();
    });
    box->toggleMusic->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeMusicValue();
    });
    box->toggleVibrate->onValueChanged.AddListener([self](bool) {
        if (self) self->ChangeVibrateValue();
    });

    CreateButton("btnResume", &screen, {{300, -120}, {420, 110}}, "RESUME", {0.2f, 0.7f, 0.35f, 1})
        ->onClick.AddListener([self] {
            if (!self) return;
            // Closing the screen and CloseBox are separate steps, and CloseBox runs even when
            // there is no screen element to close.
            if (self->boxGamePause) self->boxGamePause->close();
            self->CloseBox();
        });
    CreateButton("btnPauseHome", &screen, {{300, -260}, {420, 110}}, "HOME", kDecline)
        ->onClick.AddListener([self] {
            if (self) self->ConfirmGotoHome();
        });
    return box;
}

}  // namespace GRV::Scripts::Core
