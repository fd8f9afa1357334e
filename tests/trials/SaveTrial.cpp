// The kill-mid-write trial (scripts/trials runs it):
//
//   save_trial write FOLDER   opens the save store of FOLDER as a start of the game would, then
//                             saves the main record and the day in a loop, each round one more
//                             gem and one more day, and prints the round on stdout once both of
//                             its saves have returned; it runs until it is killed.
//   save_trial check FOLDER N reads FOLDER as the next start would and exits 0 when the store
//                             holds round N or N + 1 (a kill may come after the round's saves but
//                             before it was printed), else 1 with what it found; it prints the
//                             round found, the least the next check may find.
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

// The round a store holds: the day, and the gems of the main record; -1 when absent.
void Read(int& day, int& gems) {
    day = SaveKeys::Level.Exists() ? SaveKeys::Level.Get() : -1;
    gems = -1;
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

int Check(int acknowledged) {
    int day, gems;
    Read(day, gems);
    // The main record is saved before the day: a kill between the two leaves the day one behind.
    const bool ok = gems >= acknowledged && gems <= acknowledged + 1 && (day == gems || day == gems - 1) &&
                    (acknowledged == 0 || day >= acknowledged);
    if (!ok) {
        std::fprintf(stderr, "save_trial: acknowledged round %d, the store holds day %d and %d gems\n",
                     acknowledged, day, gems);
        return 1;
    }
    std::printf("%d\n", gems);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0) {
        Engine::SaveStore::Open(argv[2]);
        return Write();
    }
    if (argc >= 4 && std::strcmp(argv[1], "check") == 0) {
        Engine::SaveStore::Open(argv[2]);
        return Check(std::atoi(argv[3]));
    }
    std::fprintf(stderr, "usage: save_trial write FOLDER | save_trial check FOLDER ROUND\n");
    return 2;
}
