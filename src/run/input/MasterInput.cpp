/*
 * Turns the JSON description of the input actions into maps that poll the devices and raise
 * notices. The text is parsed into a Description, each map resolves its bindings into key and
 * stick sources, and a MasterInput copies that set and keeps pointers to the actions the game uses
 * by name. From then on, each Update passes from the set to its enabled maps, where an action's
 * Evaluate reads the devices and Feed turns the result into started, performed and canceled
 * notices. Nothing is evaluated until a map is enabled. The pointers lead into maps_, so that
 * vector must keep its elements in place after Build.
 */
#include "run/input/MasterInput.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Asset.h"
#include "engine/Log.h"

namespace GRV::Scripts::Core {

// The maps in here are already resolved, and a copy of them works without resolving again: actions
// refer to bindings by index, and sources hold keys, directions and numbers rather than pointers.
struct MasterInput::Description {
    std::string name;
    std::vector<InputActionMap> maps;
    std::vector<InputControlScheme> schemes;
};

namespace {

using Description = MasterInput::Description;

constexpr float Rest = 1e-6f;

// Serves both to open the file and to begin each error report, so a report names the same path
// that was read.
std::string Where() {
    return (Engine::Assets::Root() / MasterInput::DescriptionFile).string();
}

// The match is exact, so "button" or a missing type is reported and read as Value. The action is
// kept either way, as its bindings and the code that asks for it by name still need it.
InputActionType TypeFromName(const std::string& name, const std::string& field) {
    if (name == "Value") return InputActionType::Value;
    if (name == "Button") return InputActionType::Button;
    if (name == "PassThrough") return InputActionType::PassThrough;
    Engine::Log::Error(Where(), ": ", field, ": unknown action type '", name, "'; read as Value");
    return InputActionType::Value;
}

// Parses a description; what is malformed is reported with the file and the field and left out.
Description Parse(const std::string& text) {
    Description d;
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    // That value is not an object, so the check below handles it together with valid JSON of the
    // wrong shape.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        Engine::Log::Error(Where(), ": not a JSON object; the game has no key or controller input");
        return d;
    }
    // A missing key and a value of another type both read as an empty string. Testing the type
    // first matters because get would throw on a mismatch.
    auto str = [](const nlohmann::json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto flag = [](const nlohmann::json& j, const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_boolean() && it->get<bool>();
    };
    d.name = str(doc, "name");
    // One branch is an element of doc and the other a temporary, so the expression gives a
    // temporary copy, which the reference keeps alive to the end of the function.
    const nlohmann::json& maps =
        doc.contains("maps") && doc["maps"].is_array() ? doc["maps"] : nlohmann::json::array();
    // The index counts skipped entries too, so the position in a report is the position in the
    // file.
    for (size_t m = 0; m < maps.size(); ++m) {
        const nlohmann::json& jm = maps[m];
        const std::string at = "maps[" + std::to_string(m) + "]";
        if (!jm.is_object()) {
            Engine::Log::Error(Where(), ": ", at, ": not an object; skipped");
            continue;
        }
        InputActionMap map;
        map.name = str(jm, "name");
        map.id = str(jm, "id");
        if (jm.contains("actions") && jm["actions"].is_array())
            for (size_t a = 0; a < jm["actions"].size(); ++a) {
                const nlohmann::json& ja = jm["actions"][a];
                if (!ja.is_object() || str(ja, "name").empty()) {
                    Engine::Log::Error(Where(), ": ", at, ".actions[", a,
                                       "]: an action needs a name; skipped");
                    continue;
                }
                InputAction action;
                action.name = str(ja, "name");
                action.id = str(ja, "id");
                action.type = TypeFromName(str(ja, "type"), at + ".actions[" + std::to_string(a) + "].type");
                action.expectedControlType = str(ja, "expectedControlType");
                action.initialStateCheck = flag(ja, "initialStateCheck");
                map.actions.push_back(std::move(action));
            }
        if (jm.contains("bindings") && jm["bindings"].is_array())
            for (const nlohmann::json& jb : jm["bindings"]) {
                if (!jb.is_object()) continue;
                // The values fill InputBinding in the order its fields are declared; reordering
                // the struct would put strings in the wrong fields without a compile error.
                map.bindings.push_back({str(jb, "name"), str(jb, "id"), str(jb, "path"), str(jb, "groups"),
                                        str(jb, "action"), flag(jb, "isComposite"),
                                        flag(jb, "isPartOfComposite")});
            }
        // Resolve looks actions up by name, so it has to wait until both lists are filled. Reading
        // them separately first means their order in the JSON doesn't matter.
        map.Resolve();
        d.maps.push_back(std::move(map));
    }
    if (doc.contains("controlSchemes") && doc["controlSchemes"].is_array())
        for (const nlohmann::json& js : doc["controlSchemes"]) {
            if (!js.is_object()) continue;
            InputControlScheme scheme{str(js, "name"), str(js, "bindingGroup"), {}};
            if (js.contains("devices") && js["devices"].is_array())
                for (const nlohmann::json& dev : js["devices"])
                    if (dev.is_object()) scheme.devices.push_back(str(dev, "devicePath"));
            d.schemes.push_back(std::move(scheme));
        }
    return d;
}

// A file that can't be opened gives an empty description rather than a failure. A MasterInput
// built from it has null actions, and Build reports the maps it misses.
Description Read() {
    std::ifstream in(Where());
    if (!in) {
        Engine::Log::Error(Where(),
                           ": cannot read the input actions; the game has no key or controller input");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// The static is filled on first use, and its initialisation is thread-safe. A failed read is kept
// like a good one, so the file isn't tried again in this process.
const Description& TheDescription() {
    static const Description d = Read();
    return d;
}

// Compares whole segments between semicolons, so "Game" doesn't match "Gamepad". For
// "Keyboard&Mouse;Gamepad" and "Gamepad", the first segment is 0 to 14 and differs, then start
// becomes 15 and the segment up to 22 matches. The last segment sets start to size + 1, which ends
// the loop.
bool InGroups(const std::string& groups, const std::string& group) {
    size_t start = 0;
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        if (groups.compare(start, end - start, group) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// ---------------- actions and maps ----------------

void InputAction::SetEnabled(bool value) {
    // Enabling an action that is already enabled must not reset it, or a held control would be
    // started a second time.
    if (value == enabled_) return;
    enabled_ = value;
    if (value) {
        phase_ = InputActionPhase::Waiting;
        value_ = {};
    } else {
        // A held action is let go when its map is switched off.
        if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
            value_ = {};
            canceled.Invoke({this, InputActionPhase::Canceled, value_});
        }
        phase_ = InputActionPhase::Disabled;
    }
}

// Started and Performed both mean the control is held. Going from rest to (0, 1) raises started
// and then performed; a change to (1, 0) raises performed alone; a return to rest raises canceled
// with a zero value. Canceled is a passing phase that lasts for the notice, after which the action
// waits again.
void InputAction::Feed(Engine::Vector2 value) {
    if (!enabled_) return;
    const bool wasActive = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
    const bool active = value.SqrMagnitude() > Rest;
    if (!active) {
        if (!wasActive) return;
        value_ = {};
        phase_ = InputActionPhase::Canceled;
        canceled.Invoke({this, phase_, value_});
        phase_ = InputActionPhase::Waiting;
        return;
    }
    // A control held steady is fed the same value at each update, and this keeps performed from
    // being raised again for it.
    if (wasActive && value == value_) return;
    value_ = value;
    if (!wasActive) {
        phase_ = InputActionPhase::Started;
        started.Invoke({this, phase_, value_});
    }
    phase_ = InputActionPhase::Performed;
    performed.Invoke({this, phase_, value_});
}

// The strongest binding wins, as when two devices drive one action; a composite of keys gives its
// parts' sum, made unit length (a diagonal is as fast as a straight line).
Engine::Vector2 InputAction::Evaluate() const {
    Engine::Vector2 best;
    // Kept between calls to spare an allocation per evaluation. The assign sets one zero sum for
    // each composite of this action, so nothing carries over from the action evaluated before.
    thread_local std::vector<Engine::Vector2> sums;
    sums.assign(size_t(composites_), Engine::Vector2{});
    for (const Source& source : sources_) {
        if (source.kind == Source::Kind::Stick) {
            Engine::Vector2 v = Engine::Input::GamepadStick(source.stick);
            // The comparison is strict, so on an exact tie the earlier candidate stays. Sticks are
            // compared in this loop and composites after it.
            if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
        } else if (source.composite >= 0 && Engine::Input::GetKey(source.key)) {
            Engine::Vector2& sum = sums[size_t(source.composite)];
            // Two keys of one part (w and the up arrow) count once.
            if (source.direction.x != 0 && sum.x * source.direction.x <= 0) sum.x += source.direction.x;
            // A direction is added when the sum doesn't already point that way. With two keys of
            // direction y = 1, the first takes the sum from 0 to 1 and the second is skipped
            // because 1 * 1 is positive. An opposite key gives 1 * -1, passes the test and brings
            // the sum back to 0.
            if (source.direction.y != 0 && sum.y * source.direction.y <= 0) sum.y += source.direction.y;
        }
    }
    for (Engine::Vector2 sum : sums) {
        // Keys held for right and up sum to a length of about 1.41, and normalising brings each
        // axis to about 0.71.
        Engine::Vector2 v = sum.Normalized();
        if (v.SqrMagnitude() > best.SqrMagnitude()) best = v;
    }
    return best;
}

// Walks the bindings in order, because a part belongs to the composite listed before it. Each
// composite takes the next number of its action, which Evaluate uses as an index into its sums.
// Running this twice would add every source and index again.
void InputActionMap::Resolve() {
    int composite = -1;
    InputAction* compositeAction = nullptr;
    for (size_t i = 0; i < bindings.size(); ++i) {
        const InputBinding& b = bindings[i];
        InputAction* action = FindAction(b.action);
        if (!action) {
            Engine::Log::Error(Where(), ": map '", name, "': binding '", b.path,
                               "' is for an unknown action '", b.action, "'");
            continue;
        }
        // Recorded before the device checks, so a binding for a device that isn't polled still
        // shows up in the action's list.
        action->bindingIndices.push_back(i);
        if (b.isComposite) {
            compositeAction = action;
            composite = action->composites_++;
            continue;
        }
        if (b.isPartOfComposite) {
            // A part counts if its action is that of the composite last opened; otherwise its
            // number would belong to another action's sums.
            if (action != compositeAction) continue;
            const std::string prefix = "<Keyboard>/";
            // Parts on other devices, keys without a known name and part names other than the four
            // directions are passed over silently. The composite then works with the parts that
            // remain.
            if (b.path.rfind(prefix, 0) != 0) continue;
            Engine::Input::Key key = Engine::Input::KeyFromName(b.path.substr(prefix.size()));
            if (key == Engine::Input::Key::None) continue;
            Engine::Vector2 direction = b.name == "up"      ? Engine::Vector2::up()
                                        : b.name == "down"  ? Engine::Vector2::down()
                                        : b.name == "left"  ? Engine::Vector2::left()
                                        : b.name == "right" ? Engine::Vector2::right()
                                                            : Engine::Vector2{};
            if (direction == Engine::Vector2{}) continue;
            action->sources_.push_back({InputAction::Source::Kind::Key, key, direction, 0, composite});
            continue;
        }
        // A plain binding closes the composite, so a part that follows without a new composite is
        // not joined to the old one.
        compositeAction = nullptr;
        if (b.path == "<Gamepad>/leftStick" || b.path == "<Gamepad>/rightStick")
            action->sources_.push_back({InputAction::Source::Kind::Stick,
                                        Engine::Input::Key::None,
                                        {},
                                        b.path == "<Gamepad>/leftStick" ? 0 : 1,
                                        -1});
    }
}

void InputActionMap::Enable() {
    enabled_ = true;
    for (InputAction& action : actions) action.SetEnabled(true);
}

// Each action that is held gets its canceled notice from here, so listeners see the control let
// go.
void InputActionMap::Disable() {
    enabled_ = false;
    for (InputAction& action : actions) action.SetEnabled(false);
}

// The pointer leads into the actions vector and is good until that vector grows or is replaced.
// With duplicate names, the first one is found.
InputAction* InputActionMap::FindAction(const std::string& actionName) {
    for (InputAction& action : actions)
        if (action.name == actionName) return &action;
    return nullptr;
}

void InputActionMap::Update() {
    if (!enabled_) return;
    // An action without a source is not fed at all, so a value handed to its Feed from elsewhere
    // isn't overwritten with rest.
    for (InputAction& action : actions)
        if (!action.sources_.empty()) action.Feed(action.Evaluate());
}

// ---------------- the set ----------------

MasterInput::MasterInput() {
    Build(TheDescription());
}

MasterInput::MasterInput(const std::string& descriptionJson) {
    // Parses the given text for this object alone and leaves the shared description untouched.
    Build(Parse(descriptionJson));
}

// The copy into maps_ comes first because the pointers taken below must lead into this object's
// own actions, not into the shared description. They and the wrapper pointers are also why the
// class can't be copied.
void MasterInput::Build(const Description& d) {
    name_ = d.name;
    maps_ = d.maps;
    schemes_ = d.schemes;
    InputActionMap* playerMap = RequireMap("Player");
    player_ = {this, Require(playerMap, "Move"), Require(playerMap, "Look"), Require(playerMap, "Fire")};
    InputActionMap* uiMap = RequireMap("UI");
    ui_.wrapper = this;
    ui_.Navigate = Require(uiMap, "Navigate");
    ui_.Submit = Require(uiMap, "Submit");
    ui_.Cancel = Require(uiMap, "Cancel");
    ui_.Point = Require(uiMap, "Point");
    ui_.Click = Require(uiMap, "Click");
    ui_.ScrollWheel = Require(uiMap, "ScrollWheel");
    ui_.MiddleClick = Require(uiMap, "MiddleClick");
    ui_.RightClick = Require(uiMap, "RightClick");
    ui_.TrackedDevicePosition = Require(uiMap, "TrackedDevicePosition");
    ui_.TrackedDeviceOrientation = Require(uiMap, "TrackedDeviceOrientation");
}

MasterInput::~MasterInput() {
    Dispose();
}

InputActionMap* MasterInput::RequireMap(const std::string& mapName) {
    if (InputActionMap* map = FindActionMap(mapName)) return map;
    Engine::Log::Error(Where(), ": the input actions have no map '", mapName, "'");
    return nullptr;
}

InputAction* MasterInput::Require(InputActionMap* map, const std::string& actionName) {
    // RequireMap has already reported the missing map, so its actions are not reported one by one.
    if (!map) return nullptr;
    if (InputAction* action = map->FindAction(actionName)) return action;
    Engine::Log::Error(Where(), ": map '", map->name, "' has no action '", actionName, "'");
    return nullptr;
}

void MasterInput::Enable() {
    for (InputActionMap& map : maps_) map.Enable();
}

void MasterInput::Disable() {
    for (InputActionMap& map : maps_) map.Disable();
}

// Receivers are detached before the maps are disabled, so they don't hear the canceled notice of a
// control still held. Listeners added directly to an action stay and do hear it.
void MasterInput::Dispose() {
    Detach(playerReceivers_);
    Detach(uiReceivers_);
    Disable();
}

void MasterInput::Update() {
    for (InputActionMap& map : maps_) map.Update();
}

InputActionMap* MasterInput::FindActionMap(const std::string& mapName) {
    for (InputActionMap& map : maps_)
        if (map.name == mapName) return &map;
    return nullptr;
}

// "Player/Move" splits at the slash into map "Player" and action "Move", and is looked for in that
// map alone. A name without a slash gives the first match in the order of the maps.
InputAction* MasterInput::FindAction(const std::string& actionName) {
    const size_t slash = actionName.find('/');
    if (slash != std::string::npos) {
        InputActionMap* map = FindActionMap(actionName.substr(0, slash));
        return map ? map->FindAction(actionName.substr(slash + 1)) : nullptr;
    }
    for (InputActionMap& map : maps_)
        if (InputAction* action = map.FindAction(actionName)) return action;
    return nullptr;
}

// An empty field of the mask matches everything, so an empty mask gives the first binding of the
// set. The mask's groups field is taken as one group name, not as a list, and its name and
// composite flags are not compared.
const InputBinding* MasterInput::FindBinding(const InputBinding& mask) const {
    for (const InputActionMap& map : maps_)
        for (const InputBinding& b : map.bindings) {
            if (!mask.groups.empty() && !InGroups(b.groups, mask.groups)) continue;
            if (!mask.path.empty() && b.path != mask.path) continue;
            if (!mask.action.empty() && b.action != mask.action) continue;
            if (!mask.id.empty() && b.id != mask.id) continue;
            return &b;
        }
    return nullptr;
}

// The caller's index starts at -1 and remembers the position after the first hit, which spares the
// search later. A miss isn't remembered: each call searches and reports again, and returns a
// shared empty scheme.
const InputControlScheme& MasterInput::Scheme(int& index, const char* schemeName) {
    if (index < 0) {
        auto it = std::find_if(schemes_.begin(), schemes_.end(),
                               [&](const InputControlScheme& s) { return s.name == schemeName; });
        if (it == schemes_.end()) {
            Engine::Log::Error(Where(), ": the input actions have no control scheme '", schemeName, "'");
            static const InputControlScheme none;
            return none;
        }
        index = int(it - schemes_.begin());
    }
    return schemes_[size_t(index)];
}

// The same function goes on all three lists, so a receiver tells the notices apart by the phase in
// the context. The ids are stored as started, performed, canceled, the order in which Detach
// removes them. An absent action is skipped.
void MasterInput::Attach(std::vector<Receiver>& receivers, InputAction* action,
                         std::function<void(const InputActionCallbackContext&)> fn) {
    if (!action) return;
    Receiver r{action,
               {action->started.AddListener(fn), action->performed.AddListener(fn),
                action->canceled.AddListener(fn)}};
    receivers.push_back(r);
}

void MasterInput::Detach(std::vector<Receiver>& receivers) {
    for (Receiver& r : receivers) {
        r.action->started.RemoveListener(r.ids[0]);
        r.action->performed.RemoveListener(r.ids[1]);
        r.action->canceled.RemoveListener(r.ids[2]);
    }
    receivers.clear();
}

// Looked up by name at each call and null when the description has no such map, in which case
// Enable and Disable do nothing and enabled() is false.
InputActionMap* MasterInput::PlayerActions::Get() const {
    return wrapper->FindActionMap("Player");
}
void MasterInput::PlayerActions::Enable() {
    if (InputActionMap* map = Get()) map->Enable();
}
void MasterInput::PlayerActions::Disable() {
    if (InputActionMap* map = Get()) map->Disable();
}
bool MasterInput::PlayerActions::enabled() const {
    const InputActionMap* map = Get();
    return map && map->enabled();
}
// Detaching first keeps it to one receiver at a time. The lambdas hold the bare pointer, so the
// receiver has to live until it is replaced, detached with nullptr, or dropped by Dispose.
void MasterInput::PlayerActions::SetCallbacks(IPlayerActions* receiver) {
    Detach(wrapper->playerReceivers_);
    if (!receiver) return;
    wrapper->Attach(wrapper->playerReceivers_, Move, [receiver](auto& c) { receiver->OnMove(c); });
    wrapper->Attach(wrapper->playerReceivers_, Look, [receiver](auto& c) { receiver->OnLook(c); });
    wrapper->Attach(wrapper->playerReceivers_, Fire, [receiver](auto& c) { receiver->OnFire(c); });
}

InputActionMap* MasterInput::UIActions::Get() const {
    return wrapper->FindActionMap("UI");
}
void MasterInput::UIActions::Enable() {
    if (InputActionMap* map = Get()) map->Enable();
}
void MasterInput::UIActions::Disable() {
    if (InputActionMap* map = Get()) map->Disable();
}
bool MasterInput::UIActions::enabled() const {
    const InputActionMap* map = Get();
    return map && map->enabled();
}
// Works as the player's version does but on its own list, so changing the receiver of one map
// leaves the other's in place.
void MasterInput::UIActions::SetCallbacks(IUIActions* receiver) {
    Detach(wrapper->uiReceivers_);
    if (!receiver) return;
    auto& list = wrapper->uiReceivers_;
    wrapper->Attach(list, Navigate, [receiver](auto& c) { receiver->OnNavigate(c); });
    wrapper->Attach(list, Submit, [receiver](auto& c) { receiver->OnSubmit(c); });
    wrapper->Attach(list, Cancel, [receiver](auto& c) { receiver->OnCancel(c); });
    wrapper->Attach(list, Point, [receiver](auto& c) { receiver->OnPoint(c); });
    wrapper->Attach(list, Click, [receiver](auto& c) { receiver->OnClick(c); });
    wrapper->Attach(list, ScrollWheel, [receiver](auto& c) { receiver->OnScrollWheel(c); });
    wrapper->Attach(list, MiddleClick, [receiver](auto& c) { receiver->OnMiddleClick(c); });
    wrapper->Attach(list, RightClick, [receiver](auto& c) { receiver->OnRightClick(c); });
    wrapper->Attach(list, TrackedDevicePosition,
                    [receiver](auto& c) { receiver->OnTrackedDevicePosition(c); });
    wrapper->Attach(list, TrackedDeviceOrientation,
                    [receiver](auto& c) { receiver->OnTrackedDeviceOrientation(c); });
}

}  // namespace GRV::Scripts::Core
