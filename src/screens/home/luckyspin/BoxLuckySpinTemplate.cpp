// The lucky wheel box as the home scene opens it: the wheel with its pointer on the left, the
// milestone character and the spin buttons on the right, and a touch blocker over it all while a
// spin runs. The wheel's slices are those of the game configuration's spin settings, in order.

#include "data/config/GameConfig.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "screens/common/UiFactory.h"
#include "screens/home/common/HomeBoxFrame.h"
#include "screens/home/luckyspin/BoxLuckySpin.h"
#include "screens/home/wheel/SpinWheelManager.h"

namespace Quorvale::Scripts::UI::LuckySpin {

namespace {

using Quorvale::Scripts::UI::CreateButton;
using Quorvale::Scripts::UI::CreateElement;
using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;
using Quorvale::Scripts::UI::CreateStretched;

constexpr float kWheelRadius = 300;

// One slice's texts and picture, laid along the slice's axis from the centre outwards: the inner
// text, the picture, the outer text near the rim. The box writes all three from the settings.
void BuildSlice(Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({0, 0});
    Engine::Text* outer = CreateLabel("outString", &root, {{kWheelRadius - 60, 0}, {120, 50}}, "", 34);
    outer->bold = true;
    CreateLabel("insideString", &root, {{kWheelRadius - 215, 0}, {150, 40}}, "", 22);
    Engine::Image* icon =
        CreatePanel("icon", &root, {{kWheelRadius - 125, 0}, {56, 56}}, Engine::Color::white());
    icon->raycastTarget = false;
}

void BuildBox(Engine::GameObject& root, const Engine::TemplateData&) {
    const Home::HomeBoxFrame frame = Home::BuildHomeBoxFrame(root, "LuckySpin", "LUCKY WHEEL", {1560, 960});
    Engine::GameObject* box = frame.box;
    auto* wheelManager = root.AddComponent<SpinWheelManager>();
    auto* luckySpin = root.AddComponent<BoxLuckySpin>();
    luckySpin->spin = wheelManager;

    // The wheel: a rim, the turning disc with its wedges and slices, the hub and the pointer on top.
    Engine::Image* rim = CreatePanel(
        "wheelRim", box, {{-340, -40}, {2 * kWheelRadius + 40, 2 * kWheelRadius + 40}}, Home::kHomeAccent);
    rim->sprite.shape = Engine::ShapeKind::Circle;
    Engine::GameObject* disc =
        &CreateElement("wheel", box, {{-340, -40}, {2 * kWheelRadius, 2 * kWheelRadius}})->gameObject();
    Engine::GameObject* slots = &CreateElement("slots", disc, {{0, 0}, {0, 0}})->gameObject();
    wheelManager->wheel = disc;
    wheelManager->autoGenerateParent = slots;
    wheelManager->wheelRadius = kWheelRadius;
    wheelManager->generateItemsContent = false;
    wheelManager->prefabItem = Engine::Template::Find("LuckySpinSlice");
    wheelManager->beepAudio = "ui_click";
    wheelManager->winAudio = "ui_purchase";
    const Engine::Color colours[] = {
        {0.85f, 0.3f, 0.35f, 1}, {0.25f, 0.5f, 0.9f, 1}, {0.95f, 0.65f, 0.2f, 1}, {0.3f, 0.7f, 0.45f, 1}};
    if (const auto* config = GRV::Scripts::Core::GameConfig::Instance())
        for (size_t i = 0; i < config->spinSetting.slices.size(); ++i)
            wheelManager->items.push_back(
                {config->spinSetting.slices[i].outString.Value(), {}, 1, colours[i % 4]});
    if (wheelManager->items.size() >= 3) {
        // The coloured wedges and dividers turn with the disc, under the slices' texts.
        const float degree = 360.0f / float(wheelManager->items.size());
        Engine::GameObject* wedges = &CreateElement("wedges", disc, {{0, 0}, {0, 0}})->gameObject();
        wedges->SetSiblingIndex(0);
        for (size_t i = 0; i < wheelManager->items.size(); ++i) {
            Engine::Image* wedge =
                CreatePanel("wedge " + std::to_string(i), wedges,
                            {{0, 0}, {2 * kWheelRadius, 2 * kWheelRadius}}, wheelManager->items[i].color);
            wedge->sprite.shape = Engine::ShapeKind::Circle;
            wedge->type = Engine::Image::Type::Filled;
            wedge->fillMethod = Engine::FillMethod::Radial360;
            wedge->fillOrigin = 1;
            wedge->fillClockwise = false;
            wedge->SetFillAmount(1.0f / float(wheelManager->items.size()));
            wedge->raycastTarget = false;
            wedge->transform().SetLocalRotation(90 + float(i) * degree);
        }
        wheelManager->AutoGenerateSpin();
    }
    Engine::Image* hub = CreatePanel("wheelHub", box, {{-340, -40}, {90, 90}}, {0.15f, 0.15f, 0.2f, 1});
    hub->sprite.shape = Engine::ShapeKind::Circle;
    Engine::Image* pointer =
        CreatePanel("handle", box, {{-340, kWheelRadius - 10}, {70, 80}}, {0.95f, 0.95f, 0.95f, 1});
    pointer->sprite.shape = Engine::ShapeKind::Triangle;
    pointer->transform().SetLocalScale({1, -1});  // the tip points at the wheel
    wheelManager->handle = &pointer->gameObject();

    // The milestone character and its progress.
    CreateLabel("milestoneTitle", box, {{400, 330}, {600, 50}}, "SPIN MILESTONE", 34)->bold = true;
    Engine::Image* character =
        CreatePanel("characterReward", box, {{400, 190}, {200, 200}}, Engine::Color::white());
    luckySpin->characterReward = character;
    luckySpin->nameReward = CreateLabel("nameReward", box, {{400, 60}, {600, 50}}, "", 36);
    Engine::Image* back =
        CreatePanel("fillProcessBack", box, {{400, 0}, {520, 40}}, {0.08f, 0.08f, 0.12f, 1});
    back->raycastTarget = false;
    Engine::Image* fill =
        CreatePanel("fillProcessMainReward", box, {{400, 0}, {520, 40}}, {0.35f, 0.85f, 0.5f, 1});
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::FillMethod::Horizontal;
    fill->raycastTarget = false;
    luckySpin->fillProcessMainReward = fill;
    luckySpin->textProcessMainReward =
        CreateLabel("textProcessMainReward", box, {{400, 0}, {520, 40}}, "", 28);
    luckySpin->claimedMainRewardLayer = CreateButton("claimedMainRewardLayer", box, {{400, -60}, {300, 56}},
                                                     "MILESTONE", {0.45f, 0.3f, 0.7f, 1});

    // Spins left, the countdown of the window and the two spin buttons.
    luckySpin->txtCountRoll = CreateLabel("txtCountRoll", box, {{400, -150}, {520, 60}}, "", 44);
    luckySpin->txtCountRoll->bold = true;
    Engine::GameObject* countdown =
        &CreateElement("countDownGroup", box, {{400, -215}, {520, 50}})->gameObject();
    CreateLabel("countDownLabel", countdown, {{-110, 0}, {280, 50}}, "Resets in", 30);
    luckySpin->txtCountDown = CreateLabel("txtCountDown", countdown, {{130, 0}, {200, 50}}, "", 32);
    luckySpin->btnSpinFree =
        CreateButton("btnSpinFree", box, {{400, -330}, {380, 120}}, "SPIN", {0.3f, 0.75f, 0.4f, 1});
    luckySpin->btnSpinWatchADS = CreateButton("btnSpinWatchADS", box, {{400, -330}, {380, 120}},
                                              "\u25B6 SPIN", {0.95f, 0.55f, 0.2f, 1});
    Engine::Ref<BoxLuckySpin> self(luckySpin);
    luckySpin->btnSpinFree->onClick.AddListener([self] {
        if (self) self->StartSpin();
    });
    luckySpin->btnSpinWatchADS->onClick.AddListener([self] {
        if (self) self->StartSpinWatchADS();
    });

    // Over everything while a spin runs: no button of the box can be pressed.
    Engine::RectTransform* blocker = CreateStretched("blockTouch", &root);
    blocker->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0};
    luckySpin->blockTouch = &blocker->gameObject();
    blocker->gameObject().SetActive(false);
}

}  // namespace

ENGINE_TEMPLATE("LuckySpinSlice", BuildSlice);
ENGINE_TEMPLATE("BoxLuckySpin", BuildBox);

}  // namespace Quorvale::Scripts::UI::LuckySpin
