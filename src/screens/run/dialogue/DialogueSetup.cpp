// The run scene's dialogue objects: the tutorial manager with its dialogue graph and runner, the
// story's speakers under the runner, and the subtitle view on a canvas of its own over the HUD.

#include <string>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/common/UiFactory.h"
#include "screens/run/DialogueTutorialManager.h"
#include "screens/run/dialogue/DialogueGraph.h"
#include "screens/run/dialogue/GRVDialogueActor.h"
#include "screens/run/dialogue/GRVDialogueView.h"

namespace Quorvale::Scripts::UI::Dialogue {

namespace {

struct Speaker {
    const char* name;
    // Index into the view's actorPortraits; BuildView makes two, so only 0 and 1 have a portrait.
    int slot;
    Engine::Color text;
    PortraitModel portrait;
};

// The story's speakers: the hero speaks from the left slot, everyone else from the right.
const Speaker Speakers[] = {
    {"Hero", 0, {0.1f, 0.25f, 0.55f, 1}, {"HERO", {0.25f, 0.55f, 0.95f, 1}}},
    {"Elder", 1, {0.35f, 0.2f, 0.05f, 1}, {"ELDER", {0.85f, 0.65f, 0.3f, 1}}},
    {"Beast", 1, {0.5f, 0.05f, 0.05f, 1}, {"BEAST", {0.8f, 0.2f, 0.2f, 1}}},
};

constexpr const char* TypingSounds[] = {"dialogue_type_1", "dialogue_type_2", "dialogue_type_3"};

// Builds one portrait slot, a body with a label on top, and returns it for the view to keep. Slot
// 0 hangs from the left edge and slot 1 from the right.
DialoguePortrait* BuildPortrait(Engine::GameObject& parent, int slot) {
    // The inset points inward: 40 to the right of the left edge for slot 0, 40 to the left of the
    // right edge for slot 1.
    const float x = slot == 0 ? 40.f : -40.f;
    Engine::RectTransform* rect = CreateElement("Portrait" + std::to_string(slot), &parent,
                                                {{x, 40}, {260, 300}, {slot == 0 ? 0.f : 1.f, 0}});
    auto* portrait = rect->gameObject().AddComponent<DialoguePortrait>();
    auto* group = rect->gameObject().AddComponent<Engine::CanvasGroup>();
    // A new portrait is invisible until its group's alpha is raised, and its group lets taps
    // through to what lies behind.
    group->alpha = 0;
    group->blocksRaycasts = false;
    portrait->group = Engine::Ref<Engine::CanvasGroup>(group);
    Engine::Image* body =
        CreatePanel("Body", &rect->gameObject(), {{0, 0}, {260, 300}, {0.5f, 0.5f}}, {0.5f, 0.5f, 0.5f, 1});
    portrait->body = Engine::Ref<Engine::Image>(body);
    portrait->label = Engine::Ref<Engine::Text>(
        CreateLabel("Label", &rect->gameObject(), {{0, 0}, {240, 80}, {0.5f, 0.5f}}, "", 44));
    return portrait;
}

// Builds the subtitle canvas under root and connects its parts to the view. The manager is needed
// only for the skip button.
GRVDialogueView* BuildView(Engine::GameObject& root, DialogueTutorialManager& manager) {
    Engine::GameObject* canvasObject = Engine::GameObject::Create("DialogueCanvas", &root);
    canvasObject->AddComponent<Engine::Canvas>()->sortingOrder = 20;  // over the HUD, under dialogs
    auto* view = canvasObject->AddComponent<GRVDialogueView>();

    Engine::RectTransform* panel = CreateElement("Subtitles", canvasObject, {{0, 0}, {1920, 420}, {0.5f, 0}});
    view->subtitlesGroup = Engine::Ref<Engine::RectTransform>(panel);
    // Portraits are added in slot order, so a speaker's slot number is also its position in
    // actorPortraits.
    for (int slot = 0; slot < 2; ++slot)
        view->actorPortraits.emplace_back(BuildPortrait(panel->gameObject(), slot));
    Engine::Image* box =
        CreatePanel("Box", &panel->gameObject(), {{0, 30}, {1240, 250}, {0.5f, 0}}, {1, 1, 1, 0.92f});
    Engine::Text* name = CreateLabel("Name", &box->gameObject(), {{30, -20}, {600, 50}, {0, 1}}, "", 40,
                                     Engine::TextAnchor::UpperLeft);
    name->color = {0.15f, 0.15f, 0.2f, 1};
    view->actorName = Engine::Ref<Engine::Text>(name);
    // Starts 30 in from the left and is 1180 wide, which leaves 30 of the box's 1240 on the right;
    // it begins 80 down, below the name.
    view->actorSpeech =
        Engine::Ref<Engine::Text>(CreateLabel("Speech", &box->gameObject(), {{30, -80}, {1180, 150}, {0, 1}},
                                              "", 36, Engine::TextAnchor::UpperLeft));
    // The view gets the label's rectangle rather than its text, so it handles the mark as an
    // element to place or show.
    view->waitInputIndicator = Engine::Ref<Engine::RectTransform>(
        &CreateLabel("Tap", &box->gameObject(), {{-20, 15}, {80, 50}, {1, 0}}, "v", 36)->rectTransform());
    Engine::Button* skip =
        CreateButton("Skip", &panel->gameObject(), {{520, 330}, {200, 80}, {0.5f, 0}}, "Skip");
    // The button holds a handle, not the reference passed in, so a tap after the manager is
    // destroyed does nothing.
    skip->onClick.AddListener([ref = Engine::Ref<DialogueTutorialManager>(&manager)] {
        if (DialogueTutorialManager* m = ref.Get()) m->Skip();
    });
    // The banks are loaded before the clips are looked up by name. A name that isn't found is left
    // out, so typingSounds may hold fewer than three clips or none.
    Engine::AudioClips::LoadBanks("audio");
    for (const char* name : TypingSounds)
        if (Engine::AudioClip* clip = Engine::AudioClips::Find(name)) view->typingSounds.push_back(clip);
    return view;
}

}  // namespace

// Assembles the whole dialogue object. The manager and the graph share the root because the graph
// looks for the manager on its own object, while the runner sits on a child, where the graph's
// search through its children finds it.
ENGINE_TEMPLATE("DialogueTutorialManager", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* manager = root.AddComponent<DialogueTutorialManager>();
    auto* graph = root.AddComponent<DialogueGraph>();
    graph->trees = Engine::AssetRef<DialogueTreeCollection>(
        Engine::Assets::Load<DialogueTreeCollection>("StoryDialogues"));
    Engine::GameObject* runnerObject = Engine::GameObject::Create("DialogueRunner", &root);
    runnerObject->AddComponent<DialogueTreeController>();
    for (const Speaker& speaker : Speakers) {
        // Speakers must be under the runner's object, since the runner searches only there for the
        // actor a line names.
        auto* actor =
            Engine::GameObject::Create(speaker.name, runnerObject)->AddComponent<GRVDialogueActor>();
        // Must equal the actor name in the trees exactly, including case: a line for "hero" would
        // not find "Hero" and would be skipped.
        actor->_nameActor = speaker.name;
        actor->index = speaker.slot;
        actor->colorText = speaker.text;
        // The portrait is given inline and dataSkeletonRef is not set here.
        actor->dataSkeleton = speaker.portrait;
    }
    BuildView(root, *manager);
});

}  // namespace Quorvale::Scripts::UI::Dialogue
