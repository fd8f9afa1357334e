#include "combat/skills/BaseSkillActiveController.h"

#include <cmath>

#include "combat/radar/AIFindTargetInRange.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

namespace {

// The scene object of a feedback, when it is a player of the scene.
Engine::GameObject* FeedbackObject(const FeedbackAction& feedback) {
    auto* scenePlayer = dynamic_cast<PlayerFeedbackAction*>(feedback.get());
    Engine::FeedbackPlayer* player = scenePlayer ? scenePlayer->Player() : nullptr;
    return player ? &player->gameObject() : nullptr;
}

}  // namespace

BaseSkillActiveControllerCore::~BaseSkillActiveControllerCore() {
    // A skill dropped without OnDestroy (its actor destroyed outright) leaves no wait behind that
    // would call into it.
    Engine::Routines::Stop(delayActiveCoroutine);
    Engine::Routines::Stop(delayLockTargetCoroutine);
}

void BaseSkillActiveControllerCore::CopyTuning(BaseSkillActiveControllerCore& clone) const {
    BaseSkillControllerCore::CopyTuning(clone);
    clone.id = id;
    clone.durationSkill = durationSkill;
    clone.delayActive = delayActive;
    clone.delayLockTarget = delayLockTarget;
    clone.timeLockTarget = timeLockTarget;
}

ZentrikEngine::RPG::AIFindTargetInRange* BaseSkillActiveControllerCore::Radar() {
    if (_radar) return _radar.Get();
    Character* owner = Owner();
    if (!owner) return nullptr;
    _radar = owner->GetComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    return _radar.Get();
}

Engine::GameObject* BaseSkillActiveControllerCore::Target() {
    auto* radar = Radar();
    if (!radar) return nullptr;
    for (const auto& target : radar->TargetFoundCollection()) return target.Get();
    return nullptr;
}

void BaseSkillActiveControllerCore::OnExecuteController(std::function<void()> onFinish) {
    callBackEndSkill = std::move(onFinish);
    isActive = true;
    currentTime = durationSkill;
    feedbacks = nullptr;
    Character* owner = Owner();
    if (owner)
        for (const auto& record : owner->characterActiveSkillFeedBack)
            if (record.skillID == id) {
                feedbacks = &record;
                break;
            }
    if (feedbacks) {
        if (Engine::GameObject* object = FeedbackObject(feedbacks->feedbackAction)) {
            // Turned toward the hero; on the hero's own skills the vector is zero and the angle 0.
            Engine::Vector2 delta;
            if (auto* core = GameCoreManager::Instance())
                if (Character* hero = core->MainPlayer())
                    delta = hero->transform().position() - owner->transform().position();
            const float degrees = std::atan2(delta.y, delta.x) * 180.0f / 3.14159265358979f;
            object->transform().SetRotation(degrees);
        }
        if (Engine::GameObject* object = FeedbackObject(feedbacks->feedbackActionOnTarget)) {
            // Follows the target until the lock leaves it where the target was.
            object->SetParent(Target(), false);
            object->transform().SetLocalPosition({0, 0});
            object->transform().SetLocalScale({1, 1});
            object->transform().SetLocalRotation(0);
        }
    }
    if (delayLockTarget) {
        if (timeLockTarget > 0 && owner)
            delayLockTargetCoroutine = owner->StartCoroutine(DelayLockTarget());
        else
            LockTarget();
    }
    // The lock above may have ended the owner; an idle skill activates nothing.
    if (!isActive) return;
    if (delayActive == 0 || !owner)
        OnActiveSkill();
    else
        delayActiveCoroutine = owner->StartCoroutine(DelayActive());
}

Engine::Routine BaseSkillActiveControllerCore::DelayActive() {
    co_await Engine::WaitForSeconds(delayActive);
    delayActiveCoroutine = {};
    OnActiveSkill();
}

Engine::Routine BaseSkillActiveControllerCore::DelayLockTarget() {
    co_await Engine::WaitForSeconds(timeLockTarget);
    delayLockTargetCoroutine = {};
    LockTarget();
}

void BaseSkillActiveControllerCore::LockTarget() {
    if (!feedbacks) return;
    Engine::GameObject* object = FeedbackObject(feedbacks->feedbackActionOnTarget);
    if (!object) return;
    object->SetParent(nullptr, true);
    if (Engine::GameObject* lockState = object->Find("LockState"))
        if (auto* player = lockState->GetComponent<Engine::FeedbackPlayer>())
            player->PlayFeedbacks(lockState->transform().position());
}

void BaseSkillActiveControllerCore::Update() {
    if (currentTime > 0) {
        currentTime -= Engine::Time::deltaTime();
        if (currentTime <= 0) OnComplete();
    }
}

void BaseSkillActiveControllerCore::StopRoutine(Engine::RoutineHandle& handle) {
    if (!handle) return;
    if (Character* owner = Owner())
        owner->StopCoroutine(handle);
    else
        Engine::Routines::Stop(handle);
    handle = {};
}

void BaseSkillActiveControllerCore::OnComplete() {
    // A pending activation is cancelled; a pending lock is not.
    StopRoutine(delayActiveCoroutine);
    isActive = false;
    currentTime = 0;
    // Kept: every later completion of the same execution calls it again. A copy runs, so a caller
    // that executes the skill again from inside it replaces the kept one safely.
    if (callBackEndSkill) {
        std::function<void()> callback = callBackEndSkill;
        callback();
    }
    if (feedbacks) {
        if (feedbacks->feedbackAction) feedbacks->feedbackAction->StopFeedbacks();
        if (feedbacks->feedbackActionOnTarget) feedbacks->feedbackActionOnTarget->StopFeedbacks();
    }
}

void BaseSkillActiveControllerCore::OnDestroy() {
    if (isActive) OnComplete();
    BaseSkillControllerCore::OnDestroy();
    StopRoutine(delayActiveCoroutine);
    StopRoutine(delayLockTargetCoroutine);
}

}  // namespace GRV::Scripts::Core
