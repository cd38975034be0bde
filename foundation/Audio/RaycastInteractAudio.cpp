/*
 * On a key press, finds the interactable under the camera's centre ray, tries it and turns the
 * result into a sound. The sound depends on the interaction's result, so the interaction runs
 * first.
 */
#include "foundation/Audio/RaycastInteractAudio.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(RaycastInteractAudio) {
    type.Field("cam", &RaycastInteractAudio::cam);
    type.Field("distance", &RaycastInteractAudio::distance);
}

std::string_view RaycastInteractAudio::KeyFor(InteractResult result) {
    switch (result) {
        case InteractResult::Success:
            return "door_open";
        case InteractResult::Locked:
            return "door_locked";
        case InteractResult::Wrong:
            return "gear_wrong";
        // A refused or empty interaction is still heard, with the deny sound.
        case InteractResult::None:
        case InteractResult::Busy:
        default:
            return "ui_deny";
    }
}

void RaycastInteractAudio::Update() {
    if (!Input::GetKeyDown(KeyCode::E)) return;
    Camera* camera = cam.Get();
    if (!camera) return;
    const Transform& t = camera->transform();
    RaycastHit hit;
    if (!Physics::Raycast(t.position(), t.forward(), hit, distance)) return;
    if (!hit.collider) return;
    IInteractable* target = nullptr;
    // Looks only at the components of the object that holds the collider, not its parents. The
    // first one that implements the interface wins, and target ends null if none does.
    for (const auto& c : hit.collider->gameObject().components()) {
        if ((target = dynamic_cast<IInteractable*>(c.get()))) break;
    }
    if (!target) return;
    // The interaction takes place even when there is no audio service.
    const InteractResult result = target->TryInteract();
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySfxAt(KeyFor(result), hit.point);
}
