/*
 * Fills the accessor tables that MemberPicker searches, one table per value type, during static
 * initialisation. Each entry pairs a getter and a setter with an owner type, and a picker finds
 * its entry by name and by whether the target casts to that owner. The value type given here must
 * match the picker's, or the name is not found.
 */
#include "framework/tween/MemberRegistry.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace ZentrikEngine::Tween {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using R = MemberRegistry;

// The members the game's authored tweens pick; anything else registers beside its own type.
bool RegisterEngineMembers() {
    // The template arguments are spelled out because a lambda's types cannot be deduced through
    // std::function parameters.
    R::Register<GameObject, Vector2>(
        "localPosition", [](const GameObject& g) { return g.transform().localPosition(); },
        [](GameObject& g, Vector2 v) { g.transform().SetLocalPosition(v); });
    // The same name as above does not clash: this entry goes into the Vector3 table, which Vector2
    // pickers never search.
    R::Register<GameObject, Vector3>(
        "localPosition",
        [](const GameObject& g) {
            // The transform keeps z apart from its 2D position, so the vector is assembled here
            // and split again in the setter.
            Vector2 p = g.transform().localPosition();
            return Vector3{p.x, p.y, g.transform().localZ()};
        },
        [](GameObject& g, Vector3 v) {
            g.transform().SetLocalPosition({v.x, v.y});
            g.transform().SetLocalZ(v.z);
        });
    R::Register<GameObject, Vector2>(
        "position", [](const GameObject& g) { return g.transform().position(); },
        [](GameObject& g, Vector2 v) { g.transform().SetPosition(v); });
    R::Register<GameObject, Vector2>(
        "localScale", [](const GameObject& g) { return g.transform().localScale(); },
        [](GameObject& g, Vector2 v) { g.transform().SetLocalScale(v); });
    // A turn is a single float, so a FloatReflectionTween can drive it.
    R::Register<GameObject, float>(
        "rotation", [](const GameObject& g) { return g.transform().rotation(); },
        [](GameObject& g, float v) { g.transform().SetRotation(v); });
    // "color" is registered for several owners in one table; a lookup passes over entries whose
    // cast fails until one accepts the target.
    R::Register<Engine::SpriteRenderer, Color>(
        "color", [](const Engine::SpriteRenderer& s) { return s.color; },
        [](Engine::SpriteRenderer& s, Color c) { s.color = c; });
    R::Register<Engine::SpriteRenderer, Vector2>(
        "size", [](const Engine::SpriteRenderer& s) { return s.sprite.size; },
        [](Engine::SpriteRenderer& s, Vector2 v) { s.sprite.size = v; });
    R::Register<Engine::TextRenderer, Color>(
        "color", [](const Engine::TextRenderer& t) { return t.color(); },
        [](Engine::TextRenderer& t, Color c) { t.SetColor(c); });
    // This alpha is a field separate from the colour above, so driving one leaves the other's
    // entry alone.
    R::Register<Engine::TextRenderer, float>(
        "alpha", [](const Engine::TextRenderer& t) { return t.alpha; },
        [](Engine::TextRenderer& t, float a) { t.alpha = a; });
    R::Register<Engine::Graphic, Color>(
        "color", [](const Engine::Graphic& g) { return g.color; },
        [](Engine::Graphic& g, Color c) { g.color = c; });
    R::Register<Engine::CanvasGroup, float>(
        "alpha", [](const Engine::CanvasGroup& g) { return g.alpha; },
        [](Engine::CanvasGroup& g, float a) { g.alpha = a; });
    R::Register<Engine::LayoutElement, float>(
        "preferredWidth", [](const Engine::LayoutElement& e) { return e.preferredWidth; },
        [](Engine::LayoutElement& e, float v) {
            e.preferredWidth = v;
            // The value is written straight to the field, so the layout is marked dirty here for
            // the new width to be taken up.
            Engine::Canvas::MarkLayoutDirty();
        });
    R::Register<Engine::LayoutElement, float>(
        "preferredHeight", [](const Engine::LayoutElement& e) { return e.preferredHeight; },
        [](Engine::LayoutElement& e, float v) {
            e.preferredHeight = v;
            Engine::Canvas::MarkLayoutDirty();
        });
    // The result carries no information; it exists so that the call can initialise a variable.
    return true;
}

// Initialising this constant is what runs the registration. Without it a picker naming one of
// these members gets false from Get and Set.
const bool registered = RegisterEngineMembers();

}  // namespace

}  // namespace ZentrikEngine::Tween
