// The effect and feedback bridges: timed tints on an actor, animator parameters from a feedback
// chain, an object flown to a target, the glow switch, the frame-rate setting, enable counters,
// named styles and flat bursts at particle births.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "combat/particles/ParticleEventDispatcher.h"
#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/FlatBurst.h"
#include "engine/render/GlowEffect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "framework/effects/AddictiveIntVariable.h"
#include "framework/effects/CharacterAnimationFeedback.h"
#include "framework/effects/EH_FlatEffect.h"
#include "framework/effects/FillColor.h"
#include "framework/effects/FrameRateController.h"
#include "framework/effects/GlowController.h"
#include "framework/effects/InstantiateObjectMoveToTarget.h"
#include "framework/effects/VariantStyleObject.h"
#include "run/actors/Character.h"
#include "run/actors/IAnimator.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;
using GRV::Scripts::Core::Character;
using GRV::Scripts::Core::IAnimator;
using ZentrikEngine::CharacterAnimationFeedback;

// Counts triggers and keeps the last value of every bool, int and float parameter.
class RecordingAnimator : public IAnimator {
public:
    std::map<std::string, int> triggers;
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;

    // Agrees to every name, so a step that asks first is not held back.
    bool HasParameter(const std::string&) const override { return true; }
    void SetTrigger(const std::string& name) override { ++triggers[name]; }
    void SetFloat(const std::string& name, float value) override { floats[name] = value; }
    void SetBool(const std::string& name, bool value) override { bools[name] = value; }
    // Looks the name up with find, because operator[] would add an entry and cannot be used in a
    // const method. A parameter that was not set reads as 0.
    float GetFloat(const std::string& name) const override {
        auto it = floats.find(name);
        return it == floats.end() ? 0 : it->second;
    }
    // Returns what was last stored, which an incremental step needs as its starting value.
    int GetInteger(const std::string& name) const override {
        auto it = ints.find(name);
        return it == ints.end() ? 0 : it->second;
    }
    void SetInteger(const std::string& name, int value) override { ints[name] = value; }
    // A fixed answer that does not look at the recorded values, so tests read the bools map
    // directly.
    bool GetBool(const std::string&) const override { return false; }
    // The setters that take a number throw, so a step that addressed parameters by hash would fail
    // the test instead of leaving the maps silently empty.
    void SetTrigger(int) override { throw std::logic_error("no hashes"); }
    void SetFloat(int, float) override { throw std::logic_error("no hashes"); }
    void SetBool(int, bool) override { throw std::logic_error("no hashes"); }
    float GetFloat(int) const override { return 0; }
    bool GetBool(int) const override { return false; }
};

class EffectBridgesTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }

    // An actor with a feedback player holding one step of type T.
    template <class T>
    T* ActorWithStep(Character*& actor) {
        // The actor and the player share one object, and that is how a step gets from its player
        // to the character it acts on.
        GameObject* go = GameObject::Create("Actor");
        actor = go->AddComponent<Character>();
        auto* player = go->AddComponent<FeedbackPlayer>();
        auto step = std::make_shared<T>();
        // The player's list shares ownership of the step, so the plain pointer returned below
        // stays valid while the step is in that list.
        player->feedbacks.push_back(step);
        player_ = player;
        return step.get();
    }
    FeedbackPlayer* player_ = nullptr;
};

TEST_F(EffectBridgesTest, OverlappingFlashesKeepTheTintUntilTheLastEnds) {
    GameObject* go = GameObject::Create("Actor");
    auto* actor = go->AddComponent<Character>();
    auto* fill = go->AddComponent<ZentrikEngine::FillColor>();
    ASSERT_EQ(fill->CharacterOwner.Get(), actor);  // found on creation
    fill->flash(0.2f);
    // Both flashes push the same colour entry, one push per flash, so the tint stays until the
    // last entry is taken off.
    fill->flash(0.5f);
    ASSERT_EQ(actor->fillColors.size(), 2u);
    EXPECT_EQ(actor->fillColors.back(), fill->colorInfo);
    // At 0.3 s the 0.2 s flash is over and the 0.5 s one is not. The next wait brings the total to
    // 0.55 s, past both.
    Seconds(0.3f);
    EXPECT_EQ(actor->fillColors.size(), 1u);  // the short flash is over, the tint still shows
    Seconds(0.25f);
    EXPECT_TRUE(actor->fillColors.empty());
    EXPECT_EQ(fill->activeFlashes(), 0);
}

TEST_F(EffectBridgesTest, AFlashCutShortByTheObjectGoingAwayLeavesNoTint) {
    GameObject* go = GameObject::Create("Actor");
    auto* actor = go->AddComponent<Character>();
    auto* fill = go->AddComponent<ZentrikEngine::FillColor>();
    fill->flash(1);
    go->SetActive(false);  // a pooled actor despawned mid-flash
    EXPECT_TRUE(actor->fillColors.empty());
    go->SetActive(true);
    // Waits beyond the flash's full second after the object is back, so an old timer that put the
    // tint back or carried on would be noticed.
    Seconds(1.2f);
    EXPECT_TRUE(actor->fillColors.empty());
}

TEST_F(EffectBridgesTest, TheTintFeedbackFlashesTheFillColorOfItsPlayer) {
    Character* actor = nullptr;
    auto* step = ActorWithStep<ZentrikEngine::FillColorFeedBack>(actor);
    step->sec = 0.25f;
    // The step is not given this component, so it has to find it through the player's object when
    // it plays.
    actor->gameObject().AddComponent<ZentrikEngine::FillColor>();
    player_->PlayFeedbacks();
    EXPECT_EQ(actor->fillColors.size(), 1u);
    // Past the 0.25 s set on the step, which shows that the step's own duration is used for the
    // flash.
    Seconds(0.35f);
    EXPECT_TRUE(actor->fillColors.empty());
}

TEST_F(EffectBridgesTest, AnimationFeedbackSetsEachParameterKind) {
    Character* actor = nullptr;
    auto* step = ActorWithStep<CharacterAnimationFeedback>(actor);
    auto animator = std::make_shared<RecordingAnimator>();
    actor->_animatorModel = animator;
    step->UpdateTrigger = true;
    step->TriggerParameterName = "Hit";
    step->UpdateRandomTrigger = true;
    // With a single name in the list the random pick has one possible result, so the test can name
    // it.
    step->RandomTriggerParameterNames = {"A"};
    step->UpdateBool = true;
    step->BoolParameterName = "Busy";
    step->UpdateRandomBool = true;
    step->RandomBoolParameterNames = {"Alt"};
    step->RandomBoolParameterValue = false;
    step->IntValueMode = CharacterAnimationFeedback::ValueModes::Incremental;
    step->IntParameterName = "Combo";
    step->IntIncrement = 2;
    step->FloatValueMode = CharacterAnimationFeedback::ValueModes::Constant;
    step->FloatParameterName = "Speed";
    step->FloatValue = 1.5f;
    // Lets the intensity of the play scale the float value. Without this the 2 passed to
    // PlayFeedbacks would not be expected to matter.
    step->constantIntensity = false;
    // The starting value for the increment: 3 + 2 = 5. The intensity of 2 does not multiply the
    // increment, which would give 7.
    animator->ints["Combo"] = 3;

    player_->PlayFeedbacks(actor->transform().position(), 2);
    EXPECT_EQ(animator->triggers["Hit"], 1);
    EXPECT_EQ(animator->triggers["A"], 1);
    EXPECT_TRUE(animator->bools["Busy"]);
    // Asked with count first, because reading bools["Alt"] adds a false entry when there is none
    // and the next check would pass without the step having set anything.
    ASSERT_TRUE(animator->bools.count("Alt"));
    EXPECT_FALSE(animator->bools["Alt"]);
    EXPECT_EQ(animator->ints["Combo"], 5);
    EXPECT_FLOAT_EQ(animator->floats["Speed"], 3.0f);  // scaled by the play's intensity
}

TEST_F(EffectBridgesTest, AnimationFeedbackModes) {
    Character* actor = nullptr;
    auto* step = ActorWithStep<CharacterAnimationFeedback>(actor);
    auto animator = std::make_shared<RecordingAnimator>();
    actor->_animatorModel = animator;

    // Random ints exclude the maximum.
    step->IntValueMode = CharacterAnimationFeedback::ValueModes::Random;
    // The range is left at the step's defaults, which the checks below expect to give five
    // different values with 5 not among them.
    step->IntParameterName = "Pick";
    std::map<int, int> seen;
    // With 300 draws from five values, the chance that one of them does not turn up is negligible,
    // so the count of distinct values is a steady check.
    for (int i = 0; i < 300; ++i) {
        player_->PlayFeedbacks();
        ++seen[animator->ints["Pick"]];
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.count(5), 0u);

    // Reset modes set nothing.
    step->IntValueMode = CharacterAnimationFeedback::ValueModes::None;
    // Both trigger parts are set to reset, so a step that treated that mode like setting would
    // leave a name in the map.
    step->UpdateTrigger = true;
    step->TriggerMode = CharacterAnimationFeedback::TriggerModes::ResetTrigger;
    step->TriggerParameterName = "T";
    step->UpdateRandomTrigger = true;
    step->RandomTriggerMode = CharacterAnimationFeedback::TriggerModes::ResetTrigger;
    step->RandomTriggerParameterNames = {"R1", "R2"};
    player_->PlayFeedbacks();
    EXPECT_TRUE(animator->triggers.empty());

    // Switched off for the whole kind: nothing.
    step->TriggerMode = CharacterAnimationFeedback::TriggerModes::SetTrigger;
    // The switch is static and shared by all steps of this type. It goes back on straight after
    // the play, before the check, because later tests in the same process would otherwise play
    // nothing.
    CharacterAnimationFeedback::FeedbackTypeAuthorized = false;
    player_->PlayFeedbacks();
    CharacterAnimationFeedback::FeedbackTypeAuthorized = true;
    EXPECT_TRUE(animator->triggers.empty());
    // The same step plays again with the switch on, which proves that the switch was what held it
    // back. The random part is still set to reset and adds nothing.
    player_->PlayFeedbacks();
    EXPECT_EQ(animator->triggers["T"], 1);
}

TEST_F(EffectBridgesTest, AnimationFeedbackStopClearsTheBoolAndWithoutAnimatorWarns) {
    Character* actor = nullptr;
    auto* step = ActorWithStep<CharacterAnimationFeedback>(actor);
    step->UpdateBool = true;
    step->BoolParameterName = "Busy";
    // The actor has no animator model yet, so the play has to end in a warning that names the
    // actor and not in a crash.
    Log::BeginCapture();
    player_->PlayFeedbacks();
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("No animator was set for Actor"), std::string::npos) << log;

    auto animator = std::make_shared<RecordingAnimator>();
    actor->_animatorModel = animator;
    player_->PlayFeedbacks();
    EXPECT_TRUE(animator->bools["Busy"]);
    player_->StopFeedbacks();  // in the frame it was played, so the step is still running
    EXPECT_FALSE(animator->bools["Busy"]);
}

// The builder adds nothing, as the test needs just a bare object that can be created by name and
// moved.
ENGINE_TEMPLATE("EffectBridgesTestCoin", [](GameObject&, const TemplateData&) {});

TEST_F(EffectBridgesTest, AnObjectFliesFromThePlayerToTheTargetAndGoesBackToItsPoolOnStop) {
    GameObject* from = GameObject::Create("Chest");
    from->transform().SetPosition({1, 1});
    GameObject* target = GameObject::Create("CoinLabel");
    target->transform().SetPosition({5, 3});
    auto* player = from->AddComponent<FeedbackPlayer>();
    auto step = std::make_shared<ZentrikEngine::InstantiateObjectMoveToTarget>();
    step->PoolName = "Effect";
    step->Prefab = "EffectBridgesTestCoin";
    // Stands at (5, 3) while the player is at (1, 1), so both axes change and a flight along one
    // of them would be caught.
    step->target = target;
    step->time = 0.5f;
    player->feedbacks.push_back(step);
    player->PlayFeedbacks();

    GameObject* coin = step->instanceObject.Get();
    ASSERT_NE(coin, nullptr);
    ASSERT_TRUE(step->cachePool);
    // The step keeps the pool it took the object from, and the object must belong to that same
    // pool for the return below to work.
    EXPECT_EQ(Pool::PoolOf(coin), step->cachePool.Get());
    // Checked before any time passes: the object starts at the player's place and not at the
    // origin.
    EXPECT_EQ(coin->transform().position(), Vector2(1, 1));
    // Longer than the 0.5 s flight, so the object has arrived and the position can be compared
    // with the target's.
    Seconds(0.6f);
    EXPECT_NEAR(coin->transform().position().x, 5, 1e-3);
    EXPECT_NEAR(coin->transform().position().y, 3, 1e-3);
    // Arrival does not end the feedback. The object stays out until the player is stopped, and
    // stopping is what returns it.
    EXPECT_TRUE(player->isPlaying());  // while the object is out
    player->StopFeedbacks();
    EXPECT_FALSE(coin->activeInHierarchy());  // back in the pool

    // The step still holds the pool from the first play, so this also checks that a changed name
    // is looked up anew. An unknown name is logged and the play goes on without an object.
    step->Prefab = "NoSuchTemplate";
    Log::BeginCapture();
    player->PlayFeedbacks();
    std::string log = Log::EndCapture();
    EXPECT_NE(log.find("no template named \"NoSuchTemplate\""), std::string::npos) << log;
}

// Frames drawn into an offscreen target, as a player would see them.
class RenderedEffectsTest : public EffectBridgesTest {
protected:
    void SetUp() override {
        // The engine has to be booted before a target can be created, and the teardown below goes
        // the other way round.
        EffectBridgesTest::SetUp();
        std::string error;
        ASSERT_TRUE(Graphics::CreateOffscreenTarget(480, 270, error)) << error;
    }
    void TearDown() override {
        Graphics::ReleaseTarget();
        EffectBridgesTest::TearDown();
    }
    // Pixels of the target brighter than the background in every channel.
    static int BrightPixels(float above = 0.3f) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        // Minus one cannot be mistaken for a dark frame, so a failed read fails both the checks
        // for 0 and those for more than 200.
        if (!Graphics::target()->ReadPixels(rgba, w, h)) return -1;
        int count = 0;
        // Walks over four bytes per pixel and leaves the alpha byte out. At the default of 0.3 the
        // limit is 76.5, so a channel counts from 77 up.
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            if (rgba[i] > above * 255 && rgba[i + 1] > above * 255 && rgba[i + 2] > above * 255) ++count;
        return count;
    }
};

TEST_F(RenderedEffectsTest, GlowFollowsTheRequestCountOnceTheEffectHasRendered) {
    auto* dirty =
        static_cast<IntVariable*>(Assets::Add(std::make_unique<IntVariable>(), "EffectBridgesGlow"));
    GameObject* go = GameObject::Create("MainCamera");
    // Kept off while the parts are put together, so the controller does not start before it has
    // its counter and its neighbours are in place.
    go->SetActive(false);
    auto* camera = go->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    auto* glow = go->AddComponent<GlowEffect>();
    auto* controller = go->AddComponent<ZentrikEngine::GlowController>();
    controller->dirtyGlow = dirty;
    go->SetActive(true);
    // Neither reference was assigned here: the controller has to find the effect and the camera on
    // its own object.
    ASSERT_EQ(controller->glow.Get(), glow);
    ASSERT_EQ(controller->camera.Get(), camera);

    dirty->SetValue(1);  // before the first render: not followed yet
    EXPECT_FALSE(glow->glowRendering);
    // The event names another object, so the controller must compare the sender and not take any
    // first render as its own.
    EventBus::Trigger(FirstRenderGlowEvent{GameObject::Create("Other")});
    EXPECT_FALSE(glow->glowRendering);

    // Back to zero before the effect draws, so the cases below start from a glow that is off.
    dirty->SetValue(0);
    Frames(1);  // the camera draws: the effect renders for the first time and says so
    ASSERT_TRUE(glow->hasRendered());
    struct Case {
        int count;
        bool on;
    };
    // The counts go up to 2 and down again to show that the glow stays on while at least one
    // request is left: 2 to 1 changes nothing, and 1 to 0 turns it off. HDR on the camera follows
    // the same rule.
    for (Case c : {Case{0, false}, {1, true}, {2, true}, {1, true}, {0, false}}) {
        dirty->SetValue(c.count);
        // No frame runs between the change and this check, so the switch must happen inside the
        // variable's own notification.
        EXPECT_EQ(glow->glowRendering, c.on) << c.count;
        EXPECT_EQ(camera->allowHDR, c.on) << c.count;
    }
    go->SetActive(false);  // no longer listening
    // A count that would turn the glow on if the controller still listened. The listener count
    // below confirms that it has signed off and not merely ignored the change.
    dirty->SetValue(3);
    EXPECT_FALSE(glow->glowRendering);
    EXPECT_EQ(dirty->ListenerCount(), 0u);
}

TEST_F(EffectBridgesTest, EnableCountersAndTheFrameRate) {
    auto* count =
        static_cast<IntVariable*>(Assets::Add(std::make_unique<IntVariable>(), "EffectBridgesCount"));
    int notices = 0;
    // This listener stays on the variable and counts its changes: up to 1, up to 2, down to 1 and
    // down to 0 make the four expected below.
    count->AddListener([&] { ++notices; });
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    for (GameObject* go : {a, b}) {
        // Switched off so that the variable is assigned before the component is enabled, since
        // enabling is what adds to the count.
        go->SetActive(false);
        go->AddComponent<ZentrikEngine::AddictiveIntVariable>()->value = count;
        go->SetActive(true);
    }
    EXPECT_EQ(count->Value(), 2);
    a->SetActive(false);
    EXPECT_EQ(count->Value(), 1);
    b->SetActive(false);
    EXPECT_EQ(count->Value(), 0);
    EXPECT_EQ(notices, 4);

    // A value other than 300, so the check shows that enabling the controller is what changed the
    // rate.
    Application::SetTargetFrameRate(60);
    GameObject* fps = GameObject::Create("Fps");
    fps->SetActive(false);
    auto* rate = fps->AddComponent<ZentrikEngine::FrameRateController>();
    rate->boosterPerformance = count;
    fps->SetActive(true);
    EXPECT_EQ(Application::targetFrameRate(), 300);
    // Lowered again by hand, so that the 300 below must come from the change of the variable and
    // not from the earlier enable.
    Application::SetTargetFrameRate(60);
    count->SetValue(7);
    EXPECT_EQ(Application::targetFrameRate(), 300);
    fps->SetActive(false);
    // With the controller off, the same change of the variable must leave the rate at 60.
    Application::SetTargetFrameRate(60);
    count->SetValue(8);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(EffectBridgesTest, AStylePlaysTheFirstActionOfItsName) {
    GameObject* go = GameObject::Create("Button");
    auto* first = go->AddComponent<Copperwick::FeedBackAction>();
    auto* second = go->AddComponent<Copperwick::FeedBackAction>();
    int played1 = 0, played2 = 0, stopped = 0;
    first->onPlayEvent.AddListener([&] { ++played1; });
    second->onPlayEvent.AddListener([&] { ++played2; });
    first->onStopEvent.AddListener([&] { ++stopped; });
    auto* styles = go->AddComponent<Copperwick::VariantStyleObject>();
    // Two live entries share the name Gold, so the list can show that the search stops at the
    // first match and does not play them all.
    styles->datas = {{"Gold", nullptr}, {"Gold", first}, {"Gold", second}, {"Red", second}};
    styles->ExecuteStyle("Gold");  // the first "Gold" has no action: nothing, and no search on
    EXPECT_EQ(played1 + played2, 0);
    // With the empty entry gone, the first action becomes the first match for Gold.
    styles->datas.erase(styles->datas.begin());
    styles->ExecuteStyle("Gold");
    EXPECT_EQ(played1, 1);
    EXPECT_EQ(played2, 0);
    // No entry has this name, so the counters must stay where they were.
    styles->ExecuteStyle("Blue");
    EXPECT_EQ(played1 + played2, 1);
    first->Stop();
    EXPECT_EQ(stopped, 1);
}

TEST_F(RenderedEffectsTest, ABurstDrawsItsSpikesAndFadesAway) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::black();
    camera->orthographicSize = 3;
    auto* generator = GameObject::Create("bursts")->AddComponent<FlatBurstGenerator>();
    Frames(1);
    // The empty scene sets the baseline: nothing but black, so bright pixels later on come from
    // the bursts.
    EXPECT_EQ(BrightPixels(), 0);
    FlatBurstSettings s;
    s.lifetime = 1;
    // White at both ends, because the pixel count asks for brightness in all three channels and a
    // coloured burst could be missed.
    s.start = {0.5f, 1, 0, Color::white()};
    s.end = {2, 0.5f, 0, Color::white()};
    for (FlatEffectType type : {FlatEffectType::Spikes, FlatEffectType::Dots, FlatEffectType::Ring}) {
        s.effectType = type;
        ASSERT_TRUE(generator->AddBurst(s, {0, 0}));
        Frames(1);
        EXPECT_GT(BrightPixels(), 200) << int(type);
        // Past the lifetime of 1 s. The frame is dark again before the next type is tried, so one
        // type's pixels cannot be counted for another.
        Seconds(1.1f);
        EXPECT_EQ(BrightPixels(), 0) << int(type);
    }
}

class FlatEffectTest : public EffectBridgesTest {
protected:
    // An emitter that emits only when told, in world space, with a dispatcher and a burst bridge;
    // the generator sits below it.
    ZentrikEngine::EH_FlatEffect* Make(bool autoRegister) {
        GameObject* go = GameObject::Create("emitter");
        // Off until the end of the method, so that the bridge is enabled with autoRegister already
        // set and with the dispatcher and generator there to be found.
        go->SetActive(false);
        go->transform().SetPosition({2, 0});
        ps = go->AddComponent<ParticleSystem>();
        // Far longer than the tests run, so no particle dies in them and birth is the event being
        // tested.
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        // No particles appear on their own, which makes the number passed to Emit the exact number
        // of births.
        ps->emission.rateOverTime = 0;
        ps->shape.enabled = false;
        go->AddComponent<Dovrelle::Emberline::ParticleEventDispatcher>();
        generator = GameObject::Create("bursts", go)->AddComponent<FlatBurstGenerator>();
        auto* fx = go->AddComponent<ZentrikEngine::EH_FlatEffect>();
        fx->autoRegister = autoRegister;
        go->SetActive(true);
        return fx;
    }
    ParticleSystem* ps = nullptr;
    FlatBurstGenerator* generator = nullptr;
};

TEST_F(FlatEffectTest, WithoutAutoRegisterOnlyPlayBursts) {
    auto* fx = Make(false);
    // No name was given, so the generator was found below the emitter.
    EXPECT_EQ(fx->FlatMain(), generator);
    ps->Emit(3);
    Frames(2);
    // Three births have passed without a burst, so the single one after Play can come only from
    // that call.
    EXPECT_EQ(generator->liveBursts(), 0);
    fx->Play();
    EXPECT_EQ(generator->liveBursts(), 1);
}

TEST_F(FlatEffectTest, EveryBirthBurstsWithTheAuthoredDefaultsUntilTheyFade) {
    auto* fx = Make(true);
    // The test assigns no setting, so the bridge has filled it in by the time it is enabled.
    ASSERT_TRUE(fx->setting.has_value());
    // The authored defaults of the first type.
    EXPECT_EQ(fx->setting->effectType, FlatEffectType::Spikes);
    EXPECT_EQ(fx->setting->sectorCount, 8);
    EXPECT_FLOAT_EQ(fx->setting->lifetime, 0.35f);
    ps->Emit(3);
    Frames(2);
    // One burst for each of the three births. The particles live for 10 s, so the later drop to 0
    // is due to the bursts' own 0.35 s and not to the particles.
    EXPECT_EQ(generator->liveBursts(), 3);
    Seconds(0.5f);
    EXPECT_EQ(generator->liveBursts(), 0);

    // A type without an entry falls back to the first type's built-in shape.
    auto fallback = ZentrikEngine::EH_FlatEffect::DefaultSetting(FlatEffectType(7));
    EXPECT_EQ(fallback.effectType, FlatEffectType::Spikes);
    EXPECT_EQ(fallback.sectorCount, 8);
    // The built-in shape lasts 1 s while the authored defaults last 0.35 s, so the two sets must
    // not be mixed up.
    EXPECT_FLOAT_EQ(fallback.lifetime, 1);
    EXPECT_EQ(ZentrikEngine::EH_FlatEffect::DefaultSetting(FlatEffectType::Ring).effectType,
              FlatEffectType::Ring);

    // The particles are still alive here, so the bridge and its dispatcher are taken down in
    // mid-use, and the frame after it must run through without trouble.
    GameObject::Destroy(&fx->gameObject());
    Frames(1);
}

TEST_F(FlatEffectTest, AGeneratorIsFoundByItsGlobalName) {
    // Stands on an object of its own outside the emitter, so a search among the emitter's children
    // would not find it.
    auto* shared = GameObject::Create("SharedBursts")->AddComponent<FlatBurstGenerator>();
    shared->globalName = "HitBursts";
    GameObject* go = GameObject::Create("emitter");
    go->SetActive(false);
    auto* fx = go->AddComponent<ZentrikEngine::EH_FlatEffect>();
    // Given while the object is off, so the name is there when the bridge is enabled.
    fx->flatGlobalName = "HitBursts";
    go->SetActive(true);
    EXPECT_EQ(fx->FlatMain(), shared);
    // The emitter has neither particles nor a dispatcher here, and playing by hand must work
    // without them.
    fx->Play();
    EXPECT_EQ(shared->liveBursts(), 1);
}

}  // namespace
