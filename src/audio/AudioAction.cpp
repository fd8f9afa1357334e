/*
 * Turns an authored action into at most one call on the sound manager, chosen by the action's
 * type. Where the action names no owner, sound group plays and stops fall back to effectOwner, and
 * playlist ones to the manager's own object. The carrier decides whether a delay is passed and
 * whether volume changes run at all.
 */
#include "audio/AudioAction.h"

#include "audio/QMXSoundManager.h"

namespace QMX::Audio {

void RunAudioAction(const AudioAction& action, Engine::GameObject* effectOwner, AudioActionCarrier carrier) {
    QMXSoundManager* manager = QMXSoundManager::Instance();
    if (!manager || manager->IsBeingDestroyed()) return;
    const bool behaviour = carrier == AudioActionCarrier::Behaviour;
    const std::string& group = action.groupName.groupName;
    Engine::GameObject* owner = action.owner.Get();
    Engine::GameObject* managerObject = &manager->gameObject();
    switch (action.actionType) {
        case AudioActionType::PlaySoundGroup:
            manager->PlaySound(group, action.singleton, owner ? owner : effectOwner, action.conditionState);
            break;
        case AudioActionType::Playlist:
            manager->PlayMusic(group, action.singleton, owner ? owner : managerObject, action.conditionState,
                               action.smoothTime, behaviour ? action.delay : 0);
            break;
        case AudioActionType::StopSoundGroup:
            // Same fallback as PlaySoundGroup, so a stop names the same owner as the play it is to
            // end.
            manager->StopSoundGroupName(group, owner ? owner : effectOwner);
            break;
        case AudioActionType::StopPlaylist:
            manager->StopMusicGroupName(group, owner ? owner : managerObject, action.smoothTime,
                                        behaviour ? action.delay : 0);
            break;
        case AudioActionType::ChangeVolumeSoundGroup:
            // An action without an owner passes none, which matches only records of owners gone.
            if (behaviour)
                manager->ChangeVolumeSoundGroupName(group, action.volumeChange, action.smoothTime, action.duration,
                                                    action.delay, owner);
            break;
        case AudioActionType::ChangeVolumePLaylist:
            // The arguments are ordered differently from the sound group call: duration comes
            // before owner and smoothTime after it. Swapping the two floats would still compile.
            if (behaviour)
                manager->ChangeVolumePlayList(group, action.volumeChange, action.duration, owner, action.smoothTime,
                                              action.delay);
            break;
        case AudioActionType::StopAllPlaylist:
            // The action's own delay is not passed here, whichever carrier runs it.
            manager->StopAllMusic(action.smoothTime, 0);
            break;
        case AudioActionType::PreloadMusicGroup:
            manager->Preload(group);
            break;
    }
}

}  // namespace QMX::Audio
