#pragma once
// The game's input actions, built from the input-action description "MasterInput"
// (assets/input/MasterInput.inputactions): the maps "Player" and "UI", their actions and bindings,
// and five control schemes.
//
// An actor that reads input owns one, enabled while the actor is in play. The game steers the hero
// through the on-screen stick's event, not through these actions; the stick reads the Move action
// to let the desktop's keys and game controller steer too. Update() evaluates the enabled actions
// whose bindings name our devices (the keyboard keys of a composite, a controller stick) and raises
// their started, performed and cancelled notices; other devices read as idle.
//
// Every map, action and binding is parsed once per process from the description; making one costs
// a copy of that parsed set. An action the code needs that the description lacks is an error,
// reported with the file and the name; that action is then absent (nullptr) and the rest works.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace GRV::Scripts::Core {

class InputAction;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct InputBinding {
    std::string name;  // the part of a composite ("up"), or the composite's name ("WASD")
    std::string id;
    std::string path;    // "<Keyboard>/w", or the composite's kind ("Dpad")
    std::string groups;  // the schemes, separated by ';'
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

struct InputControlScheme {
    std::string name;
    std::string bindingGroup;
    std::vector<std::string> devices;  // every one required
};

// What a notice carries: the action, its phase and its value at the time.
struct InputActionCallbackContext {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    Engine::Vector2 value;
    Engine::Vector2 ReadValue() const { return value; }
};

class InputAction {
public:
    std::string name, id;
    InputActionType type = InputActionType::Value;
    std::string expectedControlType;
    bool initialStateCheck = false;
    std::vector<size_t> bindingIndices;  // into the map's bindings

    Engine::CallbackList<const InputActionCallbackContext&> started, performed, canceled;

    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    Engine::Vector2 ReadValue() const { return value_; }
    // Takes a new value from the devices: from rest to a value it starts and performs, a change
    // performs, back to rest it is cancelled.
    void Feed(Engine::Vector2 value);

private:
    friend class InputActionMap;
    // The device controls the bindings name, resolved once.
    struct Source {
        enum class Kind { Key, Stick } kind = Kind::Key;
        Engine::Input::Key key = Engine::Input::Key::None;
        Engine::Vector2 direction;  // a composite part's contribution
        int stick = 0;
        int composite = -1;  // the composite a key belongs to
    };
    Engine::Vector2 Evaluate() const;
    void SetEnabled(bool value);

    std::vector<Source> sources_;
    int composites_ = 0;
    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    Engine::Vector2 value_;
};

class InputActionMap {
public:
    std::string name, id;
    std::vector<InputAction> actions;
    std::vector<InputBinding> bindings;

    bool enabled() const { return enabled_; }
    void Enable();
    void Disable();
    InputAction* FindAction(const std::string& actionName);
    // Evaluate every action of an enabled map from the devices.
    void Update();
    // Hands each binding to its action and resolves the device controls; once, after reading.
    void Resolve();

private:
    bool enabled_ = false;
};

class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const InputActionCallbackContext& context) = 0;
    virtual void OnLook(const InputActionCallbackContext& context) = 0;
    virtual void OnFire(const InputActionCallbackContext& context) = 0;
};

class IUIActions {
public:
    virtual ~IUIActions() = default;
    virtual void OnNavigate(const InputActionCallbackContext& context) = 0;
    virtual void OnSubmit(const InputActionCallbackContext& context) = 0;
    virtual void OnCancel(const InputActionCallbackContext& context) = 0;
    virtual void OnPoint(const InputActionCallbackContext& context) = 0;
    virtual void OnClick(const InputActionCallbackContext& context) = 0;
    virtual void OnScrollWheel(const InputActionCallbackContext& context) = 0;
    virtual void OnMiddleClick(const InputActionCallbackContext& context) = 0;
    virtual void OnRightClick(const InputActionCallbackContext& context) = 0;
    virtual void OnTrackedDevicePosition(const InputActionCallbackContext& context) = 0;
    virtual void OnTrackedDeviceOrientation(const InputActionCallbackContext& context) = 0;
};

class MasterInput {
public:
    static constexpr const char* DescriptionFile = "input/MasterInput.inputactions";
    // The parsed maps and schemes a set is copied from.
    struct Description;

    // Built from the description file (read once per process).
    MasterInput();
    // Built from a description given as JSON text.
    explicit MasterInput(const std::string& descriptionJson);
    ~MasterInput();
    MasterInput(const MasterInput&) = delete;
    MasterInput& operator=(const MasterInput&) = delete;

    const std::string& name() const { return name_; }
    void Enable();
    void Disable();
    // Disables everything and drops every receiver.
    void Dispose();
    // Evaluates the enabled maps from the devices; the on-screen stick calls it every frame.
    void Update();

    InputActionMap* FindActionMap(const std::string& mapName);
    // An action by "Map/Action" or by its name in any map.
    InputAction* FindAction(const std::string& actionName);
    // The first binding of the set that the mask matches (by group), as map and index.
    const InputBinding* FindBinding(const InputBinding& mask) const;
    // Only bindings of this group are used when set.
    std::optional<std::string> bindingMask;
    // Only these devices are used when set.
    std::optional<std::vector<std::string>> devices;
    std::vector<InputActionMap>& maps() { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }

    struct PlayerActions {
        MasterInput* wrapper = nullptr;
        InputAction* Move = nullptr;
        InputAction* Look = nullptr;
        InputAction* Fire = nullptr;
        InputActionMap* Get() const;
        void Enable();
        void Disable();
        bool enabled() const;
        // One receiver for the notices of all three actions; nullptr detaches the current one.
        void SetCallbacks(IPlayerActions* receiver);
    };
    struct UIActions {
        MasterInput* wrapper = nullptr;
        InputAction *Navigate = nullptr, *Submit = nullptr, *Cancel = nullptr, *Point = nullptr,
                    *Click = nullptr, *ScrollWheel = nullptr, *MiddleClick = nullptr, *RightClick = nullptr,
                    *TrackedDevicePosition = nullptr, *TrackedDeviceOrientation = nullptr;
        InputActionMap* Get() const;
        void Enable();
        void Disable();
        bool enabled() const;
        void SetCallbacks(IUIActions* receiver);
    };
    PlayerActions& Player() { return player_; }
    UIActions& UI() { return ui_; }

    const InputControlScheme& KeyboardMouseScheme() { return Scheme(keyboardMouse_, "Keyboard&Mouse"); }
    const InputControlScheme& GamepadScheme() { return Scheme(gamepad_, "Gamepad"); }
    const InputControlScheme& TouchScheme() { return Scheme(touch_, "Touch"); }
    const InputControlScheme& JoystickScheme() { return Scheme(joystick_, "Joystick"); }
    const InputControlScheme& XRScheme() { return Scheme(xr_, "XR"); }

private:
    struct Receiver {
        InputAction* action = nullptr;
        Engine::CallbackList<const InputActionCallbackContext&>::Id ids[3] = {0, 0, 0};
    };
    void Build(const Description& d);
    InputActionMap* RequireMap(const std::string& mapName);
    InputAction* Require(InputActionMap* map, const std::string& actionName);
    const InputControlScheme& Scheme(int& index, const char* schemeName);
    void Attach(std::vector<Receiver>& receivers, InputAction* action,
                std::function<void(const InputActionCallbackContext&)> fn);
    static void Detach(std::vector<Receiver>& receivers);

    std::string name_;
    std::vector<InputActionMap> maps_;
    std::vector<InputControlScheme> schemes_;
    PlayerActions player_;
    UIActions ui_;
    std::vector<Receiver> playerReceivers_, uiReceivers_;
    int keyboardMouse_ = -1, gamepad_ = -1, touch_ = -1, joystick_ = -1, xr_ = -1;
};

}  // namespace GRV::Scripts::Core
