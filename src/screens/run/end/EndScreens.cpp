/*
 * Builds the revive box and the end-of-run screen in code and wires them to their components. Both
 * start from Screen, which returns a shade carrying the UIElement; the component and the controls
 * then go on that shade. The component's public references are filled as the controls are made, so
 * it finds its labels and panels there at run time. Button presses go back through checked
 * references, except home, which raises the shared event.
 */
#include "screens/run/end/EndScreens.h"

#include <string>

#include "engine/Template.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "screens/common/UiFactory.h"
#include "screens/run/end/BoxWinLose.h"
#include "screens/run/revive/BoxRevive.h"

namespace Quorvale::Scripts::UI {

namespace {

using ZentrikEngine::UI::UIElement;

// Also colours the disc that cuts the countdown ring open, so that the hole passes for the box
// behind it.
const Engine::Color kScreen{0.1f, 0.11f, 0.18f, 0.96f};
const Engine::Color kGold{1, 0.82f, 0.3f, 1};

// A full-frame shade with a box in the middle; the panel's element is on the shade.
UIElement* Screen(const std::string& name, Engine::GameObject& parent, Engine::Vector2 size) {
    // The box is only a child of the shade. Callers add their controls to the shade too, so
    // positions count from the middle of the frame and switching the shade off hides everything.
    Engine::RectTransform* shade = CreateStretched(name, &parent);
    shade->gameObject().AddComponent<Engine::Image>()->color = {0, 0, 0, 0.55f};
    CreatePanel(name + "Box", &shade->gameObject(), {{0, 0}, size}, kScreen);
    return shade->gameObject().AddComponent<UIElement>();
}

Engine::Text* Title(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                    const std::string& text, float size, Engine::Color color) {
    Engine::Text* label = CreateLabel(name, parent, place, text, size);
    label->bold = true;
    label->color = color;
    return label;
}

// A pop-in on real time: the screens of a run's end show while the simulation is stopped.
Engine::TweenPlayer* PopIn(Engine::GameObject& object, float duration) {
    auto* player = object.AddComponent<Engine::TweenPlayer>();
    player->duration = duration;
    player->timeMode = Engine::TimeMode::Unscaled;
    // OutBack runs a little past full size before it settles at 1.
    auto* grow = player->AddTrack<Engine::TweenScaleTrack>();
    grow->target = &object;
    grow->from = {0.7f, 0.7f};
    grow->to = {1, 1};
    grow->ease = Engine::Ease::OutBack;
    return player;
}

}  // namespace

UIElement* BuildRevivePanel(Engine::GameObject& canvas) {
    UIElement* panel = Screen("revivePanel", canvas, {900, 620});
    Engine::GameObject* root = &panel->gameObject();
    auto* box = root->AddComponent<Revive::BoxRevive>();
    Title("revivePanelTitle", root, {{0, 240}, {820, 90}}, "REVIVE?", 64, Engine::Color::white());

    // The countdown: a ring that empties over the time, with the seconds left in it.
    Engine::Image* ring = CreatePanel("countdownRing", root, {{0, 60}, {230, 230}}, {0.95f, 0.4f, 0.35f, 1});
    // A disc of 230 with a disc of 180 over it leaves a ring 25 wide, and the radial fill empties
    // it round the circle.
    ring->sprite.shape = Engine::ShapeKind::Circle;
    ring->type = Engine::Image::Type::Filled;
    ring->fillMethod = Engine::FillMethod::Radial360;
    CreatePanel("countdownHole", root, {{0, 60}, {180, 180}}, kScreen)->sprite.shape =
        Engine::ShapeKind::Circle;
    auto* countdown = ring->gameObject().AddComponent<Engine::TweenPlayer>();
    countdown->timeMode = Engine::TimeMode::Unscaled;
    auto* drain = countdown->AddTrack<Engine::TweenFunctionTrack<float>>();
    // The track's functions hold a checked reference in case the image is gone: reading then gives
    // 0 and writing does nothing.
    Engine::Ref<Engine::Image> ringRef(ring);
    drain->get = [ringRef] { return ringRef ? ringRef->fillAmount() : 0.0f; };
    drain->set = [ringRef](float amount) {
        if (ringRef) ringRef->SetFillAmount(amount);
    };
    drain->from = 1;
    drain->to = 0;
    box->countdownTween = countdown;
    box->txtCountdown = Title("txtCountdown", root, {{0, 60}, {200, 160}}, "5", 110, Engine::Color::white());

    Engine::Ref<Revive::BoxRevive> boxRef(box);
    Engine::Button* revive = CreateButton("btnRevive", root, {{0, -130}, {520, 120}}, "WATCH VIDEO TO REVIVE",
                                          {0.25f, 0.75f, 0.4f, 1});
    revive->onClick.AddListener([boxRef] {
        if (boxRef) boxRef->WatchVideoToRevive();
    });
    box->btnRevive = revive;

    // The button sits in a panel of its own, so it can be brought in apart from the revive button.
    Engine::GameObject* decline = &CreateElement("noThanksPanel", root, {{0, -250}, {400, 80}})->gameObject();
    Engine::Button* noThanks =
        CreateButton("btnNoThanks", decline, {{0, 0}, {320, 80}}, "No thanks", {0.45f, 0.45f, 0.5f, 1});
    noThanks->onClick.AddListener([boxRef] {
        if (boxRef) boxRef->NoThanks();
    });
    box->noThanksPanel = decline->AddComponent<UIElement>();
    decline->SetActive(false);

    root->SetActive(false);
    return panel;
}

UIElement* BuildLosePanel(Engine::GameObject& canvas, Engine::SharedEvent* backHome) {
    UIElement* panel = Screen("losePanel", canvas, {1240, 900});
    Engine::GameObject* root = &panel->gameObject();
    auto* box = root->AddComponent<BoxWinLose>();
    // Longer than the data routine's 500 ms, so the screen has its rewards when it has played in.
    box->tweenEndGame = PopIn(*root, 0.8f);

    // A few flakes of colour around the box's edge over a cleared zone, behind the texts.
    Engine::GameObject* confetti = &CreateStretched("panelConfetti", root)->gameObject();
    const Engine::Color colours[] = {kGold, {0.4f, 0.8f, 1, 1}, {1, 0.45f, 0.7f, 1}, {0.5f, 1, 0.5f, 1}};
    // Flakes 0 to 15 run along the top from x -570 to -570 + 76 * 15 = 570, every second one 8
    // lower. Flakes 16 to 23 go down the sides in pairs, even ones left and odd ones right: 16 and
    // 17 at y 300, 22 and 23 at 300 - 90 * 3 = 30.
    for (int i = 0; i < 24; ++i) {
        const bool top = i < 16;
        const float x = top ? -570.0f + 76.0f * float(i) : (i % 2 ? 585.0f : -585.0f);
        const float y = top ? 436.0f - float(i % 2) * 8.0f : 300.0f - 90.0f * float((i - 16) / 2);
        Engine::Image* flake =
            CreatePanel("confetti" + std::to_string(i), confetti, {{x, y}, {18, 28}}, colours[i % 4]);
        flake->raycastTarget = false;
    }
    box->panelConfetti = confetti;
    confetti->SetActive(false);

    // The win and lose titles share one place, so at most one of them may be switched on; both
    // start off.
    Engine::GameObject* win =
        &Title("objWin", root, {{0, 375}, {1100, 100}}, "VICTORY!", 84, kGold)->gameObject();
    box->objWin = win;
    win->SetActive(false);
    Engine::GameObject* lose =
        &Title("objLose", root, {{0, 375}, {1100, 100}}, "DEFEATED", 84, {1, 0.35f, 0.3f, 1})->gameObject();
    box->objLose = lose;
    lose->SetActive(false);
    box->txtTitleOnly = CreateLabel("txtTitleOnly", root, {{0, 305}, {1150, 60}}, "", 34);
    box->txtDay = Title("txtDay", root, {{0, 240}, {800, 70}}, "", 54, Engine::Color::white());
    box->txtScore = CreateLabel("txtScore", root, {{-260, 120}, {520, 110}}, "", 40);
    box->txtEnemyKill = CreateLabel("txtEnemyKill", root, {{260, 120}, {520, 110}}, "", 40);
    Engine::Image* best = CreatePanel("objHighScore", root, {{-260, 184}, {220, 38}}, kGold);
    CreateLabel("objHighScoreText", &best->gameObject(), {{0, 0}, {220, 38}}, "NEW BEST!", 26)->bold = true;
    box->objHighScore = &best->gameObject();
    best->gameObject().SetActive(false);

    CreateLabel("rewardsTitle", root, {{0, 25}, {800, 50}}, "REWARDS", 34)->color = kGold;
    Engine::RectTransform* list = CreateElement("boxRewardItem", root, {{0, -110}, {1100, 230}});
    auto* layout = list->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 30;
    // Without forced expansion the rows keep their own size and gather in the middle. A row is 180
    // wide, so five take 5 * 180 + 4 * 30 = 1020 of the 1100 here, while a sixth would need 1230.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    auto* rows = list->gameObject().AddComponent<BoxRewardItem>();
    rows->attachMent = &list->gameObject();
    // The string has to match the name under which ItemRewardEndGame.cpp registers the row
    // template.
    rows->prefabItem = Engine::Template::Find("ItemRewardEndGame");
    box->boxRewardItem = rows;

    // The buttons: hidden and closed to the pointer until the screen has played in (and any
    // interstitial has been seen).
    Engine::GameObject* buttons = &CreateElement("panelButton", root, {{0, -340}, {1100, 130}})->gameObject();
    auto* group = buttons->AddComponent<Engine::CanvasGroup>();
    // Alpha only hides the buttons; the two flags keep presses from reaching them while unseen, so
    // all three have to be set back together.
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
    box->panelButton = group;
    Engine::Button* reward =
        CreateButton("btnReward", buttons, {{-240, 0}, {440, 120}}, "", {0.95f, 0.6f, 0.15f, 1});
    box->objReward = &reward->gameObject();
    // Made without a caption, since the multiplier is drawn anew at each opening; the screen gets
    // the label to fill.
    box->txtRandomReward = ButtonCaption(*reward);
    Engine::Ref<BoxWinLose> boxRef(box);
    reward->onClick.AddListener([boxRef] {
        if (boxRef) boxRef->Reward();
    });
    // The listener keeps the raw pointer, so the event must outlive this button. With a null event
    // the button is built but does nothing.
    CreateButton("btnHome", buttons, {{240, 0}, {380, 120}}, "HOME")->onClick.AddListener([backHome] {
        if (backHome) backHome->Raise();
    });

    // The new-feature panel beside the box: the lucky wheel's entry, then the achievements'.
    Engine::GameObject* feature =
        &CreatePanel("uiElementUnlockNewFeature", root, {{790, 0}, {300, 420}}, kScreen)->gameObject();
    // The panel is 300 wide around x 790, so it starts at 640, 20 clear of the box's edge at 620,
    // and reaches 940 from the middle.
    Title("unlockFeatureTitle", feature, {{0, 165}, {280, 60}}, "UNLOCKED!", 40, kGold);
    Engine::RectTransform* entries = CreateElement("unlockFeatureEntries", feature, {{0, -30}, {280, 300}});
    auto* column = entries->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = Engine::TextAnchor::UpperCenter;
    box->layoutUnlockFeature = column;
    // The push order fixes the indexes in listShowObj, so a new name belongs at the end.
    for (const char* name : {"Lucky Wheel", "Achievements"}) {
        Engine::Image* entry = CreatePanel(std::string("unlock") + name, &entries->gameObject(),
                                           {{0, 0}, {260, 110}}, {0.22f, 0.35f, 0.6f, 1});
        CreateLabel(std::string("unlock") + name + "Text", &entry->gameObject(), {{0, 0}, {260, 110}}, name,
                    34);
        box->listShowObj.push_back(&entry->gameObject());
        entry->gameObject().SetActive(false);
    }
    box->uiElementUnlockNewFeature = feature->AddComponent<UIElement>();
    // Switched off on its own as well, so opening the screen does not bring this panel with it.
    feature->SetActive(false);

    root->SetActive(false);
    return panel;
}

}  // namespace Quorvale::Scripts::UI
