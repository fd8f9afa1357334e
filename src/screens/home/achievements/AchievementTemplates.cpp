// The achievement screens as the home scene uses them: the list box with its rows, the toast panel
// with its toast rows, and the dot for the achievements button.

#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "screens/common/UiFactory.h"
#include "screens/home/achievements/AchievementItemNotify.h"
#include "screens/home/achievements/DotAchievement.h"
#include "screens/home/achievements/PanelAchievement.h"
#include "screens/home/achievements/PanelAchievementNotify.h"
#include "screens/home/common/HomeBoxFrame.h"

namespace GRV::Scripts::Core {

namespace {

using Quorvale::Scripts::UI::CreateButton;
using Quorvale::Scripts::UI::CreateElement;
using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;
using Quorvale::Scripts::UI::UiPlace;

// Shared by the row and the list around it: the row spans x from -650 to 650 about its centre, and
// the viewport and content take their widths from it.
constexpr float kRowWidth = 1300, kRowHeight = 130;

void BuildRow(Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({kRowWidth, kRowHeight});
    root.AddComponent<Engine::Image>()->color = Quorvale::Scripts::UI::Home::kHomeRow;
    auto* row = root.AddComponent<ItemAchievementUI>();
    // The centre is at -650 + 75 = -575, so the 100 wide slot leaves 25 free at the row's left
    // edge.
    Engine::Image* slot =
        CreatePanel("rewardSlot", &root, {{-kRowWidth / 2 + 75, 10}, {100, 100}}, {0.1f, 0.1f, 0.15f, 1});
    row->iconReward =
        CreatePanel("iconReward", &slot->gameObject(), {{0, 0}, {80, 80}}, Engine::Color::white());
    row->iconReward->raycastTarget = false;
    row->txtQuantityReward =
        CreateLabel("txtQuantityReward", &root, {{-kRowWidth / 2 + 75, -48}, {120, 32}}, "", 26);
    row->txtNameAchievement = CreateLabel("txtNameAchievement", &root, {{-120, 30}, {700, 50}}, "", 36,
                                          Engine::TextAnchor::MiddleLeft);
    row->txtNameAchievement->bold = true;
    row->txtDescription = CreateLabel("txtDescription", &root, {{-120, -12}, {700, 40}}, "", 28,
                                      Engine::TextAnchor::MiddleLeft);
    // Created before fillProcess with the same place and size, so the fill lies over it and the
    // dark part shows what is still to do.
    CreatePanel("fillBack", &root, {{-120, -48}, {700, 24}}, {0.08f, 0.08f, 0.12f, 1})->raycastTarget = false;
    Engine::Image* fill =
        CreatePanel("fillProcess", &root, {{-120, -48}, {700, 24}}, {0.35f, 0.85f, 0.5f, 1});
    // SetFillAmount in ItemAchievementUI::setData only crops an image of the Filled type; any
    // other type would show the whole bar.
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    row->fillProcess = fill;
    row->txtProcess = CreateLabel("txtProcess", &root, {{-120, -48}, {700, 24}}, "", 22);
    // The centre is at 650 - 150 = 500, so the button runs from 380 to 620. The claimed label
    // below takes the same place, and setData shows one of the two.
    row->btnClaim = CreateButton("btnClaim", &root, {{kRowWidth / 2 - 150, 0}, {240, 90}}, "CLAIM",
                                 {0.3f, 0.75f, 0.4f, 1});
    Engine::Ref<ItemAchievementUI> self(row);
    // The press goes through executeFirst and not straight to the row's Claim, which only plays
    // the effect and logs; the grant is made by PanelAchievement::Claim. The Ref keeps a press
    // from reaching a destroyed row.
    row->btnClaim->onClick.AddListener([self] {
        if (self) self->executeFirst();
    });
    Engine::Text* claimed =
        CreateLabel("claimedLayer", &root, {{kRowWidth / 2 - 150, 0}, {240, 90}}, "CLAIMED", 34);
    claimed->color = {0.6f, 0.6f, 0.65f, 1};
    row->claimedLayer = &claimed->gameObject();
}

void BuildPanel(Engine::GameObject& root, const Engine::TemplateData&) {
    const auto frame =
        Quorvale::Scripts::UI::Home::BuildHomeBoxFrame(root, "Achievement", "ACHIEVEMENTS", {1400, 960});
    // In the 960 high box this spans y from -450 to 350, which leaves 30 below it and 30 up to the
    // title. The extra 40 of width gives the rows a margin of 20 on either side.
    Engine::RectTransform* viewport = CreateElement("viewport", frame.box, {{0, -50}, {kRowWidth + 40, 800}});
    viewport->gameObject().AddComponent<Engine::RectMask2D>();
    // Practically invisible, but an image is needed for the viewport to receive the pointer, so
    // that a drag begun between two rows still scrolls.
    viewport->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0.01f};
    // The height of 800 is only a start value: PanelAchievement::FitContent replaces it after a
    // bind with what the rows need.
    Engine::RectTransform* content =
        CreateElement("content", &viewport->gameObject(), {{0, 0}, {kRowWidth, 800}, {0.5f, 1}});
    auto* layout = content->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 12;
    // Without expansion the rows keep their own height instead of sharing out the content's: three
    // rows take 3 * 130 + 2 * 12 = 414.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    auto* scroll = viewport->gameObject().AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->SetContent(content);

    auto* panel = root.AddComponent<PanelAchievement>();
    // This element is both what Show and Close act on and what OnChangeCollection asks before it
    // binds rows.
    panel->container = frame.element;
    panel->attachMent = &content->gameObject();
    // Looked up by name when the panel is built, so the order of the registrations at the end does
    // not matter, but the name must match the one registered there.
    panel->prefabItem = Engine::Template::Find("ItemAchievementUI");
    Engine::Ref<PanelAchievement> self(panel);
    panel->onItemClick.push_back([self](const std::any& item) {
        if (self) self->Claim(item);
    });
}

void BuildToast(Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({760, 90});
    root.AddComponent<Engine::Image>()->color = {0.1f, 0.1f, 0.16f, 0.95f};
    auto* toast = root.AddComponent<AchievementItemNotify>();
    // The star covers x from -360 to -300 and the text from -290 to 370, inside a toast that
    // reaches from -380 to 380.
    Engine::Image* star =
        CreatePanel("toastStar", &root, {{-330, 0}, {60, 60}}, Quorvale::Scripts::UI::Home::kHomeAccent);
    star->sprite.shape = Engine::ShapeKind::Star;
    toast->txtContent =
        CreateLabel("txtContent", &root, {{40, 0}, {660, 80}}, "", 32, Engine::TextAnchor::MiddleLeft);
}

void BuildNotifyPanel(Engine::GameObject& root, const Engine::TemplateData&) {
    // Above the 20 that BuildHomeBoxFrame gives its boxes, so toasts stay visible over an open
    // box.
    root.AddComponent<Engine::Canvas>()->sortingOrder = 90;
    // Get-or-add, because the canvas added before may already have brought a RectTransform with
    // it.
    auto* rect = root.GetOrAddComponent<Engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    // With anchors and pivot both at the top centre, the -40 below puts the panel's top edge 40
    // under the top of its parent.
    rect->SetPivot({0.5f, 1});
    // Room for four toasts: 4 * 90 + 3 * 10 = 390 of the 400.
    rect->SetSizeDelta({760, 400});
    rect->SetAnchoredPosition({0, -40});
    auto* layout = root.AddComponent<Engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::UpperCenter;
    root.AddComponent<PanelAchievementNotify>()->prefabAchievement =
        Engine::Template::Find("AchievementItemNotify");
}

// A red dot for the top right corner of the achievements button: placed under the button.
void BuildDot(Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    // Both anchors on the parent's top right corner and a size of zero make the root a point
    // there. The dot's centre is 8 in from that corner on each axis, and its radius of 17 lets it
    // stick out by 9.
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetSizeDelta({0, 0});
    Engine::Image* dot = CreatePanel("dot", &root, {{-8, -8}, {34, 34}}, {0.9f, 0.15f, 0.15f, 1});
    dot->sprite.shape = Engine::ShapeKind::Circle;
    dot->raycastTarget = false;
    // The component sits on the root and switches the child. If it switched its own object off,
    // OnDisable would drop the listener and the dot could not come back.
    root.AddComponent<DotAchievement>()->dot = &dot->gameObject();
}

}  // namespace

ENGINE_TEMPLATE("ItemAchievementUI", BuildRow);
ENGINE_TEMPLATE("PanelAchievement", BuildPanel);
ENGINE_TEMPLATE("AchievementItemNotify", BuildToast);
ENGINE_TEMPLATE("PanelAchievementNotify", BuildNotifyPanel);
ENGINE_TEMPLATE("DotAchievement", BuildDot);

}  // namespace GRV::Scripts::Core
