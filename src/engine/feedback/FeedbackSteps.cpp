/*
 * Carries out the feedback steps that a player runs in sequence. The player calls Play once when a
 * step is due, Step from the next frame on until it returns false, and Stop only when a running
 * step is cut short. Steps that change something for a while therefore call their own Stop when
 * their time is up, and again at the start of Play, so that one place puts things back. The shake,
 * burst and freeze steps hand their work over in Play and end at their first Step, which the base
 * class answers with false.
 */
#include "engine/feedback/FeedbackSteps.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/cameras/FollowCamera2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace Engine {

ENGINE_REGISTER_TYPE(TintFlashFeedback);
ENGINE_REGISTER_TYPE(ScalePunchFeedback);
ENGINE_REGISTER_TYPE(CameraShakeFeedback);
ENGINE_REGISTER_TYPE(FloatingTextFeedback);
ENGINE_REGISTER_TYPE(ParticleBurstFeedback);
ENGINE_REGISTER_TYPE(FreezeFramesFeedback);
ENGINE_REGISTER_TYPE(PlayFeedbacksFeedback);

namespace {
// Looked up afresh on each Play; callers must allow for a null result.
GameObject* TargetOf(FeedbackPlayer& player, const std::string& path) {
    return path.empty() ? &player.gameObject() : player.gameObject().Find(path);
}
}  // namespace

// --- tint flash ---

void TintFlashFeedback::Play(FeedbackPlayer& player, Vector2, float intensity) {
    // A flash still showing is put back first, or its tinted colours would be recorded as the ones
    // to restore.
    Stop(player);
    GameObject* t = TargetOf(player, target);
    if (!t) return;
    std::vector<Renderer*> found;
    t->GetComponentsInChildren(found);
    for (Renderer* r : found) tinted_.push_back({r, r->tint});
    left_ = duration;
    // The player's first Step comes a frame later, so a step of zero seconds shows the full colour
    // now.
    Step(player, 0);
}

bool TintFlashFeedback::Step(FeedbackPlayer& player, float seconds) {
    left_ -= seconds;
    // The negated test also catches a NaN duration and keeps the division below from dividing by
    // zero.
    if (left_ <= 0 || !(duration > 0)) {
        Stop(player);
        return false;
    }
    // Each tint is worked out from the recorded colour, so nothing builds up over frames. With a
    // duration of 0.15 and 0.05 left, k is 1/3: two thirds of the way back.
    float k = left_ / duration;  // 1 at the flash, 0 when it is over
    for (Tinted& t : tinted_)
        if (Renderer* r = t.renderer.Get()) r->tint = Color::Lerp(t.before, t.before * color, k);
    return true;
}

void TintFlashFeedback::Stop(FeedbackPlayer&) {
    for (Tinted& t : tinted_)
        if (Renderer* r = t.renderer.Get()) r->tint = t.before;
    tinted_.clear();
    left_ = 0;
}

// --- scale punch ---

void ScalePunchFeedback::Apply(float factor) {
    // With a base of 2 and a factor of 1.25 the scale written is 2.5. If other code then sets 5,
    // the next call takes 5 / 1.25 = 4 as the base, and the punch ends at 4.
    if (GameObject* o = object_.Get()) {
        Vector2 s = o->transform().localScale();
        // From the scale before the punch, so the last write puts it back exactly; a scale someone
        // else set meanwhile becomes the new base.
        if (!(s == set_)) base_ = s / applied_;
        set_ = factor == 1 ? base_ : base_ * factor;
        o->transform().SetLocalScale(set_);
    }
    applied_ = factor;
}

void ScalePunchFeedback::Play(FeedbackPlayer& player, Vector2, float intensity) {
    Stop(player);
    object_ = TargetOf(player, target);
    // set_ must match the current scale, or the first Apply would take it for an outside change.
    if (object_) base_ = set_ = object_->transform().localScale();
    applied_ = 1;
    elapsed_ = 0;
    strength_ = Strength(intensity);
}

bool ScalePunchFeedback::Step(FeedbackPlayer& player, float seconds) {
    elapsed_ += seconds;
    if (!(duration > 0) || elapsed_ >= duration) {
        Stop(player);
        return false;
    }
    // Half a sine wave: with amount 0.25, strength 1 and duration 0.2 the factor is 1.25 at 0.1 s
    // and nears 1 at both ends.
    Apply(1 + amount * strength_ * std::sin(PI * elapsed_ / duration));
    return true;
}

void ScalePunchFeedback::Stop(FeedbackPlayer&) {
    Apply(1);
    // Letting go of the object makes a second Stop harmless to its scale.
    object_ = nullptr;
}

// --- camera shake ---

void CameraShakeFeedback::Play(FeedbackPlayer&, Vector2, float intensity) {
    Camera* camera = Camera::main();
    if (!camera) return;
    auto* rig = camera->GetComponent<FollowCamera2D>();
    if (!rig) rig = camera->gameObject().AddComponent<FollowCamera2D>();
    // The rig carries the shake on from here.
    rig->Shake(amplitude * Strength(intensity), duration, frequency);
}

// --- floating text ---

namespace {
// Text objects waiting for a next use, kept in the scene that survives loads.
std::vector<Ref<GameObject>>& FreeTexts() {
    static std::vector<Ref<GameObject>> list;
    return list;
}
}  // namespace

void FloatingTextFeedback::Play(FeedbackPlayer& player, Vector2 position, float) {
    Stop(player);
    GameObject* o = nullptr;
    auto& free = FreeTexts();
    // Entries whose object has been destroyed resolve to null and are dropped on the way.
    while (!o && !free.empty()) {
        o = free.back().Get();
        free.pop_back();
    }
    if (!o) {
        o = GameObject::Create("FloatingText");
        SceneManager::DontDestroyOnLoad(o);
        o->AddComponent<TextRenderer>()->SetSortingLayerName("Default");
    }
    // A reused object still has its last user's text, style and faded alpha, so all of these are
    // set before it is shown again.
    auto* text = o->GetComponent<TextRenderer>();
    text->text = this->text;
    text->style.fontSize = size;
    text->SetColor(color);
    text->alpha = 1;
    text->sortingOrder = 100;
    from_ = position;
    o->transform().SetPosition(position);
    o->SetActive(true);
    shown_ = o;
    elapsed_ = 0;
}

bool FloatingTextFeedback::Step(FeedbackPlayer& player, float seconds) {
    GameObject* o = shown_.Get();
    elapsed_ += seconds;
    if (!o || !(duration > 0) || elapsed_ >= duration) {
        Stop(player);
        return false;
    }
    float t = elapsed_ / duration;
    o->transform().SetPosition(from_ + Vector2{0, rise * t});
    // The fade starts slowly: alpha is still 0.75 halfway through.
    o->GetComponent<TextRenderer>()->alpha = 1 - t * t;
    return true;
}

void FloatingTextFeedback::Stop(FeedbackPlayer&) {
    if (GameObject* o = shown_.Get()) {
        o->SetActive(false);
        // Clearing shown_ below ensures the object is handed back once; listed twice, it could be
        // given to two steps together.
        FreeTexts().emplace_back(o);
    }
    shown_ = nullptr;
}

// --- particle burst ---

void ParticleBurstFeedback::Play(FeedbackPlayer& player, Vector2 position, float intensity) {
    GameObject* t = TargetOf(player, target);
    ParticleSystem* system = t ? t->GetComponentInChildren<ParticleSystem>() : nullptr;
    if (!system) return;
    if (atPosition) system->transform().SetPosition(position);
    // At least one particle is asked for: a count of 12 at strength 0.01 rounds to 0 and becomes
    // 1.
    system->Emit(std::max(1, int(std::lround(count * Strength(intensity)))));
}

// --- freeze frames ---

void FreezeFramesFeedback::Play(FeedbackPlayer&, Vector2, float intensity) {
    FeedbackPlayer::FreezeFrames(duration * Strength(intensity));
}

// --- other players ---

void PlayFeedbacksFeedback::Play(FeedbackPlayer& player, Vector2 position, float intensity) {
    // The running player is skipped, since playing it from its own step would restart the
    // sequence.
    for (auto& ref : players)
        if (FeedbackPlayer* p = ref.Get(); p && p != &player)
            p->PlayFeedbacks(p->transform().position(), intensity);
}

// Staying in the running state while a listed player plays is what lets a stop of this player
// reach the others.
bool PlayFeedbacksFeedback::Step(FeedbackPlayer& player, float) {
    for (auto& ref : players)
        if (FeedbackPlayer* p = ref.Get(); p && p != &player && p->isPlaying()) return true;
    return false;
}

void PlayFeedbacksFeedback::Stop(FeedbackPlayer& player) {
    for (auto& ref : players)
        if (FeedbackPlayer* p = ref.Get(); p && p != &player) p->StopFeedbacks();
}

}  // namespace Engine
