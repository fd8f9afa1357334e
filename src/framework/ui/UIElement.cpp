/*
 * Drives a panel's active state from its tween: the show and close calls move the tween, and a
 * listener on its back arrival switches the panel off. Both run OnAfterDeserialize before touching
 * playback, so the listener sits on whichever tween the field holds by then. The show and hide
 * events come from the enable and disable callbacks, so they follow the object's active state.
 */
#include "framework/ui/UIElement.h"

#include "engine/GameObject.h"

namespace ZentrikEngine::UI {

void UIElement::OnAfterDeserialize() {
    // Already hooked to this tween, or there is none to hook: repeated calls add no second
    // listener.
    if (hooked_.Get() == localTweenShow.Get() && (hooked_ || !localTweenShow)) return;
    Unhook();
    if (!localTweenShow) return;
    hooked_ = localTweenShow;
    Engine::Ref<UIElement> self = this;
    backListener_ = localTweenShow->onBackArrived.AddListener([self] {
        if (self) self->gameObject().SetActive(false);
    });
}

void UIElement::Unhook() {
    if (hooked_) hooked_->onBackArrived.RemoveListener(backListener_);
    hooked_ = nullptr;
    backListener_ = 0;
}

void UIElement::show(bool imediately) {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    Engine::TweenPlayer* tween = localTweenShow.Get();
    if (!tween) return;
    OnAfterDeserialize();  // a tween given after creation is hooked on first use
    // A tween already running forward matches neither branch and simply continues.
    if (!tween->isPlaying())
        tween->PlayForward(Engine::TweenPlayFrom::Start);
    else if (tween->direction() == Engine::TweenDirection::Backward)
        tween->PlayForward(Engine::TweenPlayFrom::Current);
    if (imediately) tween->JumpToEnd();
}

void UIElement::close() {
    Engine::TweenPlayer* tween = localTweenShow.Get();
    if (!tween) {
        gameObject().SetActive(false);
        return;
    }
    OnAfterDeserialize();
    if (!tween->isPlaying())
        tween->PlayBackward(Engine::TweenPlayFrom::End);
    else if (tween->direction() == Engine::TweenDirection::Forward)
        tween->PlayBackward(Engine::TweenPlayFrom::Current);
}

void UIElement::close(bool imediately) {
    if (!imediately) return;
    if (Engine::TweenPlayer* tween = localTweenShow.Get()) {
        OnAfterDeserialize();
        tween->Stop();
        tween->Rewind();
        // Raised by hand, so other listeners on the tween hear the arrival too.
        tween->onBackArrived.Invoke();  // its listener switches the panel off
    }
    // Covers the panel without a tween, which has no listener.
    gameObject().SetActive(false);
}

void UIElement::OnEnable() {
    onShowEvent.Invoke();
    onShow.Invoke();
}

void UIElement::OnDisable() {
    onHideEvent.Invoke();
    onHide.Invoke();
}

void UIElement::OnDestroy() {
    Unhook();
}

}  // namespace ZentrikEngine::UI
