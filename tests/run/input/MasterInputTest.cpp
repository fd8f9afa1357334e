// The input actions: what the authored description holds, a description lacking an action the game
// names, and the Move action's notices from the keyboard.

#include <gtest/gtest.h>

#include <set>

#include "engine/Input.h"
#include "engine/Log.h"
#include "run/input/MasterInput.h"
#include "support/EngineFixture.h"

namespace {

using namespace GRV::Scripts::Core;

class MasterInputTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
    void TearDown() override {
        // Lets go of the simulated keys first, while the engine is still up; a key left down would
        // reach the next test.
        Engine::Input::ResetSimulation();
        Testing::EngineFixture::TearDown();
    }
};

TEST_F(MasterInputTest, TheDescriptionHoldsTwoMapsThirteenActionsAndFiveSchemesWithUniqueIds) {
    // Names that the description lacks are logged during construction, so an empty log means that
    // all of them were found.
    Engine::Log::BeginCapture();
    MasterInput input;
    const std::string log = Engine::Log::EndCapture();
    EXPECT_TRUE(log.empty()) << log;
    EXPECT_EQ(input.name(), "MasterInput");
    ASSERT_EQ(input.maps().size(), 2u);
    EXPECT_EQ(input.maps()[0].actions.size() + input.maps()[1].actions.size(), 13u);
    MasterInput::UIActions& ui = input.UI();
    // The three Player and ten UI actions, matching the 13 counted above.
    for (InputAction* action : {input.Player().Move, input.Player().Look, input.Player().Fire, ui.Navigate,
                                ui.Submit, ui.Cancel, ui.Point, ui.Click, ui.ScrollWheel, ui.MiddleClick,
                                ui.RightClick, ui.TrackedDevicePosition, ui.TrackedDeviceOrientation})
        ASSERT_NE(action, nullptr);
    // The same pointer comes back, so a lookup by path reaches the very action that the accessor
    // holds.
    EXPECT_EQ(input.FindAction("Player/Move"), input.Player().Move);
    EXPECT_EQ(input.Player().Move->expectedControlType, "Vector2");
    EXPECT_TRUE(input.Player().Move->initialStateCheck);
    EXPECT_EQ(input.UI().Point->type, InputActionType::PassThrough);

    std::set<std::string> ids;
    size_t count = 0;
    for (auto& map : input.maps()) {
        ids.insert(map.id);
        ++count;
        for (auto& action : map.actions) ids.insert(action.id), ++count;
        for (auto& binding : map.bindings) ids.insert(binding.id), ++count;
    }
    // A set drops repeats, so the sizes agree only if no id is used twice, even between a map, an
    // action and a binding.
    EXPECT_EQ(ids.size(), count);

    EXPECT_EQ(input.KeyboardMouseScheme().devices, (std::vector<std::string>{"<Keyboard>", "<Mouse>"}));
    EXPECT_EQ(input.GamepadScheme().bindingGroup, "Gamepad");
    EXPECT_EQ(input.TouchScheme().devices, (std::vector<std::string>{"<Touchscreen>"}));
    EXPECT_EQ(input.JoystickScheme().name, "Joystick");
    EXPECT_EQ(input.XRScheme().devices, (std::vector<std::string>{"<XRController>"}));

    // Only the group and the action are filled in; the binding found has to fit both.
    InputBinding mask;
    mask.groups = "Touch";
    mask.action = "Look";
    const InputBinding* look = input.FindBinding(mask);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->path, "<Pointer>/delta");  // in two schemes at once
}

TEST_F(MasterInputTest, AnActionMissingFromTheDescriptionIsReportedByNameAndTheRestWorks) {
    // One map with one action and no schemes, so that a missing action, a missing map and a
    // missing scheme can each be seen.
    const std::string text = R"({"name": "MasterInput", "maps": [
        {"name": "Player", "id": "p", "actions": [{"name": "Move", "type": "Value", "id": "m"}],
         "bindings": [{"name": "", "id": "b", "path": "<Gamepad>/leftStick", "groups": "Gamepad", "action": "Move"}]}
    ], "controlSchemes": []})";
    Engine::Log::BeginCapture();
    MasterInput input(text);
    const std::string log = Engine::Log::EndCapture();
    EXPECT_NE(log.find("no action 'Fire'"), std::string::npos) << log;
    EXPECT_NE(log.find("no map 'UI'"), std::string::npos) << log;
    EXPECT_EQ(input.Player().Fire, nullptr);
    ASSERT_NE(input.Player().Move, nullptr);
    // The missing scheme is reported when it is asked for, so it needs a capture of its own. The
    // caller still gets a scheme, with no devices.
    Engine::Log::BeginCapture();
    EXPECT_TRUE(input.XRScheme().devices.empty());
    EXPECT_NE(Engine::Log::EndCapture().find("no control scheme 'XR'"), std::string::npos);

    Engine::Log::BeginCapture();
    // Text that cannot be parsed is logged and leaves the actions null; the object can still be
    // used.
    MasterInput broken("{ not json");
    EXPECT_NE(Engine::Log::EndCapture().find("not a JSON object"), std::string::npos);
    EXPECT_EQ(broken.Player().Move, nullptr);
    broken.Enable();
    broken.Update();  // nothing to do, and nothing breaks
}

struct MoveReceiver : IPlayerActions {
    std::vector<std::pair<InputActionPhase, Engine::Vector2>> moves;
    // Phase and value are copied out during the call, so the list keeps each notice as it was at
    // that moment.
    void OnMove(const InputActionCallbackContext& c) override { moves.push_back({c.phase, c.ReadValue()}); }
    void OnLook(const InputActionCallbackContext&) override {}
    void OnFire(const InputActionCallbackContext&) override {}
};

TEST_F(MasterInputTest, MoveStartsPerformsAndIsCancelledFromTheKeysOnlyWhileEnabled) {
    using Key = Engine::Input::Key;
    MasterInput input;
    MoveReceiver receiver;
    input.Player().SetCallbacks(&receiver);
    // Pressed before Enable and held across it, so the first update after enabling has to notice a
    // key that is already down.
    Engine::Input::SimulateKey(Key::LeftArrow, true);
    input.Update();
    EXPECT_TRUE(receiver.moves.empty());  // not enabled yet

    input.Enable();
    input.Update();
    input.Update();  // unchanged: no new notice
    Engine::Input::SimulateKey(Key::LeftArrow, false);
    input.Update();
    // Started and Performed both come from the first enabled update, the second update adds
    // nothing, and the release brings Canceled.
    ASSERT_EQ(receiver.moves.size(), 3u);
    EXPECT_EQ(receiver.moves[0].first, InputActionPhase::Started);
    EXPECT_EQ(receiver.moves[1].first, InputActionPhase::Performed);
    EXPECT_EQ(receiver.moves[1].second, Engine::Vector2(-1, 0));
    EXPECT_EQ(receiver.moves[2].first, InputActionPhase::Canceled);

    // Disabling lets a held action go; a detached receiver hears nothing more.
    Engine::Input::SimulateKey(Key::S, true);
    input.Update();
    // S is still held here, so the Canceled notice comes from Disable itself and needs no further
    // update.
    input.Disable();
    EXPECT_EQ(receiver.moves.back().first, InputActionPhase::Canceled);
    input.Enable();
    input.Player().SetCallbacks(nullptr);
    const size_t before = receiver.moves.size();
    input.Update();
    EXPECT_EQ(receiver.moves.size(), before);
    // The action still follows the held S key, giving (0, -1): taking the receiver away stops the
    // notices, not the reading.
    EXPECT_EQ(input.Player().Move->ReadValue(), Engine::Vector2(0, -1));
}

}  // namespace
