/*
 * Throws one part of a weapon out along its parent's right axis, holds it at the far point and
 * brings it back. Attack works out the distance and the duration, then starts the Attacking
 * coroutine, which runs the three phases; Update adds a small draw-back near a target and the
 * drift home. A free throw takes the part off its parent, so parrentMovement remembers where it
 * belongs, and stopping or despawning puts it back there. The functions at the end check a
 * template's values and build the weapon, its thrown part and its optional effects from them.
 */
#include "combat/weapons/BoomerangWeapon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/SubWeaponSpawner.h"
#include "combat/weapons/WeaponTemplateData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TweenPlayer.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "run/damage/DamageOnTouch.h"

namespace GRV::Scripts::Core {

using Engine::GameObject;
using Engine::Vector2;

namespace {

float PlanarDistance(Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

// 2 x elapsed / timeMove clamped to 0..1; a phase of no time is over at once.
float Fraction(float elapsed, float timeMove) {
    // timeMove covers the way out and the way back together, so each leg ends at half of it: with
    // timeMove 0.8, an elapsed 0.2 gives 0.5 and 0.4 gives 1.
    return timeMove > 0 ? std::clamp(2 * elapsed / timeMove, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void BoomerangWeapon::Awake() {
    Weapon::Awake();
    if (GameObject* part = movement.Get()) {
        parrentMovement = part->transform().parent() ? &part->transform().parent()->gameObject() : nullptr;
        cacheScaleMovement = part->transform().localScale();
    }
}

void BoomerangWeapon::Start() {
    TakeParts();
}

// Runs once, from Start or from the first Attack, whichever comes first. It has to come before a
// throw detaches the part, as it records the parent and the scale the part is later given back.
void BoomerangWeapon::TakeParts() {
    if (partsTaken) return;
    partsTaken = true;
    rotate = GetComponent<RotateToTarget>();
    Radar();
    // A weapon with no movement set throws the object that carries its hit box.
    // BuildBoomerangWeapon relies on this: it sets only hitBox.
    if (!movement)
        if (Engine::Collider2D* box = hitBox.Get()) movement = &box->gameObject();
    if (GameObject* part = movement.Get()) {
        parrentMovement = part->transform().parent() ? &part->transform().parent()->gameObject() : nullptr;
        cacheScaleMovement = part->transform().localScale();
    }
}

void BoomerangWeapon::SpeedProjectile(float speed) {
    Weapon::SpeedProjectile(speed);
    // Attack divides by this copy to get the flight time, so a new speed counts from the next
    // throw whose duration is worked out.
    speedMove = speed;
}

void BoomerangWeapon::SetDamage(double damage) {
    Weapon::SetDamage(damage);
}

void BoomerangWeapon::DisableDamages() {
    for (IDamageBehavior* damage : CacheDamageAble()) damage->SetEnabled(false);
}

// Reattaches before zeroing, because the local position is relative to the parent: on a detached
// part the same zero would mean the world's origin.
void BoomerangWeapon::ResetMovement() {
    GameObject* part = movement.Get();
    if (!part) return;
    if (GameObject* parent = parrentMovement.Get()) part->SetParent(parent, false);
    part->transform().SetLocalPosition({});
    part->transform().SetLocalRotation(0);
}

// Starts a throw. The distance is rangeAttack, or with moveToTarget the distance from the part to
// the locked position or else to the target; without either it stays rangeAttack.
void BoomerangWeapon::Attack() {
    TakeParts();
    isAttacking = true;
    Weapon::Attack();
    GameObject* part = movement.Get();
    if (!part) return;

    float distance = rangeAttack;
    if (moveToTarget) {
        const Vector2 from = part->transform().position();
        if (lockTarget)
            distance = PlanarDistance(from, lockPosition);
        else if (GameObject* target = Target())
            distance = PlanarDistance(from, target->transform().position());
    }

    // No speed means an endless way out and back: the reload bounds it (and 0 / 0 is never taken).
    float use = usingTime;
    // A usingTime above 0 is taken as the whole duration. Otherwise it is the flight there and
    // back, cut to just under the reload so the part is home before the next throw: distance 4 at
    // speed 8 takes 1 second, so a reload of 1.5 keeps 1 and a reload of 0.8 gives 0.7. A reload
    // below 0.1 would go negative and is raised to 0.
    if (usingTime <= 0) {
        const float flight =
            speedMove > 0 ? 2 * distance / speedMove : std::numeric_limits<float>::infinity();
        use = reloadTime < flight ? reloadTime - 0.1f : flight;
        use = std::max(use, 0.0f);
        // While the stored value stays above 0, later throws reuse it, and Attacking skips its
        // closing reset, which is for a usingTime of 0 or less.
        if (mode == WeaponMode::Semi) usingTime = use;
    }

    if (RotateToTarget* aim = rotate.Get()) aim->SetEnabled(false);
    // The part can still be detached from a free throw that was cut short. It goes back first,
    // since the far point below is measured from the parent's place and direction.
    if (!part->transform().parent())
        if (GameObject* parent = parrentMovement.Get()) {
            part->SetParent(parent, false);
            part->transform().SetLocalScale(cacheScaleMovement);
        }

    // Both forms of the goal are worked out while the part is still attached: {distance, 0} in the
    // parent's space, and farPoint in world space for a part that is about to lose its parent.
    Engine::Transform* parent = part->transform().parent();
    const Vector2 local = part->transform().localPosition();
    const Vector2 farPoint =
        parent ? parent->TransformPoint(local) + parent->right() * distance : local + Vector2{distance, 0};
    parrentMovement = parent ? &parent->gameObject() : nullptr;
    Vector2 target{distance, 0};
    if (freeSpace) {
        part->SetParent(nullptr, true);
        target = farPoint;
    }
    // An earlier throw may still be running, as one without free space never ends by itself; two
    // routines would fight over the same part.
    StopCoroutine(attacking);
    // holdingTime splits the duration: of 1 second with holdingTime 0.2, 0.8 goes to moving and
    // 0.2 to the hold, so 0.4 out, 0.2 held and 0.4 back.
    attacking = StartCoroutine(Attacking(target, use * (1 - holdingTime), use * holdingTime));
}

Engine::Routine BoomerangWeapon::Attacking(Vector2 target, float timeMove, float holdingDuration) {
    // Read once, so the clock and the coordinate space stay the same for the whole throw even if
    // freeSpace changes meanwhile. A free throw runs on unscaled time and so ignores slow motion
    // and pauses.
    const bool free = freeSpace;
    auto step = [free] { return free ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime(); };
    // Looked up anew after each wait, because the part can be destroyed between frames; the
    // movement loops then end the routine.
    auto part = [this] { return movement.Get(); };

    // Out.
    float elapsed = 0;
    Vector2 start = part() ? part()->transform().localPosition() : Vector2{};
    while (true) {
        co_await Engine::WaitForEndOfFrame();
        elapsed += step();
        GameObject* moving = part();
        if (!moving) co_return;
        moving->transform().SetLocalPosition(Vector2::Lerp(start, target, Fraction(elapsed, timeMove)));
        if (elapsed >= timeMove / 2) break;
    }
    // The overshoot is carried into the next phase, so the total doesn't grow with the frame time:
    // a leg of 0.4 that ends at 0.42 starts the hold at 0.02.
    elapsed -= timeMove / 2;
    if (GameObject* moving = part()) {
        // Back under its parent but kept where it is in the world, so the way home, a move to
        // local zero, follows the owner if it has moved since the throw.
        if (GameObject* parent = parrentMovement.Get(); free && parent) moving->SetParent(parent, true);
        if (OnComeBackFeedBack) OnComeBackFeedBack->PlayFeedbacks(moving->transform().position());
    }
    // Without twoSideMode only the way out deals damage; with it, damage stays on during the hold
    // and the return.
    if (!twoSideMode) DisableDamages();

    // Hold.
    while (elapsed < holdingDuration) {
        co_await Engine::WaitForEndOfFrame();
        elapsed += step();
    }
    elapsed -= holdingDuration;

    // Back. Without free space the part rests at its parent until the next throw or a stop.
    start = part() ? part()->transform().localPosition() : Vector2{};
    const float startRotation = part() ? part()->transform().localRotation() : 0;
    while (true) {
        co_await Engine::WaitForEndOfFrame();
        elapsed += step();
        GameObject* moving = part();
        if (!moving) co_return;
        const float f = Fraction(elapsed, timeMove);
        moving->transform().SetLocalPosition(Vector2::Lerp(start, {}, f));
        // Only a free throw goes on to the rotation and the exit below; the other kind keeps
        // writing its position until the routine is stopped.
        if (!free) continue;
        moving->transform().SetLocalRotation(startRotation + (0 - startRotation) * f);
        if (elapsed >= timeMove / 2) break;
    }
    if (usingTime <= 0) {
        DisableDamages();
        ResetMovement();
    }
}

void BoomerangWeapon::Update() {
    Weapon::Update();
    if (customFlowWeapon) return;
    GameObject* part = movement.Get();
    if (!part) return;
    const float frame = Engine::Time::deltaTime();
    const float stepLength = 4 * frame;
    GameObject* target = Target();
    // With a target within rangeAttack + 1 and no attack allowed yet, the part draws back to local
    // x = -1 at 4 units a second, a quarter of a second from rest, then snaps there once a single
    // step would reach it.
    if (target && !ValidToAttack() &&
        PlanarDistance(transform().position(), target->transform().position()) < rangeAttack + 1) {
        Vector2 local = part->transform().localPosition();
        if (PlanarDistance(local, {-1, 0}) <= stepLength)
            local.x = -1;
        else
            local.x -= stepLength;
        part->transform().SetLocalPosition(local);
        return;
    }
    if (isAttacking) return;
    const Vector2 local = part->transform().localPosition();
    const float away = local.Magnitude();
    // The snap also covers a part already at zero, where dividing by its distance would be 0 / 0.
    part->transform().SetLocalPosition(away <= stepLength ? Vector2{} : local - local / away * stepLength);
}

void BoomerangWeapon::StopWeaponRequest() {
    Weapon::StopWeaponRequest();
    ResetMovement();
    // Also ends the return loop of a throw without free space, which would otherwise go on placing
    // the part.
    StopAllCoroutines();
}

void BoomerangWeapon::OnDespawned() {
    Weapon::OnDespawned();
    GameObject* part = movement.Get();
    if (!part) return;
    // A part caught in free flight is no child of the weapon, so it is reattached here to leave
    // the field together with it.
    if (GameObject* parent = parrentMovement.Get()) part->SetParent(parent, false);
    part->transform().SetLocalRotation(0);
}

void BoomerangWeapon::OnDestroy() {
    Weapon::OnDestroy();
    GameObject* part = movement.Get();
    // A detached part isn't destroyed along with the weapon's children, so it is destroyed here.
    // The last test spares the weapon's own object, which is the part when the hit box sits on it.
    if (part && !part->transform().parent() && part != &gameObject()) GameObject::Destroy(part);
}

namespace {

struct BoomerangTemplateData {
    bool twoSideMode = true;
    bool freeSpace = false;
    bool moveToTarget = false;
    // A share of the whole throw from 0 to 1, not seconds.
    float holdingTime = 0.2f;
    float speedMove = 8;
    float customAttackScale = 0;  // 0: no custom attack
    float customAttackTime = 1;
    std::string thunderStrike;  // the template the sub-weapon fires; empty: none

    template <class V>
    void Fields(V& v) {
        v("twoSideMode", twoSideMode);
        v("freeSpace", freeSpace);
        v("moveToTarget", moveToTarget);
        v("holdingTime", holdingTime);
        v("speedMove", speedMove);
        v("customAttackScale", customAttackScale);
        v("customAttackTime", customAttackTime);
        v("thunderStrike", thunderStrike);
    }
};

}  // namespace

// Builds nothing: it reads the data as BuildBoomerangWeapon does, reports each problem against the
// file, and returns true when the list of issues hasn't grown.
bool CheckBoomerangWeapon(const Engine::TemplateData& data, const std::string& file) {
    const size_t before = Engine::DataIssues::All().size();
    WeaponTemplateData common;
    common.sprite.size = {0.5f, 0.5f};
    data.Read(common);
    ReportWeaponTemplateData(common, file);
    BoomerangTemplateData own;
    data.Read(own);
    ReportTemplateValue(file, "holdingTime", own.holdingTime, 0, 1);
    ReportTemplateValue(file, "speedMove", own.speedMove, 0, 1e6);
    ReportTemplateValue(file, "customAttackScale", own.customAttackScale, 0, 100);
    ReportTemplateValue(file, "customAttackTime", own.customAttackTime, 0.01f, 60);
    if (!own.thunderStrike.empty() && !Engine::Template::Find(own.thunderStrike))
        Engine::DataIssues::Report(
            {file, 0, "thunderStrike", "names no template ('" + own.thunderStrike + "')"});
    return Engine::DataIssues::All().size() == before;
}

// Expects an empty root to fill. The ranges are those of CheckBoomerangWeapon, and the last number
// of each check equals the member's default in BoomerangTemplateData.
void BuildBoomerangWeapon(GameObject& root, const Engine::TemplateData& data) {
    WeaponTemplateData common;
    common.rangeAttack = 4;
    common.sprite.shape = Engine::ShapeKind::Triangle;
    common.sprite.size = {0.5f, 0.5f};
    common.sprite.color = {1, 0.8f, 0.3f, 1};
    data.Read(common);
    CheckWeaponTemplateData(root, common);
    BoomerangTemplateData own;
    data.Read(own);
    CheckTemplateValue(root, "holdingTime", own.holdingTime, 0, 1, 0.2f);
    CheckTemplateValue(root, "speedMove", own.speedMove, 0, 1e6f, 8);
    CheckTemplateValue(root, "customAttackScale", own.customAttackScale, 0, 100, 0);
    CheckTemplateValue(root, "customAttackTime", own.customAttackTime, 0.01f, 60, 1);

    auto* weapon = root.AddComponent<BoomerangWeapon>();
    ApplyWeaponTemplateData(*weapon, common);
    weapon->twoSideMode = own.twoSideMode;
    weapon->freeSpace = own.freeSpace;
    weapon->moveToTarget = own.moveToTarget;
    weapon->holdingTime = own.holdingTime;
    weapon->speedMove = own.speedMove;

    GameObject* part = GameObject::Create("Movement", &root);
    AddTriggerBody(*part);
    auto* circle = part->AddComponent<Engine::CircleCollider2D>();
    // The radius is half the sprite's width, 0.25 for the default 0.5; the height isn't used.
    circle->SetRadius(common.sprite.size.x / 2);
    circle->SetIsTrigger(true);
    auto* touch = part->AddComponent<DamageOnTouch>();
    ApplyDamageTemplateData(*touch, common);
    // Damage starts off, so a part at rest hurts nothing until an attack turns it on.
    touch->SetEnabled(false);
    auto* renderer = part->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = common.sprite;
    renderer->sortingOrder = common.sortingOrder;
    weapon->hitBox = circle;

    // The custom attack: the thrown part grows to customAttackScale times its size where it rests
    // and shrinks back, over customAttackTime.
    if (own.customAttackScale > 0) {
        auto* tween = root.AddComponent<Engine::TweenPlayer>();
        tween->duration = own.customAttackTime;
        auto* grow = tween->AddTrack<Engine::TweenScaleTrack>();
        grow->target = part;
        grow->from = Vector2::one();
        grow->to = Vector2::one() * own.customAttackScale;
        // The curve goes from 0 up to 1 at half time and back to 0, so a customAttackScale of 3
        // over 1 second peaks at three times the size after 0.5 seconds and ends at the normal
        // size.
        grow->curve = Engine::AnimationCurve{{0, 0, 0, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, 0}};
        weapon->tweenAnimManual = tween;
    }

    // The thunder: a sub-weapon at the weapon that fires one thunderStrike when the special attack
    // asks, and the "Skill" feedback whose tween swells the thrown part during the special flight.
    if (const Engine::Template* strike =
            own.thunderStrike.empty() ? nullptr : Engine::Template::Find(own.thunderStrike)) {
        // An empty or unknown template name skips this whole block, and the weapon is built
        // without the thunder.
        Engine::GameObject* fx = GameObject::Create("SkillThunder", &root);
        fx->AddComponent<Engine::FeedbackPlayer>();
        auto* swell = fx->AddComponent<Engine::TweenPlayer>();
        auto* grow = swell->AddTrack<Engine::TweenScaleTrack>();
        grow->target = part;
        grow->from = Vector2::one();
        grow->to = Vector2::one() * 1.8f;
        grow->curve = Engine::AnimationCurve{{0, 0, 0, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, 0}};

        GameObject* emitter = GameObject::Create("Thunder", &root);
        auto* ps = emitter->AddComponent<Engine::ParticleSystem>();
        ps->main.loop = false;
        ps->main.playOnAwake = false;
        ps->main.duration = 0.05f;
        ps->main.startLifetime = 0.3f;
        ps->main.startSpeed = 0;
        ps->main.maxParticles = 4;
        ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0;
        // With no loop, no steady rate and a single burst of one, each play emits one particle and
        // so one strike. World space leaves it where it was emitted while the weapon moves on.
        ps->emission.bursts = {Engine::ParticleBurst{0, 1.0f, 1, 0.01f, 1}};
        ps->shape.enabled = false;
        emitter->AddComponent<Dovrelle::Emberline::ParticleEventDispatcher>();
        using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;
        auto* handler = emitter->AddComponent<EH_GameObjectAttachedToPosition>();
        handler->autoRegister = true;
        handler->poolSpawn = EH_GameObjectAttachedToPosition::PoolEnum::POOL_BULLET;
        handler->prefab = strike;
        // The particle has a start speed of 0, so there is no direction of travel to turn the
        // strike to.
        handler->alignToTravel = false;
        handler->mode2D = true;
        auto* sub = root.AddComponent<SubWeaponSpawner>();
        sub->spawner = ps;
        sub->spaceMode = SpaceMode::Free;
    }
}

}  // namespace GRV::Scripts::Core
