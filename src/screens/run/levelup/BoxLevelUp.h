#pragma once
// The LevelUp state's box. Between days, while the hero's experience has reached a run level above
// the levels already taken, it offers three stat cards of three different stats of the hero's
// character, each with a rolled rank; taking one raises that stat and the run level by one. In
// story mode, on days listed in remote configuration, a rewarded video can follow a choice: take
// the two other cards as well, or take the chosen card a second time. With no level left to take
// the box hands over to the shop (Upgrade) 2000 ms later.
//
// The pending three stats live in the run record (they survive a reopening and a saved run); the
// ranks are rolled at every roll. The box runs while the run is frozen: every wait and animation
// is on real time.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIElement.h"
#include "screens/run/levelup/BoxStats.h"
#include "screens/run/levelup/CardLevelUp.h"

namespace GRV::Scripts::Core {

class CharacterInstanceSave;
class CharacterItem;
struct RateEachLevelConfig;

class BoxLevelUp : public Engine::Component {
public:
    using UIElement = ZentrikEngine::UI::UIElement;

    Engine::Ref<BoxStats> boxStats;
    std::vector<Engine::Ref<CardLevelUp>> cards;  // three
    // Card positions: home of each card, the two of the take-all layout, the one of the double.
    std::vector<Engine::Ref<Engine::RectTransform>> layout3, layout2, layout1;
    Engine::Ref<UIElement> panelTakeAll;
    Engine::Ref<Engine::Button> btnTakeAll;
    Engine::Ref<UIElement> panelDouble;
    Engine::Ref<Engine::Button> btnDouble;

    bool ValidTakeAll() const { return validTakeAll_; }
    bool ValidDouble() const { return validDouble_; }

    // Takes card index (its builder binds it to that card's button).
    void OnChooseCard(int index);
    // The two offers' video buttons.
    void WatchADSTakeAll();
    void WatchADSDoubleStat();
    // On to the next pending level, or the hand-over; also what declining an offer does.
    void ContinueBoxLevelUp();
    // Rolls the cards again without looking for a pending level.
    void ShowUpLevel() { RollCards(); }
    // Hides the cards, waits 2000 ms of real time and sets Upgrade.
    void ChangeStateUpgrade();

    // Whether the run record has a level to take: its run level is below the level its experience
    // reaches in the game configuration's experience table.
    static bool LevelPending();
    // The rank row of a zone's day: the zone's entry for that day, else its last entry; nullptr
    // when the configuration has no entry for the zone.
    static const RateEachLevelConfig* RankRow(int zone, int day);
    // A rank from a row's weights: r uniform in [0, w0 + w1 + w2]; the first rank whose running
    // sum exceeds r, else 0.
    static int RollRank(const std::vector<float>& weights, float r);
    // Whether a remote list of days ("1,3,5") names the day; pieces are not trimmed.
    static bool ListHasDay(const std::string& list, int day);
    // The analytics number of a stat id ("Damage" 3); 0 for stats without one.
    static int StatNumber(const std::string& statID);

protected:
    void OnEnable() override;

private:
    enum class Offer { TakeAll, Double };

    Engine::Routine Opening();
    Engine::Routine HandOver();
    void ReadOffers();
    void RollCards();
    void WatchOffer(Offer offer);
    void CompleteOffer(Offer offer);
    // Appends (level, rank) to the card's stat history, raises it and posts the raise.
    void RaiseCardStat(CardLevelUp& card);
    void PlaceCardsHome();
    void PlayCardTo(CardLevelUp& card, const Engine::RectTransform& slot);
    void HideCards();
    static void RefreshHero();
    static std::shared_ptr<CharacterInstanceSave> Record();

    bool validTakeAll_ = false;
    bool validDouble_ = false;
    Engine::RoutineHandle handOver_;
};

}  // namespace GRV::Scripts::Core
