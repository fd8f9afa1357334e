#pragma once
// The analytics request. A poster makes a new record per event, fills it and sets it on the
// register's logCloudEventString (Post does that); the service hub hears the change and relays it to
// the analytics and attribution services. Nothing is sent from here.
//
// The builders below make the records of the game's event table, so every poster of one event sends
// the same names and the same value formats: two-digit numbers ("{0:00}": 7 gives "07", 120 gives
// "120"), chapter "99" for an endless run in "Start", "Win" and "Lose".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/items/CategoryItem.h"

namespace ZentrikEngine::QMXManager {

struct QmxLogEventData {
    // Event name -> flat parameter list (name, value, name, value, ...). Values are held as their
    // text, numbers in decimal, which is how they are sent. Posters put exactly one entry; only the
    // first is sent.
    std::map<std::string, std::vector<std::string>> CloudLogEventData;
    bool isLogAttribution = false;
    std::string attributionEventKey;
    std::map<std::string, std::string> AttributionLogEventData;

    template <class V>
    void Fields(V& v) {
        v("CloudLogEventData", CloudLogEventData);
        v("isLogAttribution", isLogAttribution);
        v("attributionEventKey", attributionEventKey);
        v("AttributionLogEventData", AttributionLogEventData);
    }

    // An event whose attribution copy has the same name and the same pairs (a last name without a
    // value gets an empty one there too).
    static std::shared_ptr<QmxLogEventData> Mirrored(const std::string& eventName,
                                                     std::vector<std::string> pairs);

    // "Start", "Win", "Lose": chapter (zone, or "99" in endless mode), level (day), character index.
    static std::shared_ptr<QmxLogEventData> RunDay(const std::string& eventName, int zone, int day,
                                                   int characterIndex, bool endless);
    // "Revival": the zone number even in endless mode.
    static std::shared_ptr<QmxLogEventData> Revival(int zone, int day);
    static std::shared_ptr<QmxLogEventData> Tutorial(int step);
    // rank 0 "Common", 1 "Rare", any other "Legendary".
    static std::shared_ptr<QmxLogEventData> PowerUpTalent(int statNumber, int rank);
    // ("item", the id without its first 4 characters) for equipment, ("weapon", without its first 6)
    // for a weapon, an empty pair for anything else; an id shorter than the cut gives an empty value.
    static std::shared_ptr<QmxLogEventData> PowerUpWeapon(GRV::Scripts::Core::CategoryItem category,
                                                          const std::string& id);
    // "StoryStart" or "EndlessStart" with the chapter.
    static std::shared_ptr<QmxLogEventData> ModeStart(bool endless, int zone);
    // "UnlockChar", "UpgradeChar".
    static std::shared_ptr<QmxLogEventData> CharacterEvent(const std::string& eventName, int characterIndex);
    static std::shared_ptr<QmxLogEventData> Daily(int day);
    static std::shared_ptr<QmxLogEventData> LuckySpin(int spinCount);
    static std::shared_ptr<QmxLogEventData> AchievementDone(const std::string& name);
    // The name trimmed, each remaining blank turned into "_".
    static std::shared_ptr<QmxLogEventData> AchievementClaim(const std::string& name);
    // "shop_click", "lucky_spin_click": no parameters, attribution with an empty map.
    static std::shared_ptr<QmxLogEventData> Click(const std::string& eventName);
    // "shop_buy": the single name "shop_" + the pack's short name; attribution {"at_shop_buy": it}.
    static std::shared_ptr<QmxLogEventData> ShopBuy(const std::string& packShortName);

    // Sets the record on the register's logCloudEventString; without a register it is dropped.
    static void Post(std::shared_ptr<QmxLogEventData> request);
};

// "{0:00}": an integer with at least two digits.
std::string TwoDigits(int value);

}  // namespace ZentrikEngine::QMXManager
