/*
 * Finds and removes zone records by play mode, passing over empty entries. A story lookup must
 * match both mode and zone, while the other modes take the first record of their own.
 */
#include "data/save/MainGameData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Quorvale::Scripts::SoScript::SaveData {

ENGINE_REGISTER_TYPE(MainGameDataVariable);

// The result is the list's own record, not a copy, so changes made through it are part of the next
// save.
std::shared_ptr<ZoneInstanceSave> MainGameData::GetListZoneSave(PlayMode modePlay, int zoneIndex) const {
    switch (modePlay) {
        case PlayMode::Story:
            // The mode is matched too: an endless record (zone 99, or any zone) never stands in
            // for a story zone.
            for (auto& zone : listZoneSave)
                if (zone && zone->playMode == PlayMode::Story && zone->currentZoneIndex == zoneIndex)
                    return zone;
            return nullptr;
        case PlayMode::Endless:
        case PlayMode::CoOp:
            for (auto& zone : listZoneSave)
                if (zone && zone->playMode == modePlay) return zone;
            return nullptr;
    }
    // The switch has no default, so a mode without a case ends up here.
    throw std::invalid_argument("GetListZoneSave: unknown play mode " + std::to_string(int(modePlay)));
}

// Only the list in memory changes; the stored data follows when the whole record is next written.
void MainGameData::RemoveEndlessZoneSave() {
    auto it = std::find_if(listZoneSave.begin(), listZoneSave.end(),
                           [](const auto& zone) { return zone && zone->playMode == PlayMode::Endless; });
    // Erasing the end iterator is undefined behaviour, so a list without an endless record is left
    // alone.
    if (it != listZoneSave.end()) listZoneSave.erase(it);
}

}  // namespace Quorvale::Scripts::SoScript::SaveData
