// The kill-mid-write trial (scripts/trials runs it):
//
//   save_trial write FOLDER   opens the save store of FOLDER as a start of the game would, then
//                             saves the main record and the day in a loop, each round one more
//                             gem and one more day, and prints the round on stdout once both of
//                             its saves have returned; it runs until it is killed.
//   save_trial check FOLDER G D  reads FOLDER as the next start would and exits 0 when the store
//                             holds at least G gems (at most G + 1: a kill may come after a
//                             round's saves but before it was printed) and at least day D, else 1
//                             with what it found; it prints the gems and day found, the least the
//                             next check may find.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/inventory/WeaponInstance.h"
#include "data/save/SaveKeys.h"
#include "engine/SaveStore.h"

using namespace Quorvale::Scripts::SoScript::SaveData;
using GRV::Scripts::Core::CategoryItem;

namespace {

// The round a store holds: the day, and the gems of the main record; 0 when absent (round 0 is an
// empty store), -1 when present but unreadable.
void Read(int& day, int& gems) {
    day = SaveKeys::Level.Exists() ? SaveKeys::Level.Get(-1) : 0;
    gems = SaveKeys::SaveMainData.Exists() ? -1 : 0;
    if (auto main = SaveKeys::SaveMainData.Get(); main && *main)
        gems = (*main)->inventory ? (*main)->inventory->GetQuantity("Gem", CategoryItem::Currency) : -1;
}

// A main record shaped like a player's: zones, characters, a weapon with its stats, the gems.
std::shared_ptr<MainGameData> Record(int round) {
    auto main = std::make_shared<MainGameData>();
    for (int zone = 0; zone < 3; ++zone) {
        auto z = std::make_shared<ZoneInstanceSave>();
        z->currentZoneIndex = zone;
        z->currentLevelInZone = 1 + round % 20;
        z->characterInstanceSave = std::make_shared<GRV::Scripts::Core::CharacterInstanceSave>();
        z->characterInstanceSave->characterID = "Character_Knight1";
        auto weapon = std::make_shared<GRV::Scripts::Core::WeaponInstance>();
        weapon->weaponID = "Weapon_Bow";
        weapon->levelWeapon = 1 + round % 5;
        auto slot = std::make_shared<GRV::Scripts::Core::SlotInventory>();
        slot->item = weapon->weaponID;
        slot->cateGory = CategoryItem::Weapon;
        slot->quantity = 1;
        slot->dataExtend = weapon;
        z->characterInstanceSave->inventory->slots.push_back(slot);
        main->listZoneSave.push_back(z);
    }
    for (int c = 0; c < 10; ++c) main->listCharacter.push_back({"Character_" + std::to_string(c), 1 + c});
    auto gems = std::make_shared<GRV::Scripts::Core::SlotInventory>();
    gems->item = "Gem";
    gems->cateGory = CategoryItem::Currency;
    gems->quantity = round;
    main->inventory->slots.push_back(gems);
    return main;
}

int Write() {
    int day, gems;
    Read(day, gems);
    for (int round = std::max(std::max(day, gems), 0) + 1;; ++round) {
        if (!SaveKeys::SaveMainData.Set(Record(round)) || !SaveKeys::Level.Set(round)) {
            std::fprintf(stderr, "save_trial: a save failed in round %d\n", round);
            return 1;
        }
        std::string line = std::to_string(round) + "\n";
        if (::write(1, line.data(), line.size()) != ssize_t(line.size())) return 1;
    }
}

// The least gems and day the store may hold: what the last check found, or the last round printed,
// whichever is more. The main record is saved before the day, and a kill can fall between the two
// or after a round's saves but before it was printed, so the gems may be one round ahead and the
// day may lag behind the gems.
int Check(int gemsAtLeast, int dayAtLeast) {
    int day, gems;
    Read(day, gems);
    const bool ok = gems >= gemsAtLeast && gems <= gemsAtLeast + 1 && day >= dayAtLeast && day <= gems;
    if (!ok) {
        std::fprintf(stderr,
                     "save_trial: expected at least %d gems (at most one more) and day %d, the store holds "
                     "%d gems and day %d\n",
                     gemsAtLeast, dayAtLeast, gems, day);
        return 1;
    }
    std::printf("%d %d\n", gems, day);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0) {
        Engine::SaveStore::Open(argv[2]);
        return Write();
    }
    if (argc >= 5 && std::strcmp(argv[1], "check") == 0) {
        Engine::SaveStore::Open(argv[2]);
        return Check(std::atoi(argv[3]), std::atoi(argv[4]));
    }
    std::fprintf(stderr, "usage: save_trial write FOLDER | save_trial check FOLDER GEMS DAY\n");
    return 2;
}
