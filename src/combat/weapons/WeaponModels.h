#pragma once
// The models of the catalogue's weapons: one template per weapon, named "weapons/ID", whose data is
// assets/templates/weapons/ID.json. A weapon item names its model in `Models` ("weapons/Pistol");
// the equipment controller spawns it from the pool "Weapon" and the holder lays it out.
//
// Every data file names its kind and the kind's parameters:
//   {"kind": "contact", "body": {...}, "hitBox": [3, 0.8], "reloadTime": 1.2, ...}
// The kind is looked up in the table of WeaponModels.cpp (Kinds()), which maps a kind name to its
// builder and to the check that the loader runs on the file. To add a kind, write its builder and
// check beside its weapon class and add one line to that table; the files of that kind then load.
//
// Three fields are the loader's own, read the same way whatever the kind: "enemyAI" (the radar of an
// enemy's weapon, whose only target is the hero), "castSound", an audio action
//   "castSound": {"actionType": "PlaySoundGroup", "groupName": {"groupName": "weapon_pistol_cast"}}
// that a feedback player on the weapon ("CastSound", one audio step) plays at each attack, and
// "skillSound", the same for the weapon's "Skill" feedback (the kind's own "Skill..." player, else
// "SkillSound"), which only the special attack of a special weapon plays (a weapon with a custom
// attack: as that attack's feedback). A sound that is not a PlaySoundGroup of a known sound group is
// refused like a bad field of the kind.
//
// Load() walks the folder once per call (a scene load, not a frame): a file that does not parse,
// does not name a known kind or whose fields the kind's check refuses is reported with file and
// field and skipped, so its weapon has no model (equipping it is reported by the equipment
// controller and makes no weapon). A file already registered is not read again; the template reads
// its data when it is first instantiated from the current asset folder, like every template.

#include <string>
#include <vector>

#include "engine/Template.h"

namespace GRV::Scripts::Core {

class WeaponModels {
public:
    // Builds a weapon of one kind on the template's root from the template's data.
    using KindBuilder = void (*)(Engine::GameObject& root, const Engine::TemplateData& data);
    // Reads the file's fields of that kind; reports each problem (DataIssues) and returns false
    // when the file is not to be used.
    using KindCheck = bool (*)(const Engine::TemplateData& data, const std::string& file);

    struct Kind {
        const char* name;
        KindBuilder build;
        KindCheck check;
    };

    // The known kinds, in the order of the table.
    static const std::vector<Kind>& Kinds();
    // The kind of that name, or nullptr.
    static const Kind* FindKind(const std::string& name);

    // Registers the model template of every good file of assets/templates/weapons/ (of the current
    // asset folder). Returns how many files are registered as models after the call.
    static int Load();

    // The folder under assets/templates/ and the prefix of the template names.
    static constexpr const char* Folder = "weapons";

    // The shared builder of every model template: the kind's builder, chosen by the data's "kind".
    static void Build(Engine::GameObject& root, const Engine::TemplateData& data);
};

}  // namespace GRV::Scripts::Core
