/*
 * Turns pointer actions into handler calls on interface objects, keeping one state per pointer id
 * between calls. Window input waits in a queue until ProcessQueue replays it in order, while
 * ClickElement calls PointerDown and PointerUp directly. Both routes update the canvases, raycast
 * for the top object, walk up its parents to one with a suitable handler and call that through
 * ExecuteOn. PointerUp decides on a click from what PointerDown stored, so a press has to come
 * before its release. The state is shared by the whole file without a lock, so the calls belong on
 * one thread.
 */
#include "engine/ui/EventSystem.h"

#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

namespace {

// What is remembered of one pointer between events. The objects are held as Ref rather than as
// plain pointers because handlers may destroy them between a press and its release; Refresh copies
// them into data for the handlers.
struct PointerState {
    int id = -1;
    PointerEventData data;
    Ref<GameObject> enter, press, rawPress, drag;
    // Set by PointerDown and cleared by PointerUp; PointerMove uses it to tell hovering from a
    // possible drag.
    bool down = false;
};

std::vector<PointerState> pointers;
// Two lists, so that an action queued by a handler lands in the other one and waits for the next
// ProcessQueue instead of growing the list being walked.
std::vector<PointerAction> queued, processing;

PointerState& StateOf(int id) {
    if (pointers.capacity() < 16) pointers.reserve(16);  // handlers may press again: keep references stable
    for (auto& p : pointers)
        if (p.id == id) return p;
    pointers.push_back({});
    pointers.back().id = id;
    pointers.back().data.pointerId = id;
    return pointers.back();
}

void Forget(int id) {
    std::erase_if(pointers, [id](const PointerState& p) { return p.id == id; });
}

// Runs before each handler call, because the previous handler may have destroyed one of these
// objects or changed the state.
void Refresh(PointerState& s) {
    s.data.pointerEnter = s.enter.Get();
    s.data.pointerPress = s.press.Get();
    s.data.rawPointerPress = s.rawPress.Get();
    s.data.pointerDrag = s.drag.Get();
}

template <class H>
bool HasHandler(const GameObject* o) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        // A disabled handler does not count, so HandlerOf goes on to the parents past an object
        // whose handlers are all disabled.
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// Starts with the object itself and returns the nearest match, or null when the chain has none;
// ExecuteOn accepts that null and does nothing.
template <class H>
GameObject* HandlerOf(GameObject* o) {
    for (; o; o = o->parent())
        if (!o->IsBeingDestroyed() && HasHandler<H>(o)) return o;
    return nullptr;
}

// Every active and enabled handler component of one object; handlers may change the scene, so
// they are taken first and each is checked again before its call.
template <class H, class F>
void ExecuteOn(GameObject* o, PointerState& s, F call) {
    if (!o) return;
    std::array<Ref<Component>, 16> found;
    size_t n = 0;
    for (size_t i = 0; i < o->componentCount() && n < found.size(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) found[n++].Reset(c);
    }
    for (size_t i = 0; i < n; ++i) {
        Component* c = found[i].Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        Refresh(s);
        call(*dynamic_cast<H*>(c), s.data);
    }
}

bool SelfOrBelow(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Moves the pointer from one object to another, telling only the objects whose state changes. With
// B and C both children of A, going from B to C exits B and enters C, while A, the common
// ancestor, hears nothing. A null target exits the whole chain up to the root.
void EnterExit(PointerState& s, GameObject* now) {
    GameObject* old = s.enter.Get();
    if (old == now) return;
    GameObject* common = nullptr;
    for (GameObject* a = old; a && now; a = a->parent())
        if (SelfOrBelow(now, a)) {
            common = a;
            break;
        }
    for (GameObject* t = old; t && t != common; t = t->parent())
        ExecuteOn<IPointerExitHandler>(
            t, s, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    // Stored between the two loops, so exit handlers still see the old object in pointerEnter and
    // enter handlers see the new one.
    s.enter.Reset(now);
    for (GameObject* t = now; t && t != common; t = t->parent())
        ExecuteOn<IPointerEnterHandler>(
            t, s, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
}

GameObject* Hit(Vector2 screen) {
    Graphic* g = Canvas::RaycastTop(screen);
    return g ? &g->gameObject() : nullptr;
}

void Move(PointerState& s, Vector2 screen) {
    s.data.delta = screen - s.data.position;
    s.data.position = screen;
    s.data.used = false;
}

// Depth first, parents before children. An inactive object or one being destroyed hides its whole
// subtree from the search.
void FindNamed(GameObject& o, const std::string& name, std::vector<GameObject*>& out) {
    if (!o.activeInHierarchy() || o.IsBeingDestroyed()) return;
    if (o.name() == name && o.GetComponent<RectTransform>() && o.GetComponentInParent<Canvas>())
        out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) FindNamed(*o.GetChild(i), name, out);
}

}  // namespace

GameObject* EventSystem::Raycast(Vector2 screen) {
    Canvas::ForceUpdateCanvases();
    return Hit(screen);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // Answers from the last recorded enter, without a new raycast; an id with no state is over
    // nothing.
    for (auto& p : pointers)
        if (p.id == pointerId) return bool(p.enter);
    return false;
}

void EventSystem::PointerDown(int pointerId, Vector2 screen) {
    Input::NotePress();
    PointerState& s = StateOf(pointerId);
    Move(s, screen);
    // A press is not a movement: the distance from the pointer's last known position, which for a
    // new finger is just the default, must not reach the handlers as a delta.
    s.data.delta = {};
    // Brings the canvases up to date first, so the raycast meets the elements where they are now.
    Canvas::ForceUpdateCanvases();
    GameObject* hit = Hit(screen);
    s.data.currentRaycast = hit;
    EnterExit(s, hit);
    s.data.pressPosition = screen;
    s.data.eligibleForClick = true;
    s.data.dragging = false;
    s.data.clickCount = 1;
    GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    ExecuteOn<IPointerDownHandler>(pressed, s,
                                   [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // An object that handles only clicks still has to be stored as the press, or PointerUp would
    // find nothing to compare with its click handler.
    if (!pressed) pressed = HandlerOf<IPointerClickHandler>(hit);
    s.press.Reset(pressed);
    s.rawPress.Reset(hit);
    // Looked up apart from the press: for a button inside a scroll view the press is the button
    // and the drag is the scroll view.
    s.drag.Reset(HandlerOf<IDragHandler>(hit));
    s.down = true;
}

void EventSystem::PointerMove(int pointerId, Vector2 screen) {
    PointerState& s = StateOf(pointerId);
    Move(s, screen);
    Canvas::ForceUpdateCanvases();
    GameObject* hit = Hit(screen);
    s.data.currentRaycast = hit;
    EnterExit(s, hit);
    if (!s.down) return;
    GameObject* drag = s.drag.Get();
    // The distance is taken from the press position, not from the last move, so slow movements add
    // up. The threshold is scaled to screen pixels: 10 reference pixels at a scale factor of 2
    // need 20 pixels on the screen.
    if (drag && !s.data.dragging &&
        Vector2::Distance(s.data.pressPosition, screen) >= dragThreshold * Graphics::scaleFactor()) {
        s.data.dragging = true;
        ExecuteOn<IBeginDragHandler>(drag, s,
                                     [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        // When another object takes the drag, the pressed one gets its up event now and is
        // forgotten, so the release neither repeats the up nor clicks. If both are the same
        // object, the press stays and a release over it can still click.
        if (GameObject* press = s.press.Get(); press != drag) {
            ExecuteOn<IPointerUpHandler>(press, s,
                                         [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            s.data.eligibleForClick = false;
            s.press.Reset();
        }
    }
    // Read again, since the begin-drag handlers may have destroyed the object. The move that
    // starts a drag also delivers the first OnDrag.
    if (s.data.dragging && (drag = s.drag.Get()))
        ExecuteOn<IDragHandler>(drag, s, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int pointerId, Vector2 screen) {
    PointerState& s = StateOf(pointerId);
    Move(s, screen);
    Canvas::ForceUpdateCanvases();
    GameObject* hit = Hit(screen);
    s.data.currentRaycast = hit;
    GameObject* press = s.press.Get();
    ExecuteOn<IPointerUpHandler>(press, s,
                                 [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    GameObject* clickHandler = HandlerOf<IPointerClickHandler>(hit);
    // The object pressed and the nearest click handler under the release must be the same one, so
    // sliding off a button before letting go cancels the click.
    if (press && press == clickHandler && s.data.eligibleForClick)
        ExecuteOn<IPointerClickHandler>(
            press, s, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    if (GameObject* drag = s.drag.Get(); drag && s.data.dragging)
        ExecuteOn<IEndDragHandler>(drag, s, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    // Cleared after the up, click and end-drag calls, so those handlers can still read the press,
    // the drag object and the dragging flag.
    s.press.Reset();
    s.rawPress.Reset();
    s.drag.Reset();
    s.down = false;
    s.data.dragging = false;
    s.data.eligibleForClick = false;
    if (pointerId != -1) {
        // A finger (or a scripted press) leaves the screen: it is over nothing any more.
        EnterExit(s, nullptr);
        Forget(pointerId);
    } else {
        EnterExit(s, hit);
    }
}

void EventSystem::Scroll(Vector2 screen, Vector2 delta) {
    // Scrolling uses the state of pointer -1, the mouse, and so updates its position too, but
    // sends no enter or exit.
    PointerState& s = StateOf(-1);
    Move(s, screen);
    s.data.scrollDelta = delta;
    Canvas::ForceUpdateCanvases();
    GameObject* target = HandlerOf<IScrollHandler>(Hit(screen));
    ExecuteOn<IScrollHandler>(target, s, [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
    // Reset so that later events of this pointer do not carry the old scroll amount.
    s.data.scrollDelta = {};
}

bool EventSystem::ClickElement(const std::string& name) {
    Canvas::ForceUpdateCanvases();
    std::vector<GameObject*> found;
    for (GameObject* root : SceneManager::AllRootObjects()) FindNamed(*root, name, found);
    if (found.empty()) return false;
    // The best candidate: interactable and reachable at its centre, then interactable, then any.
    GameObject* best = nullptr;
    int bestScore = -1;
    for (GameObject* o : found) {
        auto* sel = o->GetComponent<Selectable>();
        bool interactable = !sel || sel->IsInteractable();
        GameObject* top = Hit(o->GetComponent<RectTransform>()->WorldCenter());
        bool reachable = top && SelfOrBelow(top, o);
        // Interactable weighs more than reachable: a covered but interactable element scores 2 and
        // beats a reachable one that is not interactable, with 1. On equal scores the first one
        // found stays.
        int score = (interactable ? 2 : 0) + (reachable ? 1 : 0);
        if (score > bestScore) {
            best = o;
            bestScore = score;
        }
    }
    Vector2 centre = best->GetComponent<RectTransform>()->WorldCenter();
    // The press goes by position and not by element, so a cover takes it; the warnings only report
    // this, and the press is still sent.
    GameObject* top = Hit(centre);
    if (!top || !SelfOrBelow(top, best))
        Log::Warning("input script: '", name, "' is covered by '",
                     top ? top->name() : std::string("nothing that takes the pointer"),
                     "'; the press goes there");
    else if (bestScore < 2)
        Log::Warning("input script: '", name, "' is not interactable");
    Ref<GameObject> keep(best);
    PointerDown(PointerEventData::ScriptPointerId, centre);
    PointerUp(PointerEventData::ScriptPointerId, centre);
    return true;
}

void EventSystem::Queue(const PointerAction& action) {
    queued.push_back(action);
}

void EventSystem::ProcessQueue() {
    // The actions run in the order they arrived, which keeps each down ahead of its moves and its
    // up.
    processing.swap(queued);
    for (const PointerAction& a : processing) {
        switch (a.kind) {
            case PointerAction::Kind::Down:
                PointerDown(a.pointerId, a.position);
                break;
            case PointerAction::Kind::Move:
                PointerMove(a.pointerId, a.position);
                break;
            case PointerAction::Kind::Up:
                PointerUp(a.pointerId, a.position);
                break;
            case PointerAction::Kind::Scroll:
                Scroll(a.position, a.scroll);
                break;
        }
    }
    processing.clear();
}

void EventSystem::Reset() {
    pointers.clear();
    queued.clear();
}

}  // namespace Engine
