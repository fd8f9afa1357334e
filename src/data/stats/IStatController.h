#pragma once
// A character's own stat controller: the first contributor of its stat id in the actor's list, the
// one whose total readers ask for (GRVUltis::GetStatValue). Prototypes sit on stat definitions
// (`StatItem.statController`); each actor gets a clone, filled by InitData.

#include <memory>

#include "data/stats/IBaseStatController.h"

namespace GRV::Scripts::Core {

class Character;
struct StatConfig;
struct StatInstance;

class IStatController : public IBaseStatController {
public:
    virtual Character* mainCharacter() const = 0;
    virtual void SetMainCharacter(Character* character) = 0;
    // The saved stat record (levels and level-up history); shared with the character record.
    virtual const std::shared_ptr<StatInstance>& dataStatInstance() const = 0;
    virtual void SetDataStatInstance(std::shared_ptr<StatInstance> instance) = 0;
    // The stat's configuration in the character definition (read-only, lives with the asset).
    virtual const StatConfig* statConfig() const = 0;
    virtual void SetStatConfig(const StatConfig* config) = 0;

    virtual void InitData(Character* controller, std::shared_ptr<StatInstance> dataInstance,
                          const StatConfig* config) = 0;
    // A fresh default instance of the same class; InitData fills it.
    virtual std::unique_ptr<IStatController> Clone() const = 0;
};

}  // namespace GRV::Scripts::Core
