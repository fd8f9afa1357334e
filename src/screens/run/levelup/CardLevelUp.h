#pragma once
// A stat card of the level-up box: the stat's icon, "+value name" and its rank (Common, Rare or
// Legendary) on the rank's frame. Before it settles, a card spins like a slot machine through 24
// frames of random stats and ranks of the whole stat catalogue in 1.5 s of real time, then shows
// its real stat at its rolled rank and becomes pressable.

#include <functional>
#include <vector>

#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/render/ShapeSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/run/StatInfo.h"

namespace GRV::Scripts::Core {

class StatItem;

class CardLevelUp : public ZentrikEngine::UI::BaseItem<StatInfo> {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> rankText;
    Engine::Ref<Engine::Text> extraText;
    Engine::Ref<Engine::Image> boxRank;              // the rank frame
    std::vector<Engine::ShapeSprite> boxRankSprite;  // by rank
    Engine::Ref<Engine::Button> button;              // the card's own button
    int rankStat = 0;                                // 0 Common, 1 Rare, 2 Legendary

    using ZentrikEngine::UI::BaseItem<StatInfo>::SetData;
    // Keeps the record and shows its stat at the card's rank.
    void setData(const StatInfo& data) override;
    // Shows any stat definition at any rank (the roll's frames use it). Nothing without a definition.
    void SetData(const StatItem* statItem, int rank);
    // The roll: non-pressable at once; after delay seconds of real time 24 frames in 1.5 s (quartic
    // ease-out); at the end the "ui_purchase" sound, the real stat, pressable, then complete.
    void Roll(float delay, std::function<void()> complete);
    void SetRank(int rank) { rankStat = rank; }
    int GetRank() const { return rankStat; }

    // "Common" for 0, "Rare" for 1, "Legendary" for any other rank.
    static const char* RankName(int rank);
    // "+v name": the rank's increment in the default number format, "%" after it for percent stats,
    // and a blank before the name unless the name begins with "%".
    static std::string ExtraText(const StatItem& statItem, int rank);

    static constexpr int RollFrames = 24;
    static constexpr float RollSeconds = 1.5f;

private:
    void SetInteractable(bool value);

    struct Frame {
        const StatItem* stat = nullptr;
        int rank = 0;
    };
    std::vector<Frame> frames_;  // reused between rolls
    int frameCounter_ = 0;
    Engine::TweenHandle roll_;
};

}  // namespace GRV::Scripts::Core
