// The models of the enemies and bosses: one template per kind, named by the "Default" model of its
// definition in assets/catalogues/enemies, so the run pools the kind in "Characters" and fills those
// pools ahead of each day. Their "InBattle" model is the marker shown where a requested enemy is
// about to appear ("EnemyMarker", a boss's "BossMarker"), pooled in "Common" and gone again once the
// enemy is due.
//
// A model is the whole actor, ready to play: the actor and its health, its body (a circle of half
// the body's size), its movement, and the "model" child that draws the definition's body shape in
// place of skeletal art. The shape is read from the definition when an instance is made, so the
// catalogue stays the one place it is authored.
//
// A model's data (assets/templates/<model>.json, optional) names the feedback chains of its health
// ({"OnDeathFeedbacks": "BossDeathFeedbacks"}); those it leaves out are the enemies' defaults, so
// every enemy dies with the monster's death sound and every boss with its explosion.
//
// The same data names the actor's brain, an AIBrainData asset ({"brain": "BrainShooter"}, by
// default "BrainChaser", which walks at the hero; "" for none), and a behaviour graph to run beside
// or in place of it ({"graph": "..."}, a BehaviourGraphData asset; none by default). Both are
// switched on and off with the actor, so they start afresh each time the actor comes into play and
// stop at its death.
//
// An actor whose character carries an active skill (a boss's "BossSkill") also gets a radar in
// enemy mode, switched with it too: its only target is the hero, so the skills that aim (a dash, a
// leap) aim at the hero.

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/skills/IActiveController.h"
#include "data/items/CharacterItem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/ai/AIBrain.h"
#include "engine/ai/BehaviourGraph.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/LifeTimeObject.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/Health.h"
#include "run/damage/HealthFeedbacks.h"
#include "run/pickups/DropItem.h"

namespace GRV::Scripts::Core {

namespace {

bool HasActiveSkill(const CharacterItem* item) {
    if (!item) return false;
    for (const auto& skill : item->SkillController)
        if (dynamic_cast<const IActiveController*>(skill.get())) return true;
    return false;
}

Engine::Template::Builder EnemyModel(const char* characterID) {
    return [characterID](Engine::GameObject& root, const Engine::TemplateData& data) {
        const CharacterItem* item = GRVUltis::GetCharacter(characterID);
        if (!item)
            Engine::Log::Error("EnemyModels: the model of '", characterID,
                               "' finds no such character in the catalogue; it is drawn as a default shape");
        const ItemIcon body = item ? item->skeletonData : ItemIcon{};
        Character* actor = root.AddComponent<Character>();
        root.AddComponent<DropItem>();  // before the health, which finds its controllers when it wakes
        Health* health = root.AddComponent<Health>();
        HealthFeedbacks feedbacks;  // the model's own chains come first; the defaults fill the rest
        data.Read(feedbacks);
        feedbacks.ApplyTo(*health);
        health->UseActorDefaults(false);
        CharacterMovement::AddBody(root, body.size / 2);
        root.AddComponent<CharacterMovement>();
        Engine::GameObject* model = Engine::GameObject::Create("model", &root);
        model->AddComponent<Engine::SpriteRenderer>()->sprite = body.ToShapeSprite();
        actor->modelCharacter = model;
        if (HasActiveSkill(item)) {
            auto* radar = root.AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
            radar->enemyAI = true;
            radar->SetEnabled(false);  // until the actor comes into play
            actor->enableWithCharacter.push_back(radar);
        }
        // Last: the brain's and the graph's blocks take the actor's parts when they are built.
        std::string brainName = "BrainChaser", graphName;
        data.Field("brain", brainName);
        data.Field("graph", graphName);
        if (const auto* brainData =
                brainName.empty() ? nullptr : Engine::Assets::Load<Engine::AIBrainData>(brainName)) {
            auto* brain = root.AddComponent<Engine::AIBrain>();
            brain->Build(*brainData);
            brain->SetEnabled(false);  // until the actor comes into play
            actor->enableWithCharacter.push_back(brain);
        }
        if (const auto* graphData =
                graphName.empty() ? nullptr : Engine::Assets::Load<Engine::BehaviourGraphData>(graphName)) {
            auto* graph = root.AddComponent<Engine::GraphOwner>();
            graph->SetEnabled(false);
            graph->Build(*graphData);
            actor->enableWithCharacter.push_back(graph);
        }
    };
}

// A flat disc under the coming enemy for as long as it takes to arrive (1 s, a boss 2 s).
Engine::Template::Builder Marker(float diameter, float seconds) {
    return [=](Engine::GameObject& root, const Engine::TemplateData&) {
        auto* renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer->sprite.shape = Engine::ShapeKind::Circle;
        renderer->sprite.size = {diameter, diameter};
        renderer->sprite.color = {0.9f, 0.2f, 0.15f, 0.35f};
        renderer->sortingOrder = -1;  // under the actors
        root.AddComponent<LifeTimeObject>()->lifeTime = seconds;
    };
}

ENGINE_TEMPLATE("EnemyMarker", Marker(1.2f, 1));
ENGINE_TEMPLATE("BossMarker", Marker(3.0f, 2));

ENGINE_TEMPLATE("EnemySlime1", EnemyModel("Slime1"));
ENGINE_TEMPLATE("EnemyBat2", EnemyModel("Bat2"));
ENGINE_TEMPLATE("EnemyFrog3", EnemyModel("Frog3"));
ENGINE_TEMPLATE("EnemyLaserEye4", EnemyModel("LaserEye4"));
ENGINE_TEMPLATE("EnemySkeleton5", EnemyModel("Skeleton5"));
ENGINE_TEMPLATE("EnemyGhost6", EnemyModel("Ghost6"));
ENGINE_TEMPLATE("EnemyGolem7", EnemyModel("Golem7"));
ENGINE_TEMPLATE("EnemyWolf8", EnemyModel("Wolf8"));
ENGINE_TEMPLATE("EnemyBoss1", EnemyModel("Boss1"));
ENGINE_TEMPLATE("EnemyBoss2", EnemyModel("Boss2"));
ENGINE_TEMPLATE("EnemyBoss3", EnemyModel("Boss3"));
ENGINE_TEMPLATE("EnemyBoss4", EnemyModel("Boss4"));
ENGINE_TEMPLATE("EnemyBoss5", EnemyModel("Boss5"));
ENGINE_TEMPLATE("EnemyBoss6", EnemyModel("Boss6"));

}  // namespace

}  // namespace GRV::Scripts::Core
