// The actor core: the counted condition stack and its feedbacks, abilities in order and blocked by
// conditions, the controller lists walked and pruned by identity, effects replacing each other,
// active skills, tints, facing and the hero's experience bar.

#include <gtest/gtest.h>

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/actors/ActorFakes.h"
#include "run/actors/CharacterAbility.h"
#include "run/damage/Health.h"
#include "run/effects/EffectInstance.h"
#include "support/EngineFixture.h"

namespace {

using namespace GRV::Scripts::Core;
using Testing::CallLog;
using Testing::FakeEffect;
using Testing::FakeFeedback;
using Testing::FakeSkill;
using Testing::FakeUseItem;

// Writes which of its loops ran into the call log.
class RecordingAbility : public CharacterAbility {
public:
    // Prefixes the log entries: an ability labelled A writes A.frame, A.late and A.fixed.
    std::string label;
    void EveryFrame() override { CallLog().push_back(label + ".frame"); }
    void LateEveryFrame() override { CallLog().push_back(label + ".late"); }
    void FixedEveryFrame() override { CallLog().push_back(label + ".fixed"); }
};

// Creates the actor but does not initialize it, so a test can attach abilities, feedbacks, health
// or a model first and call Enable afterwards. The call log is shared by the recording abilities
// and the fakes, so it is cleared before each test.
class CharacterTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        CallLog().clear();
        object = Engine::GameObject::Create("Actor");
        actor = object->AddComponent<Character>();
    }

    // The tests call this before Enable, so the label and the order are in place when the actor is
    // initialized.
    RecordingAbility* AddAbility(const std::string& label, int order) {
        auto* ability = object->AddComponent<RecordingAbility>();
        ability->label = label;
        ability->orderAbility = order;
        return ability;
    }
    // Makes a fresh record on each call. A second call on the same actor is also how the revival
    // test starts it over.
    void Enable() {
        actor->Initialization(std::make_shared<CharacterInstanceSave>());
        actor->EnableCharacter();
    }
    // One frame's log: what ran, in order.
    std::vector<std::string> RunFrame() {
        // Clearing first drops entries of earlier frames, and returning by value keeps the result
        // unchanged by later ones.
        CallLog().clear();
        Frames(1);
        return CallLog();
    }
    static int Count(const std::vector<std::string>& log, const std::string& entry) {
        return int(std::count(log.begin(), log.end(), entry));
    }

    Engine::GameObject* object = nullptr;
    Character* actor = nullptr;
};

TEST_F(CharacterTest, TheConditionStackCountsItsPushesAndItsFeedbackStopsWithTheLastOne) {
    auto stars = std::make_shared<FakeFeedback>();
    auto frost = std::make_shared<FakeFeedback>();
    actor->animationBehaviorOnChangeCondition = {{CharacterConditionStates::Stun, stars},
                                                 {CharacterConditionStates::Frozen, frost}};
    Enable();

    actor->AddConditionState(CharacterConditionStates::Stun);
    actor->AddConditionState(CharacterConditionStates::Stun);
    EXPECT_EQ(stars->plays, 2);  // every push plays it, not only the first
    // Two pushes need two removals: one push is left after this, so the state holds and its
    // feedback keeps playing.
    actor->RemoveConditionState(CharacterConditionStates::Stun);
    EXPECT_TRUE(actor->HasConditionState(CharacterConditionStates::Stun));
    EXPECT_EQ(stars->stops, 0);
    actor->RemoveConditionState(CharacterConditionStates::Stun);
    EXPECT_FALSE(actor->HasConditionState(CharacterConditionStates::Stun));
    EXPECT_EQ(stars->stops, 1);

    for (int i = 0; i < 3; ++i) actor->AddConditionState(CharacterConditionStates::Frozen);
    // Drops all three pushes in one call, and the feedback is stopped once, not once for each
    // push.
    actor->RemoveAllConditionState(CharacterConditionStates::Frozen);
    EXPECT_FALSE(actor->HasConditionState(CharacterConditionStates::Frozen));
    EXPECT_EQ(frost->plays, 3);
    EXPECT_EQ(frost->stops, 1);
    EXPECT_EQ(stars->plays, 2);  // other states' feedbacks are left alone
}

TEST_F(CharacterTest, AbilitiesRunInOrderAndAreBlockedByTheirConditions) {
    AddAbility("A", 2);
    AddAbility("B", 1);
    RecordingAbility* c = AddAbility("C", 1);  // equal orders keep the order of attachment
    c->BlockConditionStates = {CharacterConditionStates::Stun};
    Enable();
    Frames(1);  // the first frame starts the components

    std::vector<std::string> log = RunFrame();
    std::vector<std::string> frames;
    // The log also holds the late and possibly the physics entries, so only the per-frame ones are
    // compared for order.
    for (auto& entry : log)
        if (entry.ends_with(".frame")) frames.push_back(entry);
    EXPECT_EQ(frames, (std::vector<std::string>{"B.frame", "C.frame", "A.frame"}));

    actor->AddConditionState(CharacterConditionStates::Stun);
    log = RunFrame();
    // A frame need not contain a physics step, so a missing C.fixed would prove nothing and is not
    // counted.
    EXPECT_EQ(Count(log, "C.frame") + Count(log, "C.late"), 0);
    EXPECT_EQ(Count(log, "A.frame"), 1);  // no blocking list: the stack does not matter
    actor->RemoveConditionState(CharacterConditionStates::Stun);
    EXPECT_EQ(Count(RunFrame(), "C.frame"), 1);

    // Paused stops the per-frame work only; the after-frame and physics loops go on.
    actor->AddConditionState(CharacterConditionStates::Paused);
    log = RunFrame();
    // A has no blocking list, so the pause is applied by the actor itself and not through the
    // ability's conditions.
    EXPECT_EQ(Count(log, "A.frame"), 0);
    EXPECT_EQ(Count(log, "A.late"), 1);
    actor->RemoveAllConditionState(CharacterConditionStates::Paused);

    // While a boss is being introduced nothing of any actor advances.
    Engine::BoolVariable boss;
    boss.SetValueRaw(true);
    actor->isShowingBoss = &boss;
    Frames(3);  // enough for physics steps too
    EXPECT_TRUE(RunFrame().empty());
    // Changing the value is enough to resume: the actor looks at the variable again and needs no
    // new call.
    boss.SetValueRaw(false);
    EXPECT_FALSE(RunFrame().empty());
}

TEST_F(CharacterTest, ADisabledAbilityIsNotAuthorisedWhateverItsBlockingList) {
    RecordingAbility* a = AddAbility("A", 0);
    // Frozen is never pushed here, so each refusal below comes from the ability's own switches and
    // not from the condition stack.
    a->BlockConditionStates = {CharacterConditionStates::Frozen};
    Enable();
    EXPECT_TRUE(a->AbilityAuthorized());
    a->SetEnableAbility(false);
    EXPECT_FALSE(a->AbilityAuthorized());
    actor->DisableCharacter();
    // EnableAbility does not override this flag: an ability that is not permitted stays refused
    // even after it is enabled again.
    a->AbilityPermitted = false;
    a->EnableAbility();
    EXPECT_FALSE(a->AbilityAuthorized());
}

TEST_F(CharacterTest, UseItemControllersAreRemovedByIdentityWhenAnUpdateChangesTheList) {
    Enable();
    auto a = std::make_shared<FakeUseItem>("a");
    auto b = std::make_shared<FakeUseItem>("b");
    auto c = std::make_shared<FakeUseItem>("c");
    for (auto& controller : {a, b, c}) actor->AddUseItemController(controller);
    // The last one, walked first, ends the first one and completes: its own index is stale by then.
    c->onUpdate = [&] {
        actor->RemoveUseItemController(a);
        c->complete = true;
    };
    Frames(1);
    ASSERT_EQ(actor->useItemControllers.size(), 1u);
    EXPECT_EQ(actor->useItemControllers[0], b);
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 0);
    EXPECT_EQ(c->destroyed, 1);
    EXPECT_EQ(b->updates, 1);

    // A controller that needs no updates starts and ends at once; a singleton replaces its twin.
    auto once = std::make_shared<FakeUseItem>("once");
    once->needUpdate = false;
    actor->AddUseItemController(once);
    EXPECT_EQ(once->destroyed, 1);
    EXPECT_EQ(actor->useItemControllers.size(), 1u);
    auto twin = std::make_shared<FakeUseItem>("twin");
    // The newcomer's flag decides: b had been added beside a and c without replacing them, yet it
    // is destroyed when twin arrives.
    twin->singleton = true;
    actor->AddUseItemController(twin);
    EXPECT_EQ(b->destroyed, 1);
    EXPECT_EQ(actor->GetAllUseItemController(), (std::vector<std::shared_ptr<IBaseUseItemController>>{twin}));
}

TEST_F(CharacterTest, AnEffectReplacesTheOneOfItsDefinitionAndChannelAndEndsWhenItsTimeRunsOut) {
    Enable();
    // There is no object behind this address. It may be stored and compared, but nothing on the
    // tested path may dereference it.
    const auto* burn = reinterpret_cast<const EffectItem*>(0x10);  // definitions are compared by identity
    auto first = std::make_shared<FakeEffect>("first");
    first->item = burn;
    auto second = std::make_shared<FakeEffect>("second");
    second->item = burn;
    // The second argument is the channel. The definition is the same as second's, so the channel
    // alone lets both stay.
    auto otherChannel = std::make_shared<FakeEffect>("other", 1);
    otherChannel->item = burn;

    actor->ApplyEffect(first, nullptr);
    CallLog().clear();
    actor->ApplyEffect(second, nullptr);
    // The old effect is disabled before the new one is enabled; the other way round, its clean-up
    // could undo what the new one has just set.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"first.disable", "second.enable"}));
    EXPECT_EQ(second->merged, 1);
    actor->ApplyEffect(otherChannel, nullptr);
    EXPECT_EQ(actor->effectControllers.size(), 2u);

    // An instant effect is over as soon as it is enabled: it is ended once and not kept.
    auto instant = std::make_shared<FakeEffect>("instant");
    // Has to be set before ApplyEffect, which checks for an expired effect right after enabling
    // it.
    instant->timeLeft = 0;
    actor->ApplyEffect(instant, nullptr);
    EXPECT_EQ(instant->disabled, 1);
    EXPECT_EQ(actor->effectControllers.size(), 2u);

    // A fake effect starts with 1 second left, and 4 x 0.25 uses up exactly that, so both
    // remaining effects end.
    Frames(4);  // four updates of 0.25 s
    EXPECT_TRUE(actor->effectControllers.empty());
    EXPECT_EQ(second->disabled, 1);
    EXPECT_EQ(otherChannel->disabled, 1);
}

TEST_F(CharacterTest, AnEffectWhoseUpdateKillsTheActorEndsTheWalkAndEveryEffectOnce) {
    Enable();
    auto quiet = std::make_shared<FakeEffect>("quiet");
    // Channel 1 keeps burn from replacing quiet, as neither is given a definition to tell them
    // apart.
    auto burn = std::make_shared<FakeEffect>("burn", 1);
    // Death empties the effect list while that list is being walked. The walk must not touch it
    // afterwards, or burn could be disabled a second time or quiet updated after its end.
    burn->onUpdate = [&] { actor->OnDeath(); };
    actor->ApplyEffect(quiet, nullptr);
    actor->ApplyEffect(burn, nullptr);  // last in the list: updated first
    Frames(1);
    EXPECT_TRUE(actor->IsDead());
    EXPECT_FALSE(actor->IsInitialized());
    EXPECT_TRUE(actor->effectControllers.empty());
    EXPECT_EQ(quiet->disabled, 1);
    EXPECT_EQ(burn->disabled, 1);
    EXPECT_EQ(quiet->timeLeft, 1);  // the walk stopped: the other effect was not updated
}

TEST_F(CharacterTest, ARevivedActorLeavesDeadAndItsDeathFeedbackStopsHoweverItIsRevived) {
    auto dying = std::make_shared<FakeFeedback>();
    actor->animationBehaviorOnChangeCondition = {{CharacterConditionStates::Dead, dying}};
    RecordingAbility* walk = AddAbility("walk", 0);
    walk->BlockConditionStates = {CharacterConditionStates::Dead};
    Health* health = object->AddComponent<Health>();
    // The object must outlive Kill, because the same actor and health are revived twice below.
    health->DestroyOnDeath = false;
    Enable();
    Frames(1);  // the health finds the actor among its controllers

    health->Kill();
    ASSERT_TRUE(actor->IsDead());
    EXPECT_EQ(dying->plays, 1);
    EXPECT_FALSE(walk->AbilityAuthorized());

    // Its health alone brought back (a skill, a test): the actor plays again.
    health->Revive();
    EXPECT_FALSE(actor->IsDead());
    EXPECT_EQ(dying->stops, 1);

    // The run manager's way: a fresh Initialization, then EnableCharacter revives the health.
    health->Kill();
    ASSERT_TRUE(actor->IsDead());
    // Initialization empties the stack, so no Dead entry is left whose removal could stop the
    // feedback. The stop has to come from the revival itself, which makes two stops for two
    // deaths.
    Enable();
    EXPECT_FALSE(actor->IsDead());
    EXPECT_GT(health->CurrentHealth(), 0);
    EXPECT_EQ(dying->stops, 2) << "the death feedback stops although Initialization emptied the stack";
    EXPECT_TRUE(walk->AbilityAuthorized());
    // Exactly one entry also shows that initializing the actor twice did not register the ability
    // twice.
    EXPECT_EQ(Count(RunFrame(), "walk.frame"), 1);
}

TEST_F(CharacterTest, ACastClonesThePrototypeAndLetsTheCastersListenersTuneItBeforeItIsApplied) {
    Enable();
    Character* target = Engine::GameObject::Create("Target")->AddComponent<Character>();
    target->Initialization(std::make_shared<CharacterInstanceSave>());
    auto prototype = std::make_shared<FakeEffect>("slow");
    const auto* slow = reinterpret_cast<const EffectItem*>(0x20);
    // Neither value can come out of a correct cast as -1, so an event that was never raised would
    // fail the checks too.
    int seenLevel = -1, enabledBefore = -1;
    // Runs between cloning and applying: the level is already 3, but the clone has not been
    // enabled. A listener can therefore still change the effect before it acts on the target.
    actor->CastEffectEvent.AddListener([&](const CastEffectInfo& info) {
        auto* effect = static_cast<FakeEffect*>(info.controllerEffect);
        seenLevel = effect->Level();
        enabledBefore = effect->enabled;
        EXPECT_EQ(info.owner, actor);
    });
    actor->CastEffect(target, EffectInstance{slow, prototype}, nullptr, 3);
    EXPECT_EQ(prototype->clones, 1);
    EXPECT_EQ(prototype->enabled, 0);  // the prototype itself stays with its definition
    ASSERT_EQ(target->effectControllers.size(), 1u);
    // The prototype's own item was never set, so the definition on the clone was taken from the
    // EffectInstance.
    EXPECT_EQ(target->effectControllers[0]->DataEffect(), slow);
    EXPECT_EQ(target->effectControllers[0]->AffectedCharacter(), target);
    EXPECT_EQ(seenLevel, 3);
    EXPECT_EQ(enabledBefore, 0);
    actor->CastEffect(nullptr, EffectInstance{slow, prototype}, nullptr, 1);  // no target: nothing
    // The count stays at 1, so a null target is turned away before anything is cloned.
    EXPECT_EQ(prototype->clones, 1);
}

TEST_F(CharacterTest, AnActiveSkillFiresByItsIdAndAnUnknownIdIsReportedOnceAndNeverCallsBack) {
    Enable();
    auto dash = std::make_shared<FakeSkill>("Dash");
    actor->skillControllers.push_back(dash);
    auto feedback = std::make_shared<FakeFeedback>();
    actor->characterActiveSkillFeedBack = {{"Dash", feedback, nullptr}};
    int finished = 0;
    // The callback is handed to the skill, which keeps it as pendingFinish. Starting the skill
    // plays the feedback but does not count as finishing.
    actor->ActiveSkill("Dash", [&] { ++finished; });
    EXPECT_EQ(dash->executed, 1);
    EXPECT_EQ(feedback->plays, 1);
    EXPECT_EQ(finished, 0);
    dash->pendingFinish();
    EXPECT_EQ(finished, 1);

    Engine::Log::BeginCapture();
    actor->ActiveSkill("Nova", [&] { ++finished; });
    // The same unknown id again: the log must not grow, and the callback is dropped without being
    // run.
    actor->ActiveSkill("Nova", [&] { ++finished; });
    const std::string log = Engine::Log::EndCapture();
    EXPECT_EQ(finished, 1);
    EXPECT_NE(log.find("'Actor'"), std::string::npos) << log;
    EXPECT_NE(log.find("'Nova'"), std::string::npos) << log;
    // The first and last match are at the same place only if the name occurs once. The check above
    // rules out that both are simply not found.
    EXPECT_EQ(log.find("Nova"), log.rfind("Nova")) << "reported once: " << log;

    actor->DisableCharacter();  // the actor's skills end with it
    EXPECT_EQ(dash->destroyed, 1);
    EXPECT_TRUE(actor->skillControllers.empty());
}

TEST_F(CharacterTest, TheNewestTintShowsAndAnEmptyStackRestsJustAboveZero) {
    Engine::GameObject* model = Engine::GameObject::Create("model", object);
    auto* renderer = model->AddComponent<Engine::SpriteRenderer>();
    actor->modelCharacter = model;
    Enable();
    // Tints are removed by passing the same shared pointer that was appended, so the test keeps
    // both.
    auto hit = std::make_shared<FillColorInfo>(FillColorInfo{{1, 1, 1, 0.8f}});
    auto frozen = std::make_shared<FillColorInfo>(FillColorInfo{{0, 0, 1, 0.5f}});
    actor->AppendFillColor(frozen);
    actor->AppendFillColor(hit);
    EXPECT_FLOAT_EQ(actor->FillPhase(), 0.8f);
    actor->RemoveFillColor(hit);
    EXPECT_FLOAT_EQ(actor->FillPhase(), 0.5f);
    EXPECT_EQ(actor->FillColor(), frozen->color);
    // The phase blends from white to the fill colour: red is 1 + (0 - 1) x 0.5 = 0.5, while blue
    // is 1 at both ends and stays 1.
    EXPECT_FLOAT_EQ(renderer->tint.r, 0.5f);  // half way from white to blue
    EXPECT_FLOAT_EQ(renderer->tint.b, 1.0f);
    actor->RemoveFillColor(frozen);
    EXPECT_FLOAT_EQ(actor->FillPhase(), 0.01f);
    EXPECT_TRUE(actor->fillColors.empty());
}

TEST_F(CharacterTest, FacingSetsTheSignOfTheModelsScaleAndNoneLeavesItAlone) {
    Engine::GameObject* model = Engine::GameObject::Create("model", object);
    // Sizes other than 1 show that flipping changes only the sign: writing a plain -1 or 1 would
    // lose the 2.
    model->transform().SetLocalScale({2, 3});
    actor->modelCharacter = model;
    Enable();  // initial facing NONE on a fresh actor: untouched
    EXPECT_EQ(model->transform().localScale(), Engine::Vector2(2, 3));
    struct Case {
        FacingCharacter facing;
        float scaleX;
    };
    for (Case c :
         {Case{FacingCharacter::LEFT, -2}, Case{FacingCharacter::LEFT, -2}, Case{FacingCharacter::RIGHT, 2},
          Case{FacingCharacter::LEFT, -2}, Case{FacingCharacter::NONE, -2}}) {
        actor->Flip(c.facing);
        // NONE is still stored as the current facing, although the scale keeps the sign of the
        // last real turn. LEFT twice in a row must not turn the model back.
        EXPECT_EQ(actor->currentFacing, c.facing);
        EXPECT_FLOAT_EQ(model->transform().localScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(model->transform().localScale().y, 3);
    }
}

TEST_F(CharacterTest, TheExperienceBarShowsTheLevelReachedAndTheShareOfTheNext) {
    auto* reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
    auto* config = Engine::Assets::Load<GameConfig>("GameConfig");
    ASSERT_TRUE(reg && reg->userDataVariable && config);
    // The config is a loaded asset and not the test's own, so its table is copied here and put
    // back at the end.
    const auto savedTable = config->levelConfig;
    config->levelConfig = {{1, 10}, {2, 30}, {3, 60}};
    auto record = std::make_shared<CharacterInstanceSave>();
    // The bar follows the record held by this variable, so it has to be set before the actor is
    // enabled again and starts listening.
    reg->userDataVariable->SetValueRaw(record);

    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    auto* bar = Engine::GameObject::Create("fillExp", canvas)->AddComponent<Engine::Image>();
    auto* label = Engine::GameObject::Create("level", canvas)->AddComponent<Engine::Text>();
    auto levelUp = std::make_shared<FakeFeedback>();
    actor->fillExp = bar;
    actor->levelCharacterLabel = label;
    actor->upLevelFeedBack = levelUp;
    object->SetActive(false);  // enabling again makes it listen now that it has a bar
    object->SetActive(true);
    actor->Initialization(record);

    struct Case {
        float exp;
        const char* level;
        float fill;
    };
    // The fill is the share of the way to the next level: 20 lies between 10 and 30, so (20 - 10)
    // / 20 = 0.5, and 45 gives (45 - 30) / 30 = 0.5. Reaching a threshold exactly counts as that
    // level, with an empty bar. Below the first threshold the label is still 1 and the bar is
    // full, as it is from the last level on.
    for (Case c : {Case{5, "1", 1.0f}, Case{10, "1", 0.0f}, Case{20, "1", 0.5f}, Case{45, "2", 0.5f},
                   Case{60, "3", 1.0f}, Case{500, "3", 1.0f}}) {
        record->SetCurrentExp(c.exp);
        // No frame runs in between: setting the experience updates the label and the bar at once.
        EXPECT_EQ(label->text(), c.level) << c.exp;
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill) << c.exp;
    }
    EXPECT_EQ(levelUp->plays, 3);  // "1" at the start, then "2" and "3"

    // Another actor's record changes nothing here.
    CharacterInstanceSave other;
    // An experience of 0 would show level 1 if the bar reacted to it, so a label still at 3 proves
    // the change was ignored.
    other.SetCurrentExp(0);
    EXPECT_EQ(label->text(), "3");
    config->levelConfig = savedTable;
}

}  // namespace
