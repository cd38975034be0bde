// InvisibilityButtonUI: the HUD's invisibility button: a radial dial that fills back up over the
// cooldown, a state icon (ready, invisible, cooling; dimmed unless ready) and a status text with the
// time left. It drives an InvisibilityAbility found in the scene when none is set.
#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

class InvisibilityAbility;

class InvisibilityButtonUI : public engine::Behaviour {
public:
    engine::Ref<InvisibilityAbility> ability;   // none: found at scene start (inactive objects too)
    engine::Ref<engine::Button> triggerButton;  // none: the button on this object
    engine::Ref<engine::Image> radialImage;
    engine::Ref<engine::Image> stateImage;             // none: the trigger button's image
    engine::AssetRef<engine::Texture> spriteOn;        // invisible
    engine::AssetRef<engine::Texture> spriteOff;       // ready (and cooling without spriteCooldown)
    engine::AssetRef<engine::Texture> spriteCooldown;  // cooling
    bool dimWhenCooldown = true;
    float cooldownAlpha = 0.55f;  // icon opacity unless ready, 0.1..1
    bool autoFindAbilityOnStart = true;
    engine::Ref<engine::Text> statusText;
    bool showReadyText = false;
    std::string readyText = "Hazır";

    void Start() override;
    void Update() override;

    void OnClickActivate();
    void RefreshVisuals(bool force);
    void UpdateStatusText();
    // "mm:ss" from a minute on, else seconds with one decimal and an "s" ("7.5s").
    static std::string FormatSeconds(float s);

private:
    engine::Subscription clicks_;
};
