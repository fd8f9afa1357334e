/*
 * Hooks five passive skills to combat signals in OnStart and unhooks them in OnDestroy or in the
 * destructor. Three of them file themselves in a SkillOwnerIndex under the owner's pointer and
 * test each record again in OnRecord; the other two keep a listener id on the world list or on the
 * owner's health. The Clone methods here copy configured fields but not the hook, which a clone
 * gets from its own OnStart. Explosions and projectiles come from a pool, so side, scale and
 * ignore list are written afresh on each damage object at every spawn.
 */
#include "combat/skills/CombatSkills.h"

#include <algorithm>

#include "combat/projectiles/Projectile.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/SlotInventory.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/WeaponItem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/LayerMask.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/GameCoreManager.h"
#include "run/core/WorldEntities.h"
#include "run/damage/Health.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(SkillBackDamageOnDamage);
ENGINE_REGISTER_TYPE(SkillSlowAllEnemy);
ENGINE_REGISTER_TYPE(SkillExplosionOnImpact);
ENGINE_REGISTER_TYPE(SkillCandle);
ENGINE_REGISTER_TYPE(SpawnCharacterOnDeath);

namespace {

constexpr const char* POOL_BULLETS = "Bullets";
constexpr int POOL_SIZE = 10;

// Without a rule the base holds at every level: a base of 10 gives 10 at level 1 and at level 7.
// With a rule, its result is used as it comes, with no clamp here.
double Levelled(const std::shared_ptr<IMathUpLevel>& rule, double base, int level) {
    return rule ? rule->GetValueAtLevel(base, level) : base;
}

// The damage objects of a spawned object, itself and its children; a scratch list reused by every
// call, so a reaction allocates nothing once warm.
const std::vector<IDamageBehavior*>& DamageObjectsOf(Engine::GameObject& object) {
    // Each call hands out this same vector, so a result holds only until the next call. A loop
    // over it must not reach another DamageObjectsOf, which would clear the list under the loop.
    static std::vector<IDamageBehavior*> scratch;
    scratch.clear();
    object.GetComponentsInChildren(scratch);
    return scratch;
}

// Puts a damage object on the owner's side and has it ignore one object.
void SetUpSide(IDamageBehavior& damage, const Character* owner, Engine::GameObject* ignore) {
    static const int playerLayer = Engine::LayerMask::NameToLayer("Player");
    // The layer of the owner's object alone decides the side. A null owner counts as not the hero,
    // so its damage is aimed at "Player".
    const bool heroSide = owner && owner->gameObject().layer() == playerLayer;
    // Drops what an earlier use of the pooled object ignored. It has to come before
    // IgnoreGameObject below, or the new entry would be wiped as well.
    damage.ClearIgnoreList();
    damage.TargetLayerMask = heroSide ? Engine::LayerMask::GetMask({"Enemies", "Ground"})
                                      : Engine::LayerMask::GetMask({"Player", "Ground"});
    damage.gameObject().SetLayer(
        Engine::LayerMask::NameToLayer(heroSide ? "Projectile" : "ProjectileEnemies"));
    if (ignore) damage.IgnoreGameObject(ignore);
    // The cast removes only the const of this function's own parameter; both callers pass a
    // Character they hold as non-const.
    damage.SetOwner(const_cast<Character*>(owner));
    // Enabled last, when mask, layer, ignore list and owner already belong to this spawn.
    damage.SetEnabled(true);
}

// Spawns a template of a skill from the pool "Bullets"; told when the data names none.
Engine::GameObject* SpawnBullet(const PrefabRef& prefab, const ISkillController& by, const char* field) {
    const Engine::Template* model = prefab.Get();
    if (!model) {
        Engine::Log::Warning(by.TypeName(), ": ", field, " names no template ('", prefab.name(),
                             "'); nothing is spawned");
        return nullptr;
    }
    return GameObjectExtensions::SpawnFromPool(*model, POOL_BULLETS, POOL_SIZE);
}

// Falls back to level 1 when there is no owner or no Data, so the level rules still get a number
// to work on.
int UpgradeLevel(const Character* owner) {
    return owner && owner->Data ? owner->Data->levelCharacterUpgrade : 1;
}

}  // namespace

// ---------------- SkillBackDamageOnDamage ----------------

SkillBackDamageOnDamage::~SkillBackDamageOnDamage() {
    // A skill can be freed without OnDestroy, and the index would then keep a pointer to a dead
    // object. After OnDestroy, or without any OnStart, the key is null here.
    SkillOwnerIndex<GRVUltis::DamageEvent, SkillBackDamageOnDamage>::Get().Remove(listeningAs, this);
}

float SkillBackDamageOnDamage::DamageBack() const {
    return float(Levelled(mathLevelDamage, damageBack, Level()));
}

std::shared_ptr<ISkillController> SkillBackDamageOnDamage::Clone() const {
    auto clone = CloneBase();
    clone->damageBack = damageBack;
    // The rule object is shared, not copied: a change made to it through one clone shows in the
    // others.
    clone->mathLevelDamage = mathLevelDamage;
    return clone;
}

void SkillBackDamageOnDamage::OnStart() {
    BaseSkillControllerCore::OnStart();
    auto& index = SkillOwnerIndex<GRVUltis::DamageEvent, SkillBackDamageOnDamage>::Get();
    // Clears the entry of an earlier start while listeningAs still holds the key it was added
    // with. Assigning the new owner first would leave the old entry behind after a change of
    // owner.
    index.Remove(listeningAs, this);
    listeningAs = Owner();
    index.Add(listeningAs, this);
}

void SkillBackDamageOnDamage::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    SkillOwnerIndex<GRVUltis::DamageEvent, SkillBackDamageOnDamage>::Get().Remove(listeningAs, this);
    listeningAs = nullptr;
}

// The key is the character that owns the struck health; a record without a health gives null.
const Character* SkillBackDamageOnDamage::KeyOf(const GRVUltis::DamageEvent& record) {
    return record.healthAffected ? record.healthAffected->CharacterOwner() : nullptr;
}

void SkillBackDamageOnDamage::OnRecord(const GRVUltis::DamageEvent& record) {
    Character* owner = Owner();
    // The struck health must sit on the owner's own object. A health elsewhere that merely names
    // the owner as its CharacterOwner gets no answer.
    if (!owner || !record.healthAffected || &record.healthAffected->gameObject() != &owner->gameObject())
        return;
    Character* attacker = record.CharacterCause;
    // Hits with no character behind them are passed over, and so are the owner's hits on itself,
    // which would otherwise cost it health twice.
    if (!attacker || attacker == owner) return;
    if (Health* health = attacker->GetComponent<Health>())
        health->CauseDamage(DamageBack(), owner, nullptr, nullptr, false, false);
}

// ---------------- SkillSlowAllEnemy ----------------

SkillSlowAllEnemy::~SkillSlowAllEnemy() {
    // The listener captures a bare this, so it must be gone before the skill is. After OnDestroy
    // this call finds nothing left to remove.
    Drop();
}

float SkillSlowAllEnemy::SpeedDecrease() const {
    if (!speedDecreaseLevelMath) return speedDecrease;
    // The clamp keeps the speed factor from going negative: a rule result of 1.3 is cut to 1,
    // which makes the factor 1 - 1 = 0.
    return std::clamp(float(speedDecreaseLevelMath->GetValueAtLevel(speedDecrease, Level())), 0.0f, 1.0f);
}

std::shared_ptr<ISkillController> SkillSlowAllEnemy::Clone() const {
    auto clone = CloneBase();
    clone->speedDecrease = speedDecrease;
    clone->speedDecreaseLevelMath = speedDecreaseLevelMath;
    return clone;
}

void SkillSlowAllEnemy::OnStart() {
    BaseSkillControllerCore::OnStart();
    // A repeated start first removes the earlier listener; with two of them each new entity would
    // be slowed twice.
    Drop();
    auto* reg = VariablesAndEventsRegister::Instance();
    world = reg ? reg->worldEntities.Get() : nullptr;
    if (world)
        listener = world->onItemAdded.AddListener([this](Engine::GameObject* entity) { OnAdded(entity); });
}

// SpeedDecrease is worked out at each arrival, so a level change affects later arrivals and not
// earlier ones. The default of 0.2 gives a factor of 0.8. Entities without a CharacterMovement are
// passed over.
void SkillSlowAllEnemy::OnAdded(Engine::GameObject* entity) {
    if (!entity) return;
    if (auto* movement = entity->GetComponent<CharacterMovement>())
        movement->AddMultipleSpeed(1 - SpeedDecrease());
}

// Clears both fields after unhooking, so a second call does nothing. A listener of 0 stands for
// none.
void SkillSlowAllEnemy::Drop() {
    if (world && listener) world->onItemAdded.RemoveListener(listener);
    world = nullptr;
    listener = 0;
}

void SkillSlowAllEnemy::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    Drop();
}

// ---------------- SkillExplosionOnImpact ----------------

SkillExplosionOnImpact::~SkillExplosionOnImpact() {
    SkillOwnerIndex<ImpactEvent, SkillExplosionOnImpact>::Get().Remove(listeningAs, this);
}

std::shared_ptr<ISkillController> SkillExplosionOnImpact::Clone() const {
    auto clone = CloneBase();
    clone->explosion = explosion;
    clone->rangeExplosion = rangeExplosion;
    clone->mathLevelRange = mathLevelRange;
    clone->factorDamage = factorDamage;
    clone->mathLevelFactorDamage = mathLevelFactorDamage;
    return clone;
}

void SkillExplosionOnImpact::OnStart() {
    BaseSkillControllerCore::OnStart();
    auto& index = SkillOwnerIndex<ImpactEvent, SkillExplosionOnImpact>::Get();
    // As in SkillBackDamageOnDamage, the old entry goes before the key is replaced.
    index.Remove(listeningAs, this);
    listeningAs = Owner();
    index.Add(listeningAs, this);
}

void SkillExplosionOnImpact::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    SkillOwnerIndex<ImpactEvent, SkillExplosionOnImpact>::Get().Remove(listeningAs, this);
    listeningAs = nullptr;
}

void SkillExplosionOnImpact::OnRecord(const ImpactEvent& record) {
    Character* owner = Owner();
    // Both objects are needed: the target gives the place of the explosion and the damage object
    // gives its strength.
    if (!owner || record.owner != owner || !record.target || !record.damageObject) return;
    Engine::GameObject* struck = &record.target->gameObject();
    // Copied before the spawn, so nothing done to pooled objects below can change the figure the
    // explosion is based on.
    const int hitting = record.damageObject->DamageCaused;
    const int level = UpgradeLevel(owner);
    const double factor = Levelled(mathLevelFactorDamage, factorDamage, level);
    const float range = float(Levelled(mathLevelRange, rangeExplosion, level));
    Engine::GameObject* object = SpawnBullet(explosion, *this, "explosion");
    if (!object) return;
    const Engine::Vector2 at = struck->transform().position();
    for (IDamageBehavior* damage : DamageObjectsOf(*object)) {
        damage->transform().SetPosition(at);
        // The cast cuts toward zero: a hit of 15 with a factor of 1.5 gives 22.5 and is stored as
        // 22.
        damage->DamageCaused = int(hitting * factor);
        // Sets the scale outright instead of multiplying the present one, so a reused explosion
        // doesn't grow from spawn to spawn.
        damage->transform().SetLocalScale(Engine::Vector2::one() * range);
        SetUpSide(*damage, owner, struck);
    }
}

// ---------------- SkillCandle ----------------

SkillCandle::~SkillCandle() {
    SkillOwnerIndex<CharacterDeathEvent, SkillCandle>::Get().Remove(listeningAs, this);
}

std::shared_ptr<ISkillController> SkillCandle::Clone() const {
    auto clone = CloneBase();
    clone->chanceActive = chanceActive;
    clone->projectile = projectile;
    clone->range = range;
    clone->effect = effect;
    return clone;
}

void SkillCandle::OnStart() {
    BaseSkillControllerCore::OnStart();
    auto& index = SkillOwnerIndex<CharacterDeathEvent, SkillCandle>::Get();
    index.Remove(listeningAs, this);
    listeningAs = Owner();
    index.Add(listeningAs, this);
}

void SkillCandle::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    SkillOwnerIndex<CharacterDeathEvent, SkillCandle>::Get().Remove(listeningAs, this);
    listeningAs = nullptr;
}

void SkillCandle::OnRecord(const CharacterDeathEvent& record) {
    Character* owner = Owner();
    if (!owner || record.characterCause != owner) return;
    const float draw = Engine::Random::value();
    // With a chance of 0.25, a draw of 0.2 goes on and a draw of 0.3 stops here. Without a chance
    // table nothing is spawned.
    if (!chanceActive || chanceActive->GetValueLevel(Level()) < draw) return;
    Engine::GameObject* object = SpawnBullet(projectile, *this, "projectile");
    if (!object) return;
    auto* carried = object->GetComponent<Projectile>();
    if (!carried) {
        Engine::Log::Warning("SkillCandle: the template '", projectile.name(), "' has no Projectile");
        // Hands the unusable object back to its pool; otherwise each lucky kill would leave
        // another one standing in the field.
        if (Engine::Pool* pool = Engine::Pool::PoolOf(object)) pool->Despawn(object);
        return;
    }
    carried->ParticleID = -1;  // carried by no particle: it lives by its own rules
    // Scale, damage factor and side are written after Init, so the values from the loop below are
    // the last ones set.
    carried->Init(owner, nullptr, nullptr);
    // The projectile outlives no skill that it calls back: the callback checks the skill still lives.
    carried->OnImpactTargetCallback.RemoveAllListeners();
    // Goes into a list just emptied: a reused projectile could still hold the callback of its last
    // spawn and cast that effect too.
    carried->OnImpactTargetCallback.AddListener(
        [this, alive = AliveToken()](Character* hit, IDamageBehavior* damageObject) {
            if (alive.lock()) OnImpact(hit, damageObject);
        });
    if (record.damageObject) object->transform().SetPosition(record.damageObject->transform().position());
    const float scale = float(range ? range->GetValueLevel(Level()) : 1);
    // The template's scale, as the pool built it: a reused projectile carries the last one's.
    const Engine::Pool* pool = Engine::Pool::PoolOf(object);
    const Engine::Template* model = projectile.Get();
    // The root keeps its built proportions: built at 0.5 with a range of 2 it ends at 1, while a
    // damage object below it gets 1 * 2 = 2.
    const Engine::Vector2 built = pool && model ? pool->BuiltScale(*model) : Engine::Vector2::one();
    for (IDamageBehavior* damage : DamageObjectsOf(*object)) {
        // A zero factor keeps the touch itself from hurting; the projectile works through the
        // effect cast in OnImpact.
        damage->factorDamage = 0;
        // Damage objects below the root are taken as built at scale 1.
        damage->transform().SetLocalScale((&damage->gameObject() == object ? built : Engine::Vector2::one()) *
                                          scale);
        SetUpSide(*damage, owner, &owner->gameObject());
    }
}

// Runs when the projectile touches someone, which may be well after the kill. Owner and level are
// therefore read now and not at the spawn, and the owner may be gone.
void SkillCandle::OnImpact(Character* hit, IDamageBehavior* damageObject) {
    Character* owner = Owner();
    if (!owner || !hit) return;
    owner->CastEffect(hit, effect, damageObject ? damageObject->WeaponOwner() : nullptr, Level());
}

// ---------------- SpawnCharacterOnDeath ----------------

SpawnCharacterOnDeath::~SpawnCharacterOnDeath() {
    Drop();
}

std::shared_ptr<ISkillController> SpawnCharacterOnDeath::Clone() const {
    auto clone = CloneBase();
    clone->enemies = enemies;
    clone->count = count;
    clone->radius = radius;
    return clone;
}

void SpawnCharacterOnDeath::OnStart() {
    BaseSkillControllerCore::OnStart();
    // Unhooks from the previous owner's health before the new one is looked up, so one death can't
    // run OnOwnerDeath twice.
    Drop();
    Character* owner = Owner();
    health = owner ? owner->GetComponent<Health>() : nullptr;
    if (Health* h = health.Get()) listener = h->OnDeathEvent.AddListener([this] { OnOwnerDeath(); });
}

void SpawnCharacterOnDeath::Drop() {
    // Needs the stored health as well as the id: if that health is gone there is nothing to unhook
    // from, and both fields are cleared all the same.
    if (Health* h = health.Get(); h && listener) h->OnDeathEvent.RemoveListener(listener);
    health.Reset(nullptr);
    listener = 0;
}

void SpawnCharacterOnDeath::OnDestroy() {
    BaseSkillControllerCore::OnDestroy();
    Drop();
}

void SpawnCharacterOnDeath::OnOwnerDeath() {
    GameCoreManager* core = GameCoreManager::Instance();
    if (!core || !core->currentStateGame || core->currentStateGame->Value() != GameState::Playing) return;
    if (!enemies || enemies->empty()) return;
    Character* owner = Owner();
    const int level = owner && owner->Data ? owner->Data->levelCharacter : 1;
    const Engine::Vector2 centre = owner ? owner->transform().position() : Engine::Vector2{};
    static const int enemiesLayer = Engine::LayerMask::NameToLayer("Enemies");
    // The selectors are copied: a spawn may end this skill (a death inside the spawn).
    const std::shared_ptr<std::vector<EnemySelector>> selectors = enemies;
    // Copied for the same reason as the selectors. The loop reads no member of the skill, so it
    // can go on even if a spawn frees it.
    const int total = count;
    const float distance = radius;
    for (int i = 0; i < total; ++i) {
        // With two selectors and a count of 4, turns 0 and 1 use their own entry and turns 2 and 3
        // the first. The empty check above is what makes front valid.
        const EnemySelector& selector = size_t(i) < selectors->size() ? (*selectors)[i] : selectors->front();
        const auto* definition =
            dynamic_cast<const EnemyCharacterItem*>(GRVUltis::GetCharacter(selector.enemyID));
        // An ID that leads to no enemy definition uses up its turn, so fewer than count enemies
        // may appear.
        if (!definition) continue;
        auto record = std::make_shared<CharacterInstanceSave>();
        record->levelCharacter = level;
        record->characterID = selector.enemyID;
        for (const StatConfig& stat : definition->stats)
            record->statInstances.push_back(std::make_shared<StatInstance>(stat.StatID, level));
        // The weapon enters the record as an inventory slot of one, at weapon level 1 whatever the
        // enemy's level is.
        if (const WeaponItem* weapon = definition->weapon.Get()) {
            auto slot = std::make_shared<SlotInventory>();
            slot->item = weapon->ID;
            slot->cateGory = CategoryItem::Weapon;
            slot->quantity = 1;
            auto data = std::make_shared<WeaponInstance>();
            data->weaponID = weapon->ID;
            data->levelWeapon = 1;
            slot->dataExtend = data;
            record->inventory->slots.push_back(slot);
        }
        const Engine::Vector2 u = Engine::Random::insideUnitCircle();
        const float length = u.Magnitude();
        // Dividing by the length puts the enemy on the circle, not inside it. With u = (0.3, 0.4)
        // the length is 0.5, so a radius of 3 gives the offset u * 6 = (1.8, 2.4), which is 3
        // long. A vector too short to give a direction would mean dividing by nearly zero, so the
        // centre is used.
        const Engine::Vector2 at = length < 1e-5f ? centre : centre + u * (distance / length);
        core->SpawnEnemyImmediately(record, "Enemies", enemiesLayer, at, {}, false);
    }
}

}  // namespace GRV::Scripts::Core
