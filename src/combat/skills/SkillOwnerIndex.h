#pragma once
// The skills of one kind that answer a bus record about one actor (the actor hit, the hitter, the
// killer), found by that actor. One bus listener serves every skill of the kind, subscribed while
// any is registered, and a record reaches only the skills of the actor it names: a hit costs the
// same whether one actor or every enemy of the field carries the skill.
//
// Skill is the skill class: it provides static const Character* KeyOf(const Record&) (the actor the
// record is about, or nullptr) and void OnRecord(const Record&). Registering and removing cost O(1)
// on average plus a walk of that actor's own few skills. A skill removed while a record is being
// delivered is not called after its removal; one added then first hears the next record.

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/EventBus.h"
#include "engine/InlineVector.h"

namespace GRV::Scripts::Core {

class Character;

template <class Record, class Skill>
class SkillOwnerIndex : public Engine::EventListener<Record> {
public:
    static SkillOwnerIndex& Get() {
        static SkillOwnerIndex index;
        return index;
    }

    void Add(const Character* owner, Skill* skill) {
        if (!owner || !skill) return;
        auto& list = byOwner[owner];
        if (std::find(list.begin(), list.end(), skill) != list.end()) return;
        list.push_back(skill);
        if (count++ == 0) Engine::EventBus::AddListener<Record>(this);
    }
    void Remove(const Character* owner, Skill* skill) {
        auto it = byOwner.find(owner);
        if (it == byOwner.end()) return;
        auto& list = it->second;
        auto at = std::find(list.begin(), list.end(), skill);
        if (at == list.end()) return;
        list.erase(at);
        if (list.empty()) byOwner.erase(it);
        if (--count == 0) Engine::EventBus::RemoveListener<Record>(this);
    }
    size_t Count() const { return count; }

    void OnBusEvent(const Record& record) override {
        auto it = byOwner.find(Skill::KeyOf(record));
        if (it == byOwner.end()) return;
        // A copy of the actor's few skills: a reaction may end skills (a kill inside the call).
        Engine::InlineVector<Skill*, 4> skills;
        for (Skill* skill : it->second) skills.push_back(skill);
        const Character* owner = it->first;
        for (Skill* skill : skills)
            if (Holds(owner, skill)) skill->OnRecord(record);
    }

private:
    bool Holds(const Character* owner, const Skill* skill) const {
        auto it = byOwner.find(owner);
        return it != byOwner.end() &&
               std::find(it->second.begin(), it->second.end(), skill) != it->second.end();
    }

    std::unordered_map<const Character*, std::vector<Skill*>> byOwner;
    size_t count = 0;
};

}  // namespace GRV::Scripts::Core
