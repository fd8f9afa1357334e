#pragma once
// The "contact" kind of weapon model: a plain Weapon whose one damage object, a DamageOnTouch hit box
// on its aiming part, is switched on around each attack and turned toward the target.
//
//   root      Weapon, AIFindTargetInRange (the radar; in the run it watches the world's actors)
//     aim     RotateToTarget (turns toward the radar's target, flips with its side)
//       body  the weapon's shape (as its icon: shape, colour, size, glyph)
//       hit   BoxCollider2D (trigger, hitBox long along the aim, hitBox wide), DamageOnTouch
//
// The hit box starts hitBoxStart from the aiming part and reaches hitBox.x beyond it, so a weapon
// with a long reach strikes all along a line up to its range. The weapon values of the data are its
// editor values; its stat controllers push the definition's numbers through the setters whenever
// the weapon's data is refreshed.

#include <string>

#include "data/items/ItemIcon.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace GRV::Scripts::Core {

struct ContactWeaponModel {
    std::string kind;
    Quorvale::Scripts::SoScript::ItemIcon body;
    Engine::Vector2 hitBox{1, 0.5f};  // length along the aim, width; world units
    float hitBoxStart = 0;            // from the aiming part to the near end of the hit box
    // The weapon's own values.
    float reloadTime = 1;  // seconds
    float usingTime = 0.2f;
    float delayActive = 0;
    float rangeAttack = 1;
    double damage = 10;
    float knockBack = 10;
    float intervalDamage = 0.1f;  // seconds between two hits of a contact that lasts
    // Aiming and the radar.
    bool flipToRotate = true;
    float speedRotate = 480;  // degrees per second back to rest
    float rangeRadius = 5;
    bool enemyAI = false;  // the radar of an enemy's weapon: the hero is its only target
    int limitTargetFind = 1;

    template <class V>
    void Fields(V& v) {
        v("kind", kind);
        v("body", body);
        v("hitBox", hitBox);
        v("hitBoxStart", hitBoxStart);
        v("reloadTime", reloadTime);
        v("usingTime", usingTime);
        v("delayActive", delayActive);
        v("rangeAttack", rangeAttack);
        v("damage", damage);
        v("knockBack", knockBack);
        v("intervalDamage", intervalDamage);
        v("flipToRotate", flipToRotate);
        v("speedRotate", speedRotate);
        v("rangeRadius", rangeRadius);
        v("enemyAI", enemyAI);
        v("limitTargetFind", limitTargetFind);
    }

    static void Build(Engine::GameObject& root, const Engine::TemplateData& data);
    static bool Check(const Engine::TemplateData& data, const std::string& file);
};

}  // namespace GRV::Scripts::Core
