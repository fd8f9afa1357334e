/*
 * Shows one option of a list in a caption and lets a click pick another. Show builds a blocker and
 * a list of button rows under the root canvas and keeps references to both; picking a row goes
 * through SetValue and then Hide, a click on the blocker only through Hide. Both objects are built
 * anew for each opening and destroyed on closing.
 */
#include "engine/ui/Dropdown.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Engine {

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = options.empty() ? 0 : std::clamp(index, 0, int(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping, so asking for 7 when the last of three options is already chosen
    // notifies nobody.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(Text* t) {
    caption_.Reset(t);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = caption_.Get()) t->SetText(options.empty() ? std::string() : options[size_t(value_)]);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this object, so disabling the drop-down
    // would otherwise leave it open.
    Hide();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return;
    // The root canvas, so the list draws over everything on it.
    for (GameObject* p = canvas->gameObject().parent(); p; p = p->parent())
        if (Canvas* above = p->GetComponent<Canvas>()) canvas = above;
    GameObject& root = canvas->gameObject();
    RectTransform& rootRect = canvas->rectTransform();
    rootRect.SyncChain();

    // Created before the list, so as the earlier sibling it lies under it and catches only clicks
    // outside the list.
    GameObject* blocker = GameObject::Create("Blocker", &root);
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = Color::clear();
    // The listeners hold a reference they check, not a bare pointer, since their objects are not
    // children of the drop-down and may outlive it.
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });

    // The list hangs under the drop-down, as wide as it, one row per option.
    Vector2 corners[4];
    gameObject().GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Into the root's local space, where sizes are reference pixels, so the width matches at any
    // screen scale.
    Vector2 bottomLeft = root.transform().InverseTransformPoint(corners[0]);
    Vector2 bottomRight = root.transform().InverseTransformPoint(corners[3]);
    float width = bottomRight.x - bottomLeft.x;
    GameObject* list = GameObject::Create("Dropdown List", &root);
    auto* lr = list->AddComponent<RectTransform>();
    lr->SetPivot({0, 1});
    lr->SetSizeDelta({width, itemHeight * float(options.size())});
    lr->SetAnchoredPosition(bottomLeft);
    list->AddComponent<Image>()->color = listColor;
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], list);
        auto* ir = item->AddComponent<RectTransform>();
        // Anchored across the list's top edge, so a row takes the list's width; with itemHeight
        // 40, row 2 starts 80 below the top.
        ir->SetAnchors({0, 1}, {1, 1});
        ir->SetPivot({0.5f, 1});
        ir->SetSizeDelta({0, itemHeight});
        ir->SetAnchoredPosition({0, -itemHeight * float(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = int(i) == value_ ? Color{1, 1, 1, 0.18f} : Color::clear();
        int index = int(i);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
        GameObject* label = GameObject::Create("Item Label", item);
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->Stretch();
        labelRect->SetSizeDelta({-24, 0});
        auto* t = label->AddComponent<Text>();
        t->SetText(options[i]);
        t->fontSize = itemFontSize;
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleLeft;
        t->wordWrap = false;
    }
    blocker_.Reset(blocker);
    list_.Reset(list);
}

void Dropdown::Hide() {
    // Does nothing when no list is open, so OnDisable can call it regardless.
    if (GameObject* l = list_.Get()) GameObject::Destroy(l);
    if (GameObject* b = blocker_.Get()) GameObject::Destroy(b);
    list_.Reset();
    blocker_.Reset();
}

}  // namespace Engine
