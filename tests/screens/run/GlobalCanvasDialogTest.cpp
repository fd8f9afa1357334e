// The global dialog canvas on a booted headless engine: requests posted on the register's dialog
// variable, buttons pressed through the pointer as a player would, and scene changes behind the
// dissolve cover.

#include <gtest/gtest.h>

#include <memory>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "screens/run/dialog/BoxNotification.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"
#include "support/EngineFixture.h"

namespace {

using namespace Quorvale::Scripts::UI::Popup;
using GRV::Scripts::Core::RewardType;
using GRV::Scripts::Core::VariablesAndEventsRegister;

// Runs the dialog canvas without a run scene: set-up boots the engine, loads the register,
// instantiates the canvas from its template and gives it a frame before looking it up. Requests
// then travel through the register's shared variable to the canvas, which picks a layout in the
// box, and a pointer press sends the answer back through the request's callbacks. The scene-change
// tests call the canvas directly and follow its cutoff value, which is 1 when the screen is
// covered and -1 when it is clear again.
class GlobalCanvasDialogTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot({});
        reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
        ASSERT_NE(reg, nullptr);
        Engine::Template::Find("GlobalCanvasDialog")->Instantiate();
        Frames(1);
        canvas = GlobalCanvasDialog::InstanceRaw();
        ASSERT_NE(canvas, nullptr);
        box = canvas->boxNotification();
        ASSERT_NE(box, nullptr);
    }

    // Hands the request over and lets one frame pass, so the checks that follow see the canvas
    // after it has had a frame to respond.
    void Post(std::shared_ptr<DialogNotificationDataSo> request) {
        reg->dialogNotificationDataSoVariable->SetValue(std::move(request));
        Frames(1);
    }
    static std::shared_ptr<DialogNotificationDataSo> Request(DialogCanvasType type,
                                                             std::string content = "") {
        auto request = std::make_shared<DialogNotificationDataSo>();
        request->dialogCanvasType = type;
        request->content = std::move(content);
        return request;
    }
    // Returns whether the pointer found the button. Callers assert on it where the button must be
    // there, and ignore it where a press is expected to do nothing.
    bool Press(const std::string& button) {
        bool found = Engine::EventSystem::ClickElement(button);
        Frames(1);
        return found;
    }
    bool Open() const { return canvas->dialogElement->gameObject().activeSelf(); }
    // Which of the four layout groups shows, as a string of N, R, C and I.
    std::string Layouts() const {
        // Letters are added in a fixed order, so comparing with a single letter also proves that
        // the other three groups are hidden. An empty string means that no group shows.
        std::string shown;
        if (box->objContentNormal->activeSelf()) shown += 'N';
        if (box->objContentReward->activeSelf()) shown += 'R';
        if (box->objContentConfirm->activeSelf()) shown += 'C';
        if (box->objContentIapReward->activeSelf()) shown += 'I';
        return shown;
    }

    VariablesAndEventsRegister* reg = nullptr;
    GlobalCanvasDialog* canvas = nullptr;
    BoxNotification* box = nullptr;
};

TEST_F(GlobalCanvasDialogTest, EachRequestPicksItsLayoutOrFallsBackToNormal) {
    struct Case {
        const char* name;
        DialogCanvasType type;
        bool withPayload;
        const char* layout;
        const char* okButton;
    };
    // A request whose payload is missing falls back to the normal layout, except the bought list:
    // it opens with no group at all and is closed through btnClose.
    const Case cases[] = {
        {"normal", DialogCanvasType::Normal, false, "N", "btnConfirm"},
        {"reward", DialogCanvasType::Reward, true, "R", "btnConfirmReward"},
        {"reward without its info", DialogCanvasType::Reward, false, "N", "btnConfirm"},
        {"confirm", DialogCanvasType::Confirm, true, "C", "btnConfirmYes"},
        {"confirm without its data", DialogCanvasType::Confirm, false, "N", "btnConfirm"},
        {"bought list", DialogCanvasType::IapReward, true, "I", "btnConfirmIapReward"},
        {"bought list without a list", DialogCanvasType::IapReward, false, "", "btnClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int acknowledged = 0, yes = 0;
        auto request = Request(c.type, "hello");
        request->ConfirmAction = [&] { ++acknowledged; };
        if (c.withPayload) {
            // All three payloads are filled whatever the type, so the layout has to follow the
            // request's type and not whichever payload happens to be present.
            request->rewardInfo = RewardInfo{.quantity = 5, .rewardType = RewardType::Currency};
            request->confirmData = DialogConfirmData{.CallBackYes = [&] { ++yes; }};
            request->listIapBoughtSuccessData =
                std::vector<IapBoughtSuccessData>{{.quantity = 100}, {.isNoAds = true}};
        }
        Post(request);
        EXPECT_TRUE(Open());
        EXPECT_EQ(Layouts(), c.layout);
        if (std::string(c.layout) == "N") EXPECT_EQ(box->des->text(), "hello");
        ASSERT_TRUE(Press(c.okButton));
        EXPECT_FALSE(Open());
        // Confirm answers through its own callbacks; every other layout acknowledges with the action.
        const bool confirmLayout = std::string(c.layout) == "C";
        EXPECT_EQ(acknowledged, confirmLayout ? 0 : 1);
        EXPECT_EQ(yes, confirmLayout ? 1 : 0);
        // One of the two counters is already 1 here, so a sum of 1 afterwards means neither
        // callback ran again.
        Press(c.okButton);  // a second press on a closed box does nothing
        EXPECT_EQ(acknowledged + yes, 1);
    }
}

TEST_F(GlobalCanvasDialogTest, ANewRequestReplacesTheOpenOneAndKeepsNoneOfItsCallbacks) {
    int first = 0, second = 0;
    auto a = Request(DialogCanvasType::Confirm, "first");
    a->confirmData = DialogConfirmData{.CallBackYes = [&] { ++first; }};
    Post(a);
    auto b = Request(DialogCanvasType::Normal, "second");
    b->ConfirmAction = [&] { ++second; };
    // The first request is still open and unanswered when this one is posted, so its yes callback
    // must be dropped and not run.
    Post(b);
    EXPECT_EQ(Layouts(), "N");
    EXPECT_EQ(box->des->text(), "second");
    Press("btnConfirm");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);

    // The same layout rebuilt: only the newer callback runs.
    auto c = Request(DialogCanvasType::Normal);
    // The counters carry over from above: first is still 0 and second is 1. If this older callback
    // survived, first would rise; the newer one alone brings second to 2.
    c->ConfirmAction = [&] { ++first; };
    Post(c);
    auto d = Request(DialogCanvasType::Normal);
    d->ConfirmAction = [&] { ++second; };
    Post(d);
    Press("btnConfirm");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(GlobalCanvasDialogTest, RewardRowsAndCharacterModel) {
    auto list = Request(DialogCanvasType::IapReward, "bought");
    list->listIapBoughtSuccessData = std::vector<IapBoughtSuccessData>{{.quantity = 100}, {.isNoAds = true}};
    Post(list);
    auto rows = box->boxRewardDialog->GetItemsActive();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->txtValue->text(), "x100");
    EXPECT_TRUE(rows[0]->bgValue->activeSelf());
    EXPECT_FALSE(rows[1]->bgValue->activeSelf()) << "the ad-removal row has no value plate";
    EXPECT_FALSE(rows[1]->effectObj->activeSelf());

    // The id comes from the collection itself, which must therefore hold at least one character.
    const std::string id = reg->characterCollection->characters.front()->ID;
    // The same character is posted twice. The build count of 1 after the loop shows that the
    // second post reuses the model already shown.
    for (int i = 0; i < 2; ++i) {
        auto reward = Request(DialogCanvasType::Reward);
        reward->rewardInfo = RewardInfo{.quantity = 1, .id = id, .rewardType = RewardType::Character};
        Post(reward);
        EXPECT_EQ(Layouts(), "R");
        EXPECT_TRUE(box->iconCharacter->gameObject().activeSelf());
        EXPECT_FALSE(box->iconGem->gameObject().activeSelf());
    }
    EXPECT_EQ(box->shownCharacterId(), id);
    EXPECT_EQ(box->characterModelBuilds(), 1) << "the same character is not rebuilt";
    // Closes the box, so the closed check after the refused reward below cannot be confused with a
    // panel left open by this one.
    Press("btnConfirmReward");

    // A reward the layout has no picture for is refused: an error, and the panel stays closed.
    auto hats = Request(DialogCanvasType::Reward);
    hats->rewardInfo = RewardInfo{.quantity = 3, .rewardType = RewardType::NoelHat};
    // Capturing starts before the post because the error is expected while the request is being
    // handled.
    Engine::Log::BeginCapture();
    Post(hats);
    EXPECT_NE(Engine::Log::EndCapture().find("cannot show a reward"), std::string::npos);
    EXPECT_FALSE(Open());
}

TEST_F(GlobalCanvasDialogTest, GoGameCoversLoadsTheRunSceneAndUncovers) {
    canvas->GoGame();
    // Capturing starts after the first call, so the message found can only come from the second
    // call, which is refused while the first is still running.
    Engine::Log::BeginCapture();
    canvas->GoGame();
    EXPECT_NE(Engine::Log::EndCapture().find("already under way"), std::string::npos);
    Seconds(0.5f);
    EXPECT_GT(canvas->cutoff(), 0.0f);
    EXPECT_LT(canvas->cutoff(), 1.0f);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("SampleScene"), nullptr) << "loads only once covered";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(canvas->cutoff(), 1.0f);
    Frames(5);
    ASSERT_NE(Engine::SceneManager::GetSceneByName("SampleScene"), nullptr);
    // The change counts as finished once the scene is active, although the cover is still fully
    // closed.
    EXPECT_FALSE(canvas->isChangingScene());
    EXPECT_FLOAT_EQ(canvas->cutoff(), 1.0f) << "the cover holds 500 ms after activation";
    // Of these 1.6 s the cover holds for 0.5 s, which leaves up to 1.1 s for it to open.
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(canvas->cutoff(), -1.0f);
    EXPECT_EQ(GlobalCanvasDialog::InstanceRaw(), canvas) << "the canvas survives the scene change";
}

TEST_F(GlobalCanvasDialogTest, LoadSceneHomeWorksWhileTheGameIsFrozen) {
    // With the time scale at 0, a cover or load that waited on game time would never finish.
    // Unlike GoGame, this path is expected to have its scene within five frames, with no covering
    // time first.
    Engine::Time::SetTimeScale(0);
    canvas->LoadSceneHome();
    Frames(5);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Home"), nullptr);
    bool eventSystem = false;
    // Searches the root objects of all scenes, so the check does not depend on which scene holds
    // the object.
    for (Engine::GameObject* root : Engine::SceneManager::AllRootObjects())
        eventSystem |= root->name() == "EventSystem";
    EXPECT_TRUE(eventSystem) << "the home scene gets its pointer routing object";
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(canvas->cutoff(), -1.0f);
    // The time scale is global and would freeze later tests if it stayed at 0.
    Engine::Time::SetTimeScale(1);
}

}  // namespace
