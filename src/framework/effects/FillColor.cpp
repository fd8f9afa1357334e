/*
 * Each flash runs as its own coroutine that pushes the tint, waits and removes it, while pending_
 * counts the pushes still to be undone. OnDisable uses that count to undo them in place of the
 * stopped coroutines. The feedback step at the end finds a FillColor and starts such a flash.
 */
#include "framework/effects/FillColor.h"

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "framework/util/GameObjectExtensions.h"

namespace ZentrikEngine {

using GRV::Scripts::Core::Character;
using GRV::Scripts::Core::FillColorInfo;

ENGINE_REGISTER_TYPE(FillColorFeedBack);

void FillColor::Awake() {
    // Made once, so every push and removal hands over the same pointer.
    colorInfo = std::make_shared<FillColorInfo>(FillColorInfo{colorFill});
    if (!CharacterOwner)
        CharacterOwner = GameObjectExtensions::GetComponentInParents<Character>(gameObject());
}

void FillColor::flash(float pDuration) {
    // An actor that got its Character after this component is found at its first flash.
    if (!CharacterOwner)
        CharacterOwner = GameObjectExtensions::GetComponentInParents<Character>(gameObject());
    if (!CharacterOwner || !isActiveAndEnabled()) return;
    StartCoroutine(Flash(pDuration));
}

Engine::Routine FillColor::Flash(float seconds) {
    Character* owner = CharacterOwner.Get();
    if (!owner) co_return;
    owner->AppendFillColor(colorInfo);
    ++pending_;
    co_await Engine::WaitForSeconds(seconds);
    --pending_;
    // Looked up again, since the actor may have been destroyed during the wait.
    if (Character* c = CharacterOwner.Get()) c->RemoveFillColor(colorInfo);
}

void FillColor::OnDisable() {
    // The routines stop with the component; what they pushed comes off here.
    Character* owner = CharacterOwner.Get();
    for (; pending_ > 0; --pending_)
        if (owner) owner->RemoveFillColor(colorInfo);
}

void FillColorFeedBack::Play(Engine::FeedbackPlayer& player, Engine::Vector2, float) {
    if (!fillColor) fillColor = GameObjectExtensions::GetComponentInParents<FillColor>(player.gameObject());
    if (FillColor* f = fillColor.Get()) f->flash(sec);
}

}  // namespace ZentrikEngine
