// CrouchIndicatorBinder: gives the player's body the HUD's crouch icon. The body and the HUD are
// separate prefabs, so the HUD cannot refer to the body by id; this sits on the icon, finds the
// scene's body at scene start and hands it the icon's image and the posture sprites, then shows
// the current posture at once.
#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"

class FPSCharacterController;
namespace engine {
class Image;
}

class CrouchIndicatorBinder : public engine::Behaviour {
public:
    engine::Ref<FPSCharacterController> controller;  // the scene's body when not set
    engine::Ref<engine::Image> crouchImage;          // this object's image when not set
    // Given to the body when set; otherwise the body keeps its own.
    engine::AssetRef<engine::Texture> standingSprite;
    engine::AssetRef<engine::Texture> crouchingSprite;

    void Start() override;
};
