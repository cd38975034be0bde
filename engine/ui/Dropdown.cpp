/*
 * Keeps a chosen index within `options`, mirrors it in the caption, and builds the popup list from
 * plain UI objects when opened. Show creates a blocker and a list directly under the canvas, with
 * one button per option; their listeners lead back to Hide and SetValue. The popup exists only
 * between Show and Hide, and `list_` is what marks it as open. Because these objects are not
 * children of the dropdown, it has to remove them itself when it is disabled or destroyed.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_COMPONENT_DERIVED(Dropdown, Selectable) {
    type.Field("options", &Dropdown::options);
    type.Field("value", &Dropdown::value);
    type.Field("captionText", &Dropdown::captionText);
    type.Field("itemHeight", &Dropdown::itemHeight);
    type.Field("onValueChanged", &Dropdown::onValueChanged);
    type.Operation("SetValue", &Dropdown::SetValue);
    type.Operation("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify);
    type.Operation("Show", &Dropdown::Show);
    type.Operation("Hide", &Dropdown::Hide);
}

void Dropdown::Set(int v, bool sendCallback) {
    // With three options, 7 is stored as 2 and -1 as 0; with no options the value becomes 0.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    // An unchanged value raises no event, but the caption is still refreshed because the text in
    // `options` may have changed.
    if (v == value) {
        RefreshShownValue();
        return;
    }
    value = v;
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(value);
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}

void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

// `value` is a public field and can lie outside `options`; it is not corrected here, and the
// caption just goes blank, as for value 5 with three options.
void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get()) {
        t->text =
            value >= 0 && value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "";
    }
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    Hide();
}

// Destroyed items are skipped, so positions in the result match option indices only while all
// items are alive.
std::vector<GameObject*> Dropdown::ItemObjects() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& r : items_) {
        if (GameObject* go = r.Get()) out.push_back(go);
    }
    return out;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

// Unlike a click, a submit does not close an open list: Show returns at once when expanded.
void Dropdown::OnSubmit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    Canvas* canvas = rectTransform().canvas();
    if (!canvas) return;
    RectTransform& root = canvas->rectTransform();
    const Rect rootRect = root.rect();
    // Corners are taken from world space into the canvas's space and then measured from its lower
    // left corner, because the list is anchored at (0, 0) of the canvas.
    const Mat3 toCanvas = glm::inverse(root.localToWorld());
    const auto corners = rectTransform().GetWorldCorners();
    const Vec2 bottomLeft = TransformPoint(toCanvas, corners[0]) - rootRect.min();
    const Vec2 topLeft = TransformPoint(toCanvas, corners[1]) - rootRect.min();
    const float width =
        std::max(1.0f, TransformPoint(toCanvas, corners[3]).x - TransformPoint(toCanvas, corners[0]).x);
    const float height = itemHeight * static_cast<float>(options.size());

    // A transparent full-screen blocker takes clicks outside the list and closes it.
    GameObject* blocker = GameObject::Create("Dropdown Blocker", &root.transform());
    RectTransform* brt = RectTransform::Of(*blocker);
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 1};
    brt->sizeDelta = {0, 0};
    blocker->AddComponent<Image>()->color = Color::Clear();
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->transition = Transition::None;
    Ref<Dropdown> self(this);
    subscriptions_.push_back(blockerButton->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    }));
    blocker_ = blocker;

    GameObject* list = GameObject::Create("Dropdown List", &root.transform());
    RectTransform* lrt = RectTransform::Of(*list);
    lrt->anchorMin = lrt->anchorMax = {0, 0};
    // Opens downwards if the list fits there, or if it fits on neither side. With the bottom edge
    // at 100, the top at 130 and four options of 30, the list is 120 high: 100 - 120 is below 0
    // and 130 + 120 fits in a canvas 600 high, so it opens upwards.
    const bool below = bottomLeft.y - height >= 0.0f || topLeft.y + height > rootRect.height;
    // The pivot is the list corner that touches the dropdown: its top left when opening down, its
    // bottom left when opening up.
    lrt->pivot = below ? Vec2(0, 1) : Vec2(0, 0);
    lrt->anchoredPosition = below ? bottomLeft : topLeft;
    lrt->sizeDelta = {width, height};
    list->AddComponent<Image>()->color = Color(0.95f, 0.95f, 0.95f, 1.0f);
    list_ = list;

    const Text* caption = captionText.Get();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item =
            GameObject::Create("Item " + std::to_string(i) + ": " + options[i], &list->transform());
        RectTransform* irt = RectTransform::Of(*item);
        irt->anchorMin = {0, 1};
        irt->anchorMax = {1, 1};
        irt->pivot = {0.5f, 1.0f};
        irt->sizeDelta = {0, itemHeight};
        // Offsets run down from the list's top edge: with a height of 30 the items sit at 0, -30,
        // -60.
        irt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        const bool current = static_cast<int>(i) == value;
        item->AddComponent<Image>()->color = current ? Color(0.8f, 0.87f, 1.0f, 1.0f) : Color::White();
        auto* button = item->AddComponent<Button>();
        const int index = static_cast<int>(i);
        subscriptions_.push_back(button->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->Hide();
                d->SetValue(index);
            }
        }));
        GameObject* label = GameObject::Create("Label", &item->transform());
        RectTransform* trt = RectTransform::Of(*label);
        trt->anchorMin = {0, 0};
        trt->anchorMax = {1, 1};
        trt->sizeDelta = {-20, 0};
        auto* text = label->AddComponent<Text>();
        text->text = options[i];
        // The label takes no hits, which leaves them to the item's image behind it.
        text->raycastTarget = false;
        text->alignment = TextAnchor::MiddleLeft;
        text->color = Color(0.1f, 0.1f, 0.1f, 1.0f);
        if (caption) {
            text->font = caption->font;
            text->fontSize = caption->fontSize;
        }
        items_.emplace_back(item);
    }
}

// Can be called with no list open, since the empty refs then give nothing to destroy. Resetting
// both refs makes IsExpanded false at once, so Show can build a new list.
void Dropdown::Hide() {
    subscriptions_.clear();
    items_.clear();
    if (GameObject* b = blocker_.Get()) Destroy(b);
    if (GameObject* l = list_.Get()) Destroy(l);
    blocker_ = nullptr;
    list_ = nullptr;
}

}  // namespace engine
