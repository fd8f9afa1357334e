// The daily reward box as the home scene opens it: seven day cards in a row, the countdown to the
// next claim under them and a back button.

#include "engine/Template.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/common/UiFactory.h"
#include "screens/home/common/HomeBoxFrame.h"
#include "screens/home/daily/BoxDailyReward.h"

namespace Quorvale::Scripts::UI::DailyReward {

namespace {

using Quorvale::Scripts::UI::CreateButton;
using Quorvale::Scripts::UI::CreateElement;
using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;

// The highlight, the title, the button and the list's width are worked out from these two. Seven
// cards and six gaps of 14 come to 7 * 190 + 6 * 14 = 1414, which fits the box's width of 1560;
// wider cards have to stay within that.
constexpr float kCardWidth = 190, kCardHeight = 440;

void BuildRow(Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({kCardWidth, kCardHeight});
    auto* row = root.AddComponent<ItemDailyReward>();
    // The highlight of the claimable day: a frame around the card, pulsing.
    Engine::Image* highlight = CreatePanel("objCurrentSelect", &root,
                                           {{0, 0}, {kCardWidth + 16, kCardHeight + 16}}, Home::kHomeAccent);
    // The frame is made before the card so that it lies behind it and shows as a border of 8 units
    // on each side. Touches pass through it.
    highlight->raycastTarget = false;
    row->objCurrentSelect = &highlight->gameObject();
    auto* pulse = highlight->gameObject().AddComponent<Engine::TweenPlayer>();
    pulse->duration = 0.6f;
    // Unscaled time keeps the pulse going while the game's time scale is 0.
    pulse->timeMode = Engine::TimeMode::Unscaled;
    pulse->wrapMode = Engine::TweenWrapMode::Loop;
    auto* grow = pulse->AddTrack<Engine::TweenScaleTrack>();
    grow->target = &highlight->gameObject();
    // At its largest the frame is 206 * 1.04, about 214 wide. It then reaches some 12 units past
    // the card and stays inside the 14 unit gap to its neighbour.
    grow->from = {1.04f, 1.04f};
    grow->to = {1, 1};
    row->tweenEffect = pulse;
    CreatePanel("card", &root, {{0, 0}, {kCardWidth, kCardHeight}}, Home::kHomeRow)->raycastTarget = false;

    // A band 70 high centred at 220 - 35 = 185 ends at 220, the card's top edge.
    const float titleY = kCardHeight / 2 - 35;
    // Both backgrounds take the same place: setData shows one and hides the other. The title label
    // is made after them so that it lies on top.
    row->titleBgActive =
        &CreatePanel("titleBgActive", &root, {{0, titleY}, {kCardWidth, 70}}, {0.3f, 0.75f, 0.4f, 1})
             ->gameObject();
    row->titleBgDeActive =
        &CreatePanel("titleBgDeActive", &root, {{0, titleY}, {kCardWidth, 70}}, {0.3f, 0.32f, 0.42f, 1})
             ->gameObject();
    row->txtDayTitle = CreateLabel("txtDayTitle", &root, {{0, titleY}, {kCardWidth, 70}}, "", 34);
    row->txtDayTitle->bold = true;

    row->iconReward = CreatePanel("iconReward", &root, {{0, 60}, {120, 120}}, Engine::Color::white());
    row->iconReward->raycastTarget = false;
    // The character group shares the icon's centre because a card shows one or the other. It
    // starts hidden until setData meets a character day.
    Engine::GameObject* skeleton = &CreateElement("objSkeleton", &root, {{0, 60}, {150, 150}})->gameObject();
    row->objSkeleton = skeleton;
    row->skeleton = CreatePanel("skeleton", skeleton, {{0, 0}, {150, 150}}, Engine::Color::white());
    row->skeleton->raycastTarget = false;
    skeleton->SetActive(false);
    Engine::GameObject* name = &CreateElement("objName", &root, {{0, -40}, {kCardWidth, 40}})->gameObject();
    row->objName = name;
    row->txtName = CreateLabel("txtName", name, {{0, 0}, {kCardWidth, 40}}, "", 28);
    row->txtQuantity = CreateLabel("txtQuantity", &root, {{0, -85}, {kCardWidth, 50}}, "", 40);
    row->txtQuantity->bold = true;
    row->currentButton =
        CreateButton("currentButton", &root, {{0, -kCardHeight / 2 + 55}, {kCardWidth - 30, 80}}, "CLAIM",
                     {0.95f, 0.55f, 0.2f, 1});
    // The listener holds a handle and tests it, so a press that arrives after the row is gone does
    // nothing.
    Engine::Ref<ItemDailyReward> self(row);
    row->currentButton->onClick.AddListener([self] {
        if (self) self->OnClaimData();
    });
}

void BuildBox(Engine::GameObject& root, const Engine::TemplateData&) {
    const Home::HomeBoxFrame frame =
        Home::BuildHomeBoxFrame(root, "DailyReward", "DAILY REWARD", {1560, 820});
    Engine::RectTransform* list =
        CreateElement("listDays", frame.box, {{0, 10}, {7 * kCardWidth + 6 * 14, kCardHeight}});
    auto* layout = list->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 14;
    // Spare width is not shared out among the cards, so the gaps stay at 14.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    auto* box = root.AddComponent<BoxDailyReward>();
    box->attachMent = &list->gameObject();
    // The name has to match the one BuildRow is registered under below.
    box->prefabItem = Engine::Template::Find("ItemDailyReward");
    box->panel = frame.element;

    // The back, the label and the time share this parent, so one SetActive hides or shows all
    // three.
    Engine::GameObject* countdown =
        &CreateElement("bgTimeCountdown", frame.box, {{0, -300}, {700, 60}})->gameObject();
    CreatePanel("bgTimeCountdownBack", countdown, {{0, 0}, {700, 60}}, {0.08f, 0.08f, 0.12f, 1})
        ->raycastTarget = false;
    CreateLabel("countdownLabel", countdown, {{-120, 0}, {400, 60}}, "Next reward in", 32);
    box->txtTimeCountdown = CreateLabel("txtTimeCountdown", countdown, {{180, 0}, {220, 60}}, "", 36);
    box->bgTimeCountdown = countdown;
    countdown->SetActive(false);
    Engine::Ref<BoxDailyReward> self(box);
    frame.close->onClick.AddListener([self] {
        if (self) self->Back();
    });
}

}  // namespace

ENGINE_TEMPLATE("ItemDailyReward", BuildRow);
ENGINE_TEMPLATE("BoxDailyReward", BuildBox);

}  // namespace Quorvale::Scripts::UI::DailyReward
