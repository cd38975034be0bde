/*
 * Rewrites the prompt label each frame from the player's hidden state, and leaves its text as it
 * was when either reference is missing.
 */
#include "world/HideSpot/HidePromptUI.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "player/Hiding/PlayerHideController.h"

using namespace engine;

ENGINE_COMPONENT(HidePromptUI) {
    type.Field("text", &HidePromptUI::text);
    type.Field("player", &HidePromptUI::player);
}

void HidePromptUI::Update() {
    Text* label = text.Get();
    const PlayerHideController* controller = player.Get();
    if (!label || !controller) return;
    label->text = controller->IsHidden() ? "E: Dolaptan Çık" : "E: Dolaba Gir";
}
