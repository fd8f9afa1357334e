/*
 * Boots an empty scene for each test and listens on the event bus, so that a test can make actors,
 * run frames and then read what happened. The listeners append to the fixture's lists in the order
 * the events arrive, and nothing here empties those lists during a test. SetUp and TearDown are
 * tied by the order of the listener ids, which must match in both.
 */
#pragma once
// A bare headless scene with actors made by hand: a Character with a Health, stats set to fixed
// totals, on the side's layer with a body and a circle; the damage, dodge, death and health records
// raised meanwhile are collected, and the floating texts spawned are read back from the pool.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/stats/controllers/BaseStatController.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextRenderer.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/DamageEvents.h"
#include "run/damage/Health.h"
#include "support/EngineFixture.h"

namespace Testing {

// A stat whose total is a fixed number.
class FixedStat : public GRV::Scripts::Core::StatControllerCore {
public:
    // The parameter hides the member of the same name, so the move takes from the parameter.
    FixedStat(std::string id, double value) : id(std::move(id)), value(value) {}
    const std::string& StatID() const override { return id; }
    double CurrentStatValue() const override { return value; }
    // Both totals give the same number, so it makes no difference which one the code under test
    // asks for.
    double GetAllValueSameStat() const override { return value; }
    std::unique_ptr<GRV::Scripts::Core::IStatController> Clone() const override {
        return std::make_unique<FixedStat>(id, value);
    }
    const char* TypeName() const override { return "FixedStat"; }
    // Nothing is read or written, since id and value are given in the constructor.
    void Read(Engine::FieldReader&) override {}
    void Write(Engine::FieldWriter&) const override {}
    std::string id;
    double value;
};

class DamageFixture : public EngineFixture {
protected:
    using Character = GRV::Scripts::Core::Character;
    using Health = GRV::Scripts::Core::Health;

    void SetUp() override {
        EngineFixture::SetUp();
        // SetUp runs for every test, but the static makes the scene register once per process. It
        // has to come before Boot, whose options name that scene.
        static const bool registered = [] {
            Engine::SceneManager::RegisterScene("DamageTestScene", [](Engine::Scene&) {});
            return true;
        }();
        (void)registered;
        Engine::AppOptions options;
        options.scene = "DamageTestScene";
        Boot(options);
        Frames(1);
        // Added only after the boot and its first frame, so events raised by then are not
        // collected. The position in the list matters: damage is 0, dodge 1, death 2 and health
        // change 3, and TearDown removes them by these indexes.
        listeners.push_back(Engine::EventBus::AddListener<GRV::Scripts::Core::GRVUltis::DamageEvent>(
            [this](const auto& r) { damages.push_back(r); }));
        listeners.push_back(Engine::EventBus::AddListener<GRV::Scripts::Core::GRVUltis::DodgeEvent>(
            [this](const auto&) { ++dodges; }));
        listeners.push_back(Engine::EventBus::AddListener<GRV::Scripts::Core::CharacterDeathEvent>(
            [this](const auto& r) { deaths.push_back(r.deathEntity); }));
        listeners.push_back(Engine::EventBus::AddListener<GRV::Scripts::Core::HealthChange>(
            [this](const auto& r) { changes.push_back(r); }));
    }
    // The listeners hold a pointer to this fixture, so they must be gone before it is destroyed.
    // The time scale is put back to 1 because a test may end with the game frozen or held at 0.
    void TearDown() override {
        Engine::EventBus::RemoveListener<GRV::Scripts::Core::GRVUltis::DamageEvent>(listeners[0]);
        Engine::EventBus::RemoveListener<GRV::Scripts::Core::GRVUltis::DodgeEvent>(listeners[1]);
        Engine::EventBus::RemoveListener<GRV::Scripts::Core::CharacterDeathEvent>(listeners[2]);
        Engine::EventBus::RemoveListener<GRV::Scripts::Core::HealthChange>(listeners[3]);
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }

    // An actor of a side ("Player": the hero, else an enemy) at a place, with fixed stat totals.
    Character* Actor(const std::string& name, const std::string& team, Engine::Vector2 at = {},
                     std::vector<std::pair<std::string, double>> stats = {}) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        // Any team other than "Player" lands on the "Enemies" layer, while teamID keeps the text
        // as given.
        object->SetLayer(Engine::LayerMask::NameToLayer(team == "Player" ? "Player" : "Enemies"));
        object->transform().SetPosition(at);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        // Without gravity an actor stays where it was placed until something moves it.
        body->SetGravityScale(0);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        Character* actor = object->AddComponent<Character>();
        actor->teamID = team;
        actor->IsMain = team == "Player";
        object->AddComponent<GRV::Scripts::Core::CharacterMovement>();
        Health* health = object->AddComponent<Health>();
        // Takes IsMain, so the side must be set on the Character before this call.
        health->UseActorDefaults(actor->IsMain);
        for (auto& [id, value] : stats)
            actor->statsInstance.push_back(std::make_shared<FixedStat>(id, value));
        return actor;
    }
    static Health* HealthOf(Character* actor) { return actor->GetComponent<Health>(); }

    // The floating texts showing now.
    static std::vector<std::string> Texts() {
        // Collects every text renderer the search finds, not only damage numbers, and promises no
        // order.
        std::vector<std::string> out;
        for (Engine::TextRenderer* text : Engine::SceneManager::FindObjectsOfType<Engine::TextRenderer>())
            out.push_back(text->text);
        return out;
    }

    // Each entry is a copy of the event; healthAffected tells whose Health was hit.
    std::vector<GRV::Scripts::Core::GRVUltis::DamageEvent> damages;
    std::vector<GRV::Scripts::Core::HealthChange> changes;
    // Plain pointers, good for comparing but not to be followed once the actor has been destroyed.
    std::vector<Character*> deaths;
    int dodges = 0;
    std::vector<uint64_t> listeners;
};

}  // namespace Testing
