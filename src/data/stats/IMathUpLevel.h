#pragma once
// A level rule: how a value grows from its base with the level. No per-level value of the game is
// tabulated; every levelled number is a base plus one of these rules, chosen by "type" in data.

#include <string>

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class IMathUpLevel : public Engine::Serializable {
public:
    virtual double GetValueAtLevel(double baseUnit, int level) const = 0;
    // The raise shown next to a value on the cards, "+1".
    virtual std::string GetStringExtraAtLevel(double baseUnit, int level) const = 0;
};

// The number in its shortest decimal form (1 gives "1", 0.25 gives "0.25").
std::string FormatLevelNumber(double value);

}  // namespace GRV::Scripts::Core
