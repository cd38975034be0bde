/*
 * Turns the held part and the view into one of three modes each frame, then lets a press act on
 * that mode. Update finds the station, SetMode stores it with the mode and updates the button, and
 * OnClick tries the stored station before searching again. The same press can therefore place a
 * part, drop it or explain a refusal.
 */
#include "player/Carry/ContextualCarryButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/GameSettings/GameSettings.h"
#include "player/Carry/DropButtonVisibility.h"
#include "player/Carry/HoldAwareButton.h"
#include "player/Interaction/FindInView.h"
#include "player/Interaction/RaycastInteractor.h"
#include "world/Car/CarRepairStation.h"
#include "world/CarParts/PlayerCarParts.h"

using namespace engine;

ENGINE_COMPONENT(ContextualCarryButton) {
    type.Field("player", &ContextualCarryButton::player);
    type.Field("cam", &ContextualCarryButton::cam);
    type.Field("button", &ContextualCarryButton::button);
    type.Field("targetGO", &ContextualCarryButton::targetGO);
    type.Field("label", &ContextualCarryButton::label);
    type.Field("labelRichText", &ContextualCarryButton::labelRichText);
    type.Field("maxDistance", &ContextualCarryButton::maxDistance);
    type.Field("sphereRadius", &ContextualCarryButton::sphereRadius);
    type.Field("hitMask", &ContextualCarryButton::hitMask);
    type.Field("includeTriggers", &ContextualCarryButton::includeTriggers);
    type.Field("hideWhenNoHeld", &ContextualCarryButton::hideWhenNoHeld);
    type.Field("pressKey", &ContextualCarryButton::pressKey);
    type.Operation("OnClick", &ContextualCarryButton::OnClick);
}

void ContextualCarryButton::Awake() {
    if (!player) player = FindPlayerCarParts();
    if (!cam) cam = Camera::main();
    if (!button) button = GetComponent<Button>();
    // When there is no button this falls back to the component's own object, which
    // ApplyDropButtonVisibility fades instead of deactivating, so Update keeps running.
    if (!targetGO) targetGO = button ? &button->gameObject() : &gameObject();
    if (Button* b = button.Get()) {
        b->onClick.entries.clear();
        b->onClick.RemoveAllListeners();
        click_ = b->onClick.AddListener([this] { OnClick(); });
    }
}

void ContextualCarryButton::Update() {
    // Retried every frame until found, so a player spawned after Awake is picked up.
    if (!player) player = FindPlayerCarParts();
    const PlayerCarParts* parts = player.Get();
    if (!parts || !parts->HasHeld()) {
        SetMode(Mode::Hidden, nullptr);
        return;
    }
    CarRepairStation* station = FindStationRobust();
    SetMode(station ? Mode::Place : Mode::Drop, station);
    // Tested after SetMode, so the key acts on this frame's mode and station. Empty hands have
    // already returned above, and an open settings screen swallows the key.
    if (Input::GetKeyDown(pressKey) && !GameSettings::isSettingsOpen) OnClick();
}

void ContextualCarryButton::SetMode(Mode mode, CarRepairStation* station) {
    cachedStation_ = station;
    // mode_ starts as Hidden, so without modeSet_ a first call with Hidden would look unchanged
    // and leave the scene's text in the labels.
    const bool changed = !modeSet_ || mode != mode_;
    mode_ = mode;
    modeSet_ = true;
    ApplyDropButtonVisibility(*this, targetGO.Get(), button.Get(), mode != Mode::Hidden || !hideWhenNoHeld);
    // Must follow ApplyDropButtonVisibility, which makes the button interactable whenever it is
    // visible. With hideWhenNoHeld off and empty hands, that call sets it to true and this line
    // turns it off again, leaving a visible button that cannot be pressed.
    if (Button* b = button.Get()) b->interactable = mode != Mode::Hidden;
    if (!changed) return;
    const char* text = mode == Mode::Place ? "Yerleştir" : mode == Mode::Drop ? "Bırak" : "";
    if (Text* t = label.Get()) t->text = text;
    if (Text* t = labelRichText.Get()) t->text = text;
}

void ContextualCarryButton::OnClick() {
    PlayerCarParts* parts = player.Get();
    if (!parts || !parts->HasHeld()) return;
    if (mode_ == Mode::Place) {
        // The stored reference may have emptied since Update, and the station may refuse the part;
        // either way the press goes on to a fresh search.
        if (CarRepairStation* station = cachedStation_.Get(); station && station->TryPlaceFrom(parts)) return;
    }
    // Searches again whatever the mode, so a station that came into view after the last Update
    // gets the part instead of it being dropped.
    CarRepairStation* station = FindStationRobust();
    if (!station) {
        parts->OnPressDropHeldHere();
        return;
    }
    if (station->TryPlaceFrom(parts)) return;
    // The station in view refused the part, so it is not dropped; the player gets a message for
    // 1.2 seconds instead.
    if (RaycastInteractor* hub = RaycastInteractor::Instance.Get())
        hub->ShowTemporaryInfo("Bu parça burada kullanılamaz.", InfoImportance::Normal, 1.2f);
}

CarRepairStation* ContextualCarryButton::FindStationRobust() const {
    // Falls back to the main camera on each call without storing it, so losing the assigned camera
    // does not end the search.
    const Camera* camera = cam ? cam.Get() : Camera::main();
    return camera ? FindInView<CarRepairStation>(*camera, sphereRadius, maxDistance, hitMask, includeTriggers)
                  : nullptr;
}
