/*
 * Runs once, in Start. After the hand-over the body repaints the icon itself from ToggleCrouch, so
 * nothing here works per frame.
 */
#include "player/Player/CrouchIndicatorBinder.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "player/Player/FPSCharacterController.h"

using namespace engine;

ENGINE_COMPONENT(CrouchIndicatorBinder) {
    type.Field("controller", &CrouchIndicatorBinder::controller);
    type.Field("crouchImage", &CrouchIndicatorBinder::crouchImage);
    type.Field("standingSprite", &CrouchIndicatorBinder::standingSprite);
    type.Field("crouchingSprite", &CrouchIndicatorBinder::crouchingSprite);
}

void CrouchIndicatorBinder::Start() {
    if (!crouchImage) crouchImage = GetComponent<Image>();
    if (!controller) controller = FindObjectOfType<FPSCharacterController>();
    FPSCharacterController* body = controller.Get();
    if (!body) {
        Log::Warning("[CrouchIndicatorBinder] no player body in the scene; the crouch icon is left as it is");
        return;
    }
    body->crouchImage = crouchImage;
    if (standingSprite) body->standingSprite = standingSprite;
    if (crouchingSprite) body->crouchingSprite = crouchingSprite;
    // The body's own Start may already have run without an image, in which case UpdateCrouchUI
    // returned early, so the icon is painted here. If the body starts later, it repaints the same
    // posture.
    body->UpdateCrouchUI(body->isCrouching);
}
