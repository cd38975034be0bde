/*
 * Turns the frame's input into calls on the UI handler interfaces. OnUIEvents serves the selected
 * object first with text and Return, then the touches, then the hovering mouse, and last the
 * scroll wheel. What a pointer pressed, drags and hovers is kept in its PointerEventData in
 * `pointers_` from one frame to the next; the raycast is refreshed first, and the enter, press,
 * drag and release steps all work from it. Handlers may destroy objects or change the selection
 * midway, so the state holds Refs that are read again where it matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// The system constructed last; the static functions act on it and do nothing, or return an empty
// answer, when it is null.
EventSystem* g_current = nullptr;

// Objects from `go` up to the root.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == ancestor) return true;
    }
    return false;
}

// Climbs from `a` to the first object that also contains `b`. For two items of one list that is
// the list; for an item and its own label it is the item. Null when either is null or they share
// no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (Transform* t = a ? &a->transform() : nullptr; t; t = t->parent()) {
        if (IsAncestorOrSelf(&t->gameObject(), b)) return &t->gameObject();
    }
    return nullptr;
}

// Scripted "button" events: the first active button (else toggle) of that name, if interactable.
bool PressByName(std::string_view name) {
    for (Button* b : FindObjectsOfType<Button>()) {
        // A match that is inactive or not interactable is passed over and the search goes on, so a
        // later object of the same name can be the one pressed. Toggles are tried only when no
        // button qualified.
        if (b->name() != name || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
        b->Press();
        return true;
    }
    for (Toggle* t : FindObjectsOfType<Toggle>()) {
        if (t->name() != name || !t->isActiveAndEnabled() || !t->IsInteractable()) continue;
        t->SetIsOn(!t->isOn);
        return true;
    }
    return false;
}

}  // namespace

ENGINE_SYSTEM(EventSystem, 100, [](const EngineOptions&) { return std::make_unique<EventSystem>(); });

EventSystem::EventSystem() {
    g_current = this;
    ScriptedInput::SetButtonPresser(PressByName);
}

EventSystem::~EventSystem() {
    // An older system destroyed after a newer one took over must not disconnect the newer one.
    if (g_current == this) {
        g_current = nullptr;
        ScriptedInput::SetButtonPresser(nullptr);
    }
}

EventSystem* EventSystem::current() {
    return g_current;
}

void EventSystem::OnShutdown() {
    pointers_.clear();
    selected_ = nullptr;
    pendingText_.clear();
}

// Answers from the pointer's last processed raycast and casts none of its own; a pointer that is
// not tracked counts as over nothing.
bool EventSystem::IsPointerOverGameObject(int fingerId) {
    const EventSystem* es = current();
    if (!es) return false;
    const PointerEventData* p = es->GetPointer(fingerId);
    return p && p->pointerCurrentRaycast.isValid();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastResult> results;
    const std::vector<Canvas*> canvases = Canvas::ActiveRootCanvases();
    // Canvases come in ascending sorting order and each appends its hits topmost first, so walking
    // them backwards puts the topmost hit of all at the front, where FirstHit takes it.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        (*it)->Raycast(screenPoint, results);
    return results;
}

void EventSystem::InjectText(std::string_view utf8) {
    Input::InjectText(utf8);
}

GameObject* EventSystem::currentSelectedGameObject() {
    const EventSystem* es = current();
    return es ? es->selected_.Get() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (EventSystem* es = current()) es->SetSelected(go);
}

void EventSystem::SetSelected(GameObject* go) {
    if (selected_.Get() == go) return;
    // The old object is read before `selected_` changes, and the change comes before both
    // callbacks, so a handler that asks for the selection already gets the new one.
    GameObject* old = selected_.Get();
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // A deselect handler may have selected something else already.
    if (go && selected_.Get() == go)
        ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

RaycastResult EventSystem::FirstHit(Vec2 position) const {
    std::vector<RaycastResult> hits = RaycastAll(position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::OnUIEvents() {
    const std::vector<Touch>& touches = Input::touches();
    const Vec2 mouse = Input::mousePosition();
    // Until the mouse has been seen, a position of (0, 0) does not count as movement, so an idle
    // mouse causes no hover or scroll events.
    const bool mouseMoved = mouse != lastMouse_ && (mouseSeen_ || mouse != Vec2(0.0f));
    if (mouseMoved) mouseSeen_ = true;
    lastMouse_ = mouse;

    // The keyboard first: what was typed before a click belongs to what was selected before it.
    pendingText_ += Utf8::Sanitize(Input::inputString());
    // An object deactivated while selected is deselected first, so it gets neither this frame's
    // text nor Return.
    if (GameObject* sel = selected_.Get(); sel && !sel->activeInHierarchy()) SetSelected(nullptr);
    if (!pendingText_.empty()) {
        // With nothing selected the text is dropped, not saved for whatever is selected next.
        const std::string text = std::move(pendingText_);
        pendingText_.clear();
        if (GameObject* sel = selected_.Get())
            ExecuteEvents::Execute<ITextInputHandler>(sel,
                                                      [&](ITextInputHandler& h) { h.OnTextInput(text); });
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (GameObject* sel = selected_.Get())
            ExecuteEvents::Execute<ISubmitHandler>(sel, [](ISubmitHandler& h) { h.OnSubmit(); });
    }

    // Pointers hit what the player sees: bring this frame's layout up to date first.
    if (!touches.empty() || mouseMoved) {
        for (Canvas* c : Canvas::ActiveRootCanvases())
            c->UpdateLayout();
    }

    // Finger 0 and the mouse share pointer 0. While a touch with that id is in the list, even in
    // the frame it ends, hovering is skipped so the two do not both drive the same state.
    bool fingerZeroDown = false;
    for (const Touch& t : touches) {
        if (t.fingerId == 0) fingerZeroDown = true;
        ProcessTouch(t.fingerId, t.position, static_cast<int>(t.phase));
    }
    if (!fingerZeroDown && mouseSeen_) ProcessHover(mouse);

    // Pointers whose finger is gone without an end (input reset) are dropped quietly.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        const bool live = std::any_of(touches.begin(), touches.end(),
                                      [&](const Touch& t) { return t.fingerId == it->first; });
        // Pointer 0 stays without a finger once the mouse is in use, because its record holds what
        // the mouse hovers over.
        if (!live && !(it->first == 0 && mouseSeen_)) {
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }

    if (const Vec2 scroll = Input::mouseScrollDelta(); scroll != Vec2(0.0f) && mouseSeen_) {
        auto it = pointers_.find(0);
        // Pointer 0 can be missing even with the mouse seen: a finger 0 lifted this frame has
        // erased it and hovering was skipped.
        if (it != pointers_.end()) ProcessScroll(it->second, scroll);
    }
}

void EventSystem::ProcessTouch(int pointerId, Vec2 position, int phase) {
    PointerEventData& data = pointers_[pointerId];
    data.pointerId = pointerId;
    const auto p = static_cast<TouchPhase>(phase);
    if (p == TouchPhase::Began) {
        data.delta = Vec2(0.0f);
    } else {
        // Must be computed before `position` is overwritten below.
        data.delta = position - data.position;
    }
    data.position = position;
    data.pointerCurrentRaycast = FirstHit(position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();

    if (p == TouchPhase::Began) {
        // Enter events go out before the press, so a handler sees the pointer arrive before it
        // goes down.
        HandleEnterExit(data, over);
        ProcessPress(data);
    }
    if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
        // The raycast above is already that of the lifting position, so the release judges a click
        // by where the finger ended. No drag step runs in this frame.
        ProcessRelease(data, p == TouchPhase::Canceled);
        // A lifted finger leaves whatever it was over.
        HandleEnterExit(data, nullptr);
        // `data` refers to the erased entry and must not be used after this, hence the return.
        pointers_.erase(pointerId);
        return;
    }
    if (p != TouchPhase::Began) HandleEnterExit(data, over);
    // Also runs in the frame of the press. The distance is then 0, so a drag starts at once only
    // if OnInitializePotentialDrag cleared useDragThreshold.
    ProcessDrag(data);
}

// Moves only the position and the enter and exit state; presses and drags come in through touches.
void EventSystem::ProcessHover(Vec2 position) {
    PointerEventData& data = pointers_[0];
    data.pointerId = 0;
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = FirstHit(position);
    HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.Get());
}

void EventSystem::ProcessPress(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    data.eligibleForClick = true;
    data.delta = Vec2(0.0f);
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;

    // Pressing somewhere that cannot be selected clears the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelected(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // When no object takes the pointer down, the one that would take the click becomes the press,
    // so a component that handles only clicks still gets them.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = Time::unscaledTime();
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < doubleClickTime) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;
    data.lastPress = pressed;

    // The drag target is fixed at the press and stays the same when the pointer leaves it.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = data.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Measured from the press position, not per frame: with a threshold of 10, two steps of 6
        // in one direction give 6, which waits, and then 12, which starts the drag.
        const float moved = glm::length(data.position - data.pressPosition);
        if (data.useDragThreshold && moved < dragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the call, so OnBeginDrag still sees `dragging` as false.
        data.dragging = true;
    }
    // A drag that began elsewhere than the press cancels the press: no click follows.
    if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
        // Clearing the press below makes this pointer-up go out once; ProcessRelease then finds no
        // press. When the pressed object is itself the drag target the press is kept, and a click
        // can still follow.
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    // Read again because the handlers called above may have destroyed the drag target.
    if (GameObject* d = data.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends pointer up, then click, then end drag. A canceled touch still gets the up and the end
// drag, so handlers can leave their pressed or dragging state, but no click.
void EventSystem::ProcessRelease(PointerEventData& data, bool canceled) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    GameObject* press = data.pointerPress.Get();
    if (press)
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The object under the pointer must lead to the same handler as the press. If a child took the
    // down and only its parent handles clicks, the two differ and no click is sent.
    if (!canceled && press && press == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void EventSystem::ProcessScroll(PointerEventData& data, Vec2 scroll) {
    data.scrollDelta = scroll;
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(data); });
    // Reset so that later events of this pointer do not carry an old scroll amount.
    data.scrollDelta = Vec2(0.0f);
}

// Moves the hover from pointerEnter, the innermost object, to `newEnter`. Objects that contain
// both get no event: going from one list item to the next exits the first and enters the second,
// while the list stays hovered.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* current = data.pointerEnter.Get();
    // `current` is also null when the hovered object was destroyed. There is then no chain to
    // climb, so the stored `hovered` list tells which objects still need their exit, and the new
    // chain is entered from scratch.
    if (!newEnter || !current) {
        std::vector<Ref<GameObject>> hovered = std::move(data.hovered);
        data.hovered.clear();
        for (const Ref<GameObject>& h : hovered) {
            if (GameObject* go = h.Get())
                ExecuteEvents::Execute<IPointerExitHandler>(
                    go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
        }
        data.pointerEnter = nullptr;
        if (!newEnter) return;
        current = nullptr;
    }
    if (current == newEnter) return;
    GameObject* common = CommonRoot(current, newEnter);
    if (current) {
        for (Transform* t = &current->transform(); t && &t->gameObject() != common; t = t->parent()) {
            GameObject* go = &t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(
                go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
            // Refs to destroyed objects are removed along with the one just left.
            std::erase_if(data.hovered, [go](const Ref<GameObject>& r) { return r.Get() == go || !r; });
        }
    }
    data.pointerEnter = newEnter;
    // Enters run from the target upwards and stop below the shared ancestor; with none they reach
    // the root. When the pointer moves from a child to its parent, the parent is the shared
    // ancestor and nothing is entered again.
    for (Transform* t = &newEnter->transform(); t && &t->gameObject() != common; t = t->parent()) {
        GameObject* go = &t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(
            go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
        data.hovered.emplace_back(go);
    }
}

}  // namespace engine
