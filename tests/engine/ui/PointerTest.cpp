/*
 * Sends pointer events and named clicks to UI elements on one canvas and checks which element
 * answers and how its state changes. Positions are screen pixels with the canvas centre at (960,
 * 540), so an element placed at (x, y) under the canvas is hit around (960 + x, 540 + y). Later
 * siblings lie on top of earlier ones, so the order of creation matters in the tests about overlap
 * and covering. Most checks follow an event with no frame in between and so rely on the event
 * being handled at once.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Headless: no target, so screen pixels are reference pixels (1920 x 1080).
class PointerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
        // Script click events reach the UI through this handler, and the scripted test needs it
        // for Step to press anything.
        InputScript::SetClickHandler([](const std::string& name) { return EventSystem::ClickElement(name); });
    }

    // The position is measured from the parent's centre, since the anchors keep their defaults.
    // The image gives the element a surface that the pointer can hit.
    GameObject* Element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas_);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }
    // The listener holds a reference to the counter, so the counter has to live for as long as the
    // button can be clicked.
    Button* MakeButton(const char* name, Vector2 at, int& clicks, GameObject* parent = nullptr) {
        auto* b = Element(name, parent, at, {300, 120})->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Press and release share one point with no move between them, so this counts as a click and
    // not as a drag.
    static void Tap(Vector2 screen) {
        EventSystem::PointerDown(0, screen);
        EventSystem::PointerUp(0, screen);
    }

    GameObject* canvas_ = nullptr;
};

TEST_F(PointerTest, AClickGoesToTheTopMostButtonOnly) {
    int under = 0, over = 0;
    MakeButton("Under", {0, 0}, under);
    MakeButton("Over", {100, 0}, over);  // drawn later: on top where they overlap
    // Under covers x 810 to 1110 and Over 910 to 1210. At 1010 both are under the pointer, while
    // at 860 below only Under is.
    Tap({960 + 50, 540});
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    Tap({960 - 100, 540});  // only the lower one there
    EXPECT_EQ(under, 1);
    Tap({10, 10});  // nothing there
    EXPECT_EQ(under + over, 2);
}

TEST_F(PointerTest, ACanvasGroupThatBlocksThePointerStopsClicksBelowIt) {
    int clicks = 0;
    MakeButton("Play", {0, 0}, clicks);
    GameObject* cover = Element("Cover", nullptr, {0, 0}, {1920, 1080});
    cover->GetComponent<Image>()->color = Color::clear();  // invisible, still in the way
    auto* group = cover->AddComponent<CanvasGroup>();
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    // The group switches off hits for the cover's image without disabling the object, so the same
    // tap now reaches the button below.
    group->blocksRaycasts = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // A group that is not interactable leaves the pointer alone but turns its buttons off.
    GameObject* panel = Element("Panel", nullptr, {0, -300}, {600, 300});
    // Takes the panel's own image out of hit testing, which leaves the button inside as the
    // panel's one target.
    panel->GetComponent<Image>()->raycastTarget = false;
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    panelGroup->interactable = false;
    int inPanel = 0;
    Button* b = MakeButton("Inside", {0, 0}, inPanel, panel);
    // The panel sits 300 below the centre and the button in the panel's middle, so the tap goes to
    // y = 540 - 300 = 240.
    Tap({960, 240});
    EXPECT_EQ(inPanel, 0);
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);
    panelGroup->interactable = true;
    Tap({960, 240});
    EXPECT_EQ(inPanel, 1);
}

TEST_F(PointerTest, ScriptedClicksPressTheNamedElementAsAFingerWould) {
    int play = 0, other = 0;
    // It counts into a different variable from the visible button, so a press on the wrong one
    // shows up in other.
    Button* hidden = MakeButton("Play", {-500, 0}, other);
    hidden->gameObject().SetActive(false);  // an inactive one of the same name is not pressed
    MakeButton("Play", {500, 0}, play);
    std::string error;
    auto script = InputScript::Parse(
        R"({"events": [{"frame": 1, "click": "Play"}, {"frame": 2, "click": "Nope"}]})", error);
    ASSERT_TRUE(script) << error;
    Log::BeginCapture();
    // Frame 1 holds the click on Play and frame 2 the click on a name that no element has, which
    // is expected to be logged and not to stop the script.
    script->Step(1, 0);
    EXPECT_EQ(play, 1);
    EXPECT_EQ(other, 0);
    script->Step(2, 0);
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("no clickable element is named 'Nope'"), std::string::npos) << log;

    // Covered by a blocking panel: the press lands on the panel, as a finger's would.
    GameObject* cover = Element("Cover", nullptr, {0, 0}, {1920, 1080});
    Log::BeginCapture();
    // The result is true although Play gets no click: it tells that the name was found and pressed
    // at its place, not that the button answered. The log names the element in the way.
    EXPECT_TRUE(EventSystem::ClickElement("Play"));
    log = Log::EndCapture();
    EXPECT_EQ(play, 1);
    EXPECT_NE(log.find("'Play' is covered by 'Cover'"), std::string::npos) << log;
    cover->SetActive(false);
    EXPECT_TRUE(EventSystem::ClickElement("Play"));
    EXPECT_EQ(play, 2);
}

TEST_F(PointerTest, EnterExitAndPressedStatesTintTheButton) {
    int clicks = 0;
    Button* b = MakeButton("B", {0, 0}, clicks);
    b->colors.pressedColor = Color::red();
    b->colors.highlightedColor = Color::green();
    // Read once and kept, as the state tint is written to this graphic while the button's own
    // image colour is left alone.
    Graphic* g = b->targetGraphic();
    EventSystem::PointerMove(-1, {960, 540});
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    // Checked without letting a frame pass, so the tint must be set at once and not faded in.
    EXPECT_EQ(g->stateTint(), Color::green());
    EventSystem::PointerDown(-1, {960, 540});
    EXPECT_EQ(g->stateTint(), Color::red());
    // Released elsewhere: no click.
    EventSystem::PointerMove(-1, {100, 100});
    EventSystem::PointerUp(-1, {100, 100});
    // The press began on the button, but a click needs the release there too.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentState(), Selectable::State::Normal);
    b->SetInteractable(false);
    EXPECT_EQ(g->stateTint(), b->colors.disabledColor);
    EventSystem::PointerDown(-1, {960, 540});
    EventSystem::PointerUp(-1, {960, 540});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    GameObject* view = Element("View", nullptr, {0, 0}, {400, 400});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Element("Content", view, {0, 0}, {400, 1200});
    auto* cr = content->GetComponent<RectTransform>();
    // Pinned to the view's top edge and, with the pivot at the top as well, the anchored y is the
    // distance scrolled: 0 at the top and 1200 - 400 = 800 at the bottom.
    cr->SetAnchors({0, 1}, {1, 1});
    cr->SetPivot({0.5f, 1});
    // Set again after the anchors, because the width now adds to the view's: the earlier 400 would
    // make the content 800 wide.
    cr->SetSizeDelta({0, 1200});
    cr->SetAnchoredPosition({0, 0});
    scroll->SetContent(cr);
    int clicks = 0;
    // The content's centre lies 600 below its top, which is 400 below the view's centre, so an
    // offset of 400 puts the row at (960, 540).
    MakeButton("Row", {0, 400}, clicks, content);  // under the pointer at the view's centre
    // Starts outside the normalized range, so a listener that did not run is noticed.
    Vector2 changed{-1, -1};
    scroll->onValueChanged.AddListener([&](Vector2 v) { changed = v; });
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4) << "at the top";

    EventSystem::PointerDown(0, {960, 540});
    EventSystem::PointerMove(0, {960, 640});
    EventSystem::PointerMove(0, {960, 740});
    EventSystem::PointerUp(0, {960, 740});
    EXPECT_EQ(clicks, 0) << "the drag took the press from the button";
    EXPECT_NEAR(cr->anchoredPosition().y, 200, 1e-3);
    // 200 of the 800 pixels are scrolled, and the value counts down from 1 at the top: 1 - 200 /
    // 800 = 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4);
    EXPECT_NEAR(changed.y, 0.75f, 1e-4);

    // Clamped: dragging far past the end stops at the bottom.
    EventSystem::PointerDown(0, {960, 540});
    // A move of 1460 would take the content far beyond 800, where it has to stop.
    EventSystem::PointerMove(0, {960, 2000});
    EventSystem::PointerUp(0, {960, 2000});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(cr->anchoredPosition().y, 400, 1e-3);
    // Outside the mask the content takes no pointer: the row moved under it is not hit there.
    EXPECT_EQ(EventSystem::Raycast({960, 1000}), nullptr);
}

TEST_F(PointerTest, TogglesAndDropDownsAnswerClicks) {
    GameObject* t = Element("Sound", nullptr, {-400, 0}, {100, 100});
    auto* toggle = t->AddComponent<Toggle>();
    GameObject* check = Element("Check", t, {0, 0}, {60, 60});
    toggle->SetGraphic(check->GetComponent<Image>());
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // Handing over the graphic is enough to bring it in line with the toggle, which starts
    // switched off.
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    EXPECT_TRUE(EventSystem::ClickElement("Sound"));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->GetComponent<Image>()->enabled());
    EventSystem::ClickElement("Sound");
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    GameObject* d = Element("Language", nullptr, {400, 200}, {300, 80});
    auto* dropdown = d->AddComponent<Dropdown>();
    // Set before the caption text is connected, and the caption then shows the first option
    // without any selection being made.
    dropdown->options = {"English", "Tiếng Việt"};
    GameObject* caption = GameObject::Create("Caption", d);
    caption->AddComponent<RectTransform>()->Stretch();
    dropdown->SetCaptionText(caption->AddComponent<Text>());
    int chosen = -1;
    dropdown->onValueChanged.AddListener([&](int v) { chosen = v; });
    EXPECT_EQ(dropdown->captionText()->text(), "English");
    EventSystem::ClickElement("Language");
    ASSERT_TRUE(dropdown->IsExpanded());
    // List entries are named after their index and option text, which lets a click by name pick
    // one.
    EXPECT_TRUE(EventSystem::ClickElement("Item 1: Tiếng Việt"));
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->captionText()->text(), "Tiếng Việt");
    Frames(1);
    // Opened again, a press outside the list closes it without a choice.
    EventSystem::ClickElement("Language");
    // Far from the dropdown, which is centred at (1360, 740), so the press can only mean closing
    // the list.
    Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 1);
}

}  // namespace
