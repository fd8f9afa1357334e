/*
 * Builds analytics requests and posts them on the register's logCloudEventString, where the hub
 * picks them up. Each builder only returns a new request; nothing is sent until it is given to
 * Post. Most builders go through Mirrored, which puts the same parameters in the analytics list
 * and the attribution map, while ShopBuy fills the two sides differently. The hub reads just the
 * first event of a request, so a builder puts exactly one event in each.
 */
#include "services/QmxLogEventData.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "services/QMXCloudManager.h"
#include "services/QMXTrackingConstant.h"
#include "services/QmxLogEventDataVariables.h"

namespace ZentrikEngine::QMXManager {

ENGINE_REGISTER_TYPE(QmxLogEventDataVariables);

namespace {

using Names = QMXTrackingConstant;

// The text after the first n characters; empty when there are not more than n.
std::string WithoutFirst(const std::string& text, size_t n) {
    // The size test is needed because substr throws when the start lies beyond the end of the
    // text.
    return text.size() > n ? text.substr(n) : std::string();
}

// Any rank other than 0 or 1, a negative one included, is reported as Legendary.
const char* TalentRankName(int rank) {
    if (rank == 0) return "Common";
    if (rank == 1) return "Rare";
    return "Legendary";
}

}  // namespace

// Pads with a leading zero, so 7 becomes 07 and 12 stays 12.
std::string TwoDigits(int value) {
    return Engine::TextFormat::Format("{0:00}", value);
}

// Takes the parameters as a flat list of name, value, name, value. A name repeated in the list
// keeps its last value on the attribution side, while the analytics list holds both.
std::shared_ptr<QmxLogEventData> QmxLogEventData::Mirrored(const std::string& eventName,
                                                           std::vector<std::string> pairs) {
    auto request = std::make_shared<QmxLogEventData>();
    // A last name without a value gets an empty one here instead of a read past the end of the
    // list.
    for (size_t i = 0; i < pairs.size(); i += 2)
        request->AttributionLogEventData[pairs[i]] = i + 1 < pairs.size() ? pairs[i + 1] : std::string();
    // Must follow the loop, since the move empties pairs. The entry is created even for an empty
    // list, and the hub needs it: a request without an event sends nothing.
    request->CloudLogEventData[eventName] = std::move(pairs);
    request->isLogAttribution = true;
    request->attributionEventKey = eventName;
    return request;
}

// Endless runs report chapter 99 whatever the zone, which keeps them apart from story runs. Zone
// 3, day 7, character 2 gives chapter 03, level 07, character 02, or chapter 99 with the same
// level and character when endless.
std::shared_ptr<QmxLogEventData> QmxLogEventData::RunDay(const std::string& eventName, int zone, int day,
                                                         int characterIndex, bool endless) {
    return Mirrored(eventName,
                    {Names::ChapterKey, endless ? std::string("99") : TwoDigits(zone), Names::LevelKey,
                     TwoDigits(day), Names::CharacterKey, TwoDigits(characterIndex)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::Revival(int zone, int day) {
    return Mirrored(Names::RevivalKey, {Names::ChapterKey, TwoDigits(zone), Names::LevelKey, TwoDigits(day)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::Tutorial(int step) {
    return Mirrored("Tutorial", {"Step", TwoDigits(step)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::PowerUpTalent(int statNumber, int rank) {
    return Mirrored(Names::PowerUpTalentKey,
                    {Names::TalentKey, TwoDigits(statNumber), Names::TalentRankKey, TalentRankName(rank)});
}

// The category picks both the parameter's name and how long a prefix is cut from the id: 4
// characters for equipment, 6 for a weapon. A weapon id of 8 characters is thus reported by its
// last 2, and an id no longer than its prefix by an empty value.
std::shared_ptr<QmxLogEventData> QmxLogEventData::PowerUpWeapon(GRV::Scripts::Core::CategoryItem category,
                                                                const std::string& id) {
    using GRV::Scripts::Core::CategoryItem;
    std::string name, value;
    if (category == CategoryItem::ItemEquip) {
        name = Names::ItemKey;
        value = WithoutFirst(id, 4);
    } else if (category == CategoryItem::Weapon) {
        name = Names::WeaponKey;
        value = WithoutFirst(id, 6);
    }
    return Mirrored(Names::PowerUpWeapon, {name, value});
}

// The mode shows in the event name here, so the real zone is sent for endless too, unlike in
// RunDay.
std::shared_ptr<QmxLogEventData> QmxLogEventData::ModeStart(bool endless, int zone) {
    return Mirrored(endless ? "EndlessStart" : "StoryStart", {Names::ChapterKey, TwoDigits(zone)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::CharacterEvent(const std::string& eventName,
                                                                 int characterIndex) {
    return Mirrored(eventName, {Names::CharacterKey, TwoDigits(characterIndex)});
}

// The day is sent without padding: 7 stays 7, not 07 as in RunDay.
std::shared_ptr<QmxLogEventData> QmxLogEventData::Daily(int day) {
    return Mirrored(Names::DailyRewardKey, {Names::DailyRewardClaimKey, std::to_string(day)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::LuckySpin(int spinCount) {
    return Mirrored(Names::LuckySpinKey, {Names::LuckySpinTimeKey, std::to_string(spinCount)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::AchievementDone(const std::string& name) {
    return Mirrored(Names::AchievementDoneKey, {Names::AchievementKey, name});
}

// The name is normalised for this event, whereas AchievementDone sends it as given.
std::shared_ptr<QmxLogEventData> QmxLogEventData::AchievementClaim(const std::string& name) {
    return Mirrored(Names::AchievementClaimKey,
                    {Names::AchievementKey, QMXCloudManager::NormalizeEventName(name)});
}

std::shared_ptr<QmxLogEventData> QmxLogEventData::Click(const std::string& eventName) {
    return Mirrored(eventName, {});
}

// Does not use Mirrored because analytics gets a lone value with no parameter name, while
// attribution needs one, at_shop_buy. Mirrored would take the lone value for a name.
std::shared_ptr<QmxLogEventData> QmxLogEventData::ShopBuy(const std::string& packShortName) {
    std::string name = Engine::TextFormat::Format(Names::SHOP_XXX, packShortName);
    auto request = std::make_shared<QmxLogEventData>();
    request->CloudLogEventData["shop_buy"] = {name};
    request->isLogAttribution = true;
    request->attributionEventKey = "shop_buy";
    request->AttributionLogEventData = {{"at_shop_buy", name}};
    return request;
}

void QmxLogEventData::Post(std::shared_ptr<QmxLogEventData> request) {
    auto* variables = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    if (!variables || !variables->logCloudEventString) {
        Engine::Log::Warning("analytics: no register to post the request on; it is dropped");
        return;
    }
    // Setting the value is what reaches the hub: its listener on this variable reads the request
    // back and relays it.
    variables->logCloudEventString->SetValue(request);
}

}  // namespace ZentrikEngine::QMXManager
