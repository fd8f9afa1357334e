/*
 * Draws a stat card and runs its slot-machine roll. A roll first fills a list of random frames,
 * then a tween moves a counter through them and each update draws the frame the counter has
 * reached. The frames change only the visuals, so the card's own data and rank survive the roll
 * and are drawn again when it ends.
 */
#include "screens/run/levelup/CardLevelUp.h"

#include <algorithm>

#include "audio/AudioGroupConstrant.h"
#include "audio/QMXSoundManager.h"
#include "data/stats/StatCollection.h"
#include "data/stats/StatItem.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"

namespace GRV::Scripts::Core {

const char* CardLevelUp::RankName(int rank) {
    if (rank == 0) return "Common";
    if (rank == 1) return "Rare";
    return "Legendary";
}

// An increment of 5 for a stat named "Damage" gives "+5 Damage", or "+5% Damage" when the stat is
// a percent one. A rank outside the stat's list shows an increment of 0.
std::string CardLevelUp::ExtraText(const StatItem& statItem, int rank) {
    double increment = 0;
    if (rank >= 0 && size_t(rank) < statItem.listLevelUpRank.size())
        increment = statItem.listLevelUpRank[size_t(rank)].levelUpRank;
    std::string v = Engine::TextFormat::Format("{0}", increment);
    if (statItem.percent) v += "%";
    std::string name = statItem.Name();
    if (name.rfind('%', 0) != 0) name = " " + name;
    return "+" + v + name;
}

// The rank comes from rankStat and not from the data, so SetRank has to be called first. Without a
// stat the previous picture stays.
void CardLevelUp::setData(const StatInfo& data) {
    _data = data;
    SetData(data.stat ? data.stat->statItem() : nullptr, rankStat);
}

void CardLevelUp::SetData(const StatItem* statItem, int rank) {
    if (!statItem) return;
    if (extraText) extraText->SetText(ExtraText(*statItem, rank));
    if (icon)
        if (auto picture = statItem->Icon()) icon->sprite = picture->ToShapeSprite();
    if (rankText) rankText->SetText(RankName(rank));
    if (boxRank && rank >= 0 && size_t(rank) < boxRankSprite.size())
        boxRank->sprite = boxRankSprite[size_t(rank)];
}

void CardLevelUp::SetInteractable(bool value) {
    if (button) button->SetInteractable(value);
}

void CardLevelUp::Roll(float delay, std::function<void()> complete) {
    SetInteractable(false);
    // A roll still running is stopped before its frames are replaced, so two tweens never drive
    // one counter.
    roll_.Kill();

    // Frames come from every stat of the game. Consecutive frames differ; with fewer than two
    // stats in the catalogue that cannot hold, and the one stat repeats.
    std::vector<const StatItem*> pool;
    if (const StatCollection* stats = StatCollection::Instance())
        for (const auto& stat : stats->collectionStat)
            if (stat) pool.push_back(stat.Get());
    frames_.clear();
    const StatItem* previous = nullptr;
    for (int i = 0; i < RollFrames && !pool.empty(); ++i) {
        const StatItem* pick = pool[size_t(Engine::Random::Range(0, int(pool.size())))];
        if (pick == previous && pool.size() > 1) {
            // Uniform among the others: the same as drawing again until it differs.
            size_t at = size_t(Engine::Random::Range(0, int(pool.size()) - 1));
            for (size_t k = 0; k < pool.size(); ++k)
                if (pool[k] == previous) {
                    // With three stats and the previous one at 1, the draw gives 0 or 1; 0 stays
                    // and 1 becomes 2, so the previous one is skipped.
                    if (at >= k) ++at;
                    break;
                }
            pick = pool[at];
        }
        frames_.push_back({pick, Engine::Random::Range(0, 3)});
        previous = pick;
    }

    frameCounter_ = 0;
    Engine::Ref<CardLevelUp> self(this);
    roll_ = Engine::Tween::To<int>([self] { return self ? self->frameCounter_ : 0; },
                                   [self](int v) {
                                       if (self) self->frameCounter_ = v;
                                   },
                                   RollFrames, RollSeconds)
                .ChangeStartValue(0)
                .SetEase(Engine::Ease::OutQuart)
                .SetDelay(delay)
                .SetUnscaled()
                .SetTarget(this)
                .OnUpdate([self] {
                    if (!self || self->frames_.empty()) return;
                    // Counter values 0 and 1 both show the first frame, and 24 shows the last, at
                    // 23.
                    const int at = std::clamp(self->frameCounter_ - 1, 0, int(self->frames_.size()) - 1);
                    self->SetData(self->frames_[size_t(at)].stat, self->frames_[size_t(at)].rank);
                })
                .OnComplete([self, complete = std::move(complete)] {
                    // If the card is gone by now, complete is not called either.
                    if (!self) return;
                    QMX::Audio::QMXSoundManager::FastPlaySound(AudioGroupConstrant::ui_purchase);
                    self->setData(self->_data);
                    self->SetInteractable(true);
                    if (complete) complete();
                });
}

}  // namespace GRV::Scripts::Core
