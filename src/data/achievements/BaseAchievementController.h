#pragma once
// The common base of the achievement kinds. AchievementControllerCore holds the definition and the
// saved record and does what every kind does the same way (progress, completion, name, description
// template); BaseAchievementController<T> adds what needs the concrete class T: the clone, which
// copies T's declared tuning fields and nothing else, and GetParameter, which reads them by name.
//
// Description template: every [name] token (the shortest text between a "[" and the next "]") is
// replaced, the last first: "[Current]" (exact case) by the progress, any other by GetParameter of
// the name in lower case, so a token may name a field in any letter case; a token naming no field
// is removed. Numbers are shown in their shortest decimal form ("50", "0.25").

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <type_traits>

#include "data/achievements/AchievementInstance.h"
#include "data/achievements/IAchievementController.h"
#include "data/stats/DoubleValueLevel.h"
#include "run/spawning/EnemySelector.h"

namespace GRV::Scripts::Core {

class AchievementControllerCore : public IAchievementController {
public:
    double Current() const override;
    void SetCurrent(double value) override;
    double Destination() const override { return 1; }
    const AchievementItem* GetAchievementItem() const override { return achievementItem; }
    void SetAchievementItem(const AchievementItem* item) override { achievementItem = item; }
    const std::shared_ptr<AchievementInstance>& InstanceData() const override { return instanceData; }
    void SetInstanceData(std::shared_ptr<AchievementInstance> instance) override {
        instanceData = std::move(instance);
    }
    std::string GetDescription() const override;
    std::string GetAchievementName() const override;
    bool IsOneShot() const override { return false; }
    bool IsComplete() const override { return Current() >= Destination(); }
    void OnStart() override {}
    void OnDestroy() override {}
    void Update() override {}
    void Init(std::shared_ptr<AchievementInstance> instance) override;

    // The level of the saved record (1 without one): the level at which tuning values are taken.
    int Level() const { return instanceData ? instanceData->level : 1; }
    // A levelled tuning value at the record's level.
    double ValueAtLevel(const DoubleValueLevel& value) const { return value.GetValueLevel(Level()); }

    static std::string LowerCase(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    }
    // The description template filled from this controller (see the header's overview).
    std::string FillTemplate(const std::string& text) const;

protected:
    const AchievementItem* achievementItem = nullptr;
    std::shared_ptr<AchievementInstance> instanceData;
};

// Reads one declared field by its lower-case name, as text.
struct AchievementParameterReader {
    const std::string& nameField;
    int level = 1;
    std::string text;

    template <class F>
    void operator()(const char* name, F& field) {
        if (AchievementControllerCore::LowerCase(name) != nameField) return;
        if constexpr (std::is_same_v<F, DoubleValueLevel>)
            text = FormatLevelNumber(field.GetValueLevel(level));
        else if constexpr (std::is_same_v<F, bool>)
            text = field ? "True" : "False";
        else if constexpr (std::is_arithmetic_v<F>)
            text = FormatLevelNumber(double(field));
        else if constexpr (std::is_same_v<F, std::string>)
            text = field;
        else if constexpr (std::is_same_v<F, EnemySelector>)
            text = field.enemyID;
    }
};

template <class T>
class BaseAchievementController : public AchievementControllerCore {
public:
    std::string GetParameter(const std::string& nameField) const override {
        AchievementParameterReader reader{nameField, Level(), {}};
        const_cast<T*>(static_cast<const T*>(this))->Fields(reader);
        return reader.text;
    }
    std::shared_ptr<IAchievementController> Clone() const override {
        return std::shared_ptr<IAchievementController>(
            Engine::CloneThroughFields<T>(static_cast<const T&>(*this)));
    }
};

}  // namespace GRV::Scripts::Core
