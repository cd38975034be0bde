/*
 * Polls the ability every frame and redraws the button from it, keeping no timers of its own.
 * Start fills in unset references and takes over the button's click; Update then refreshes the
 * dial, icon and text. A click calls the ability's Activate, and the change shows at the next
 * refresh.
 */
#include "meta/Invisibility/InvisibilityButtonUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Invisibility/InvisibilityAbility.h"

using namespace engine;

ENGINE_COMPONENT(InvisibilityButtonUI) {
    type.Field("ability", &InvisibilityButtonUI::ability);
    type.Field("triggerButton", &InvisibilityButtonUI::triggerButton);
    type.Field("radialImage", &InvisibilityButtonUI::radialImage);
    type.Field("stateImage", &InvisibilityButtonUI::stateImage);
    type.Field("spriteOn", &InvisibilityButtonUI::spriteOn);
    type.Field("spriteOff", &InvisibilityButtonUI::spriteOff);
    type.Field("spriteCooldown", &InvisibilityButtonUI::spriteCooldown);
    type.Field("dimWhenCooldown", &InvisibilityButtonUI::dimWhenCooldown);
    type.Field("cooldownAlpha", &InvisibilityButtonUI::cooldownAlpha);
    type.Field("autoFindAbilityOnStart", &InvisibilityButtonUI::autoFindAbilityOnStart);
    type.Field("statusText", &InvisibilityButtonUI::statusText);
    type.Field("showReadyText", &InvisibilityButtonUI::showReadyText);
    type.Field("readyText", &InvisibilityButtonUI::readyText);
    type.Operation("OnClickActivate", &InvisibilityButtonUI::OnClickActivate);
}

namespace {

bool IsCooling(const InvisibilityAbility& a) {
    // Activate does not clear a cooldown, so time may remain on it while the ability is active;
    // testing IsActive first makes the active state win.
    return !a.IsActive() && a.CooldownRemaining() > 0.0f;
}

// 1 while active or ready, else how far the cooldown has run.
float DialFill(const InvisibilityAbility& a) {
    if (a.IsActive()) return 1.0f;
    const float length = a.CooldownDurationTotal();
    if (!IsCooling(a) || length <= 0.0f) return 1.0f;
    // The ability cools for at least 0.5 s even when its configured length is shorter. With a
    // length of 0.2 s the raw value would start at 1 - 0.5 / 0.2 = -1.5, and the clamp holds it at
    // 0.
    return std::clamp(1.0f - a.CooldownRemaining() / length, 0.0f, 1.0f);
}

}  // namespace

void InvisibilityButtonUI::Start() {
    if (!ability && autoFindAbilityOnStart) ability = FindObjectOfType<InvisibilityAbility>(true);
    // The button must be resolved before the state image, which is taken from the button's object.
    if (!triggerButton) triggerButton = gameObject().GetComponent<Button>();
    if (!stateImage)
        if (Button* b = triggerButton.Get()) stateImage = b->gameObject().GetComponent<Image>();
    if (Button* b = triggerButton.Get()) {
        // Removes every listener the button already has, including the ability's own if both share
        // this button, so that one click runs one handler.
        b->onClick.RemoveAllListeners();
        clicks_ = b->onClick.AddListener([this] { OnClickActivate(); });
    }
    if (Image* radial = radialImage.Get()) {
        radial->type = Image::Type::Filled;
        radial->fillMethod = Image::FillMethod::Radial360;
        radial->fillOrigin = 2;  // the top
        radial->fillClockwise = true;
        radial->fillAmount = 1.0f;
    }
    RefreshVisuals(true);
}

void InvisibilityButtonUI::Update() {
    const InvisibilityAbility* a = ability.Get();
    // Without an ability the button, dial, icon and text keep their last look.
    if (!a) return;
    if (Button* b = triggerButton.Get()) b->interactable = a->IsReady();
    if (Image* radial = radialImage.Get()) radial->fillAmount = DialFill(*a);
    RefreshVisuals(false);
    UpdateStatusText();
}

void InvisibilityButtonUI::RefreshVisuals(bool force) {
    Image* image = stateImage.Get();
    const InvisibilityAbility* a = ability.Get();
    if (!image || !a) return;
    // Ready uses spriteOff, and so does cooling when no cooldown sprite is set.
    const AssetRef<Texture>* sprite = &spriteOff;
    if (a->IsActive())
        sprite = &spriteOn;
    else if (IsCooling(*a) && spriteCooldown)
        sprite = &spriteCooldown;
    // Comparing first avoids assigning the same sprite every frame; force skips the comparison for
    // the initial draw. An unset sprite leaves the image as it is.
    if (*sprite && (force || image->sprite.Get() != sprite->Get())) image->sprite = *sprite;
    // The icon is dimmed while active as well as while cooling. The lower limit keeps it faintly
    // visible even with an alpha of 0.
    if (dimWhenCooldown) image->color.a = a->IsReady() ? 1.0f : std::clamp(cooldownAlpha, 0.1f, 1.0f);
}

void InvisibilityButtonUI::UpdateStatusText() {
    Text* text = statusText.Get();
    const InvisibilityAbility* a = ability.Get();
    if (!text || !a) return;
    if (a->IsActive())
        text->text = FormatSeconds(a->ActiveRemaining());
    else if (IsCooling(*a))
        text->text = FormatSeconds(a->CooldownRemaining());
    else
        text->text = showReadyText ? readyText : "";
}

std::string InvisibilityButtonUI::FormatSeconds(float s) {
    s = std::max(0.0f, s);
    if (s >= 60.0f) {
        // Rounds down to whole seconds before splitting: 75.8 becomes 75, shown as "01:15".
        const int whole = static_cast<int>(std::floor(s));
        return Format("{0:00}:{1:00}", whole / 60, whole % 60);
    }
    return Format("{0:0.0}s", s);
}

void InvisibilityButtonUI::OnClickActivate() {
    InvisibilityAbility* a = ability.Get();
    // Activate itself does not check readiness, so without this test a click could cut a cooldown
    // short or restart a running invisibility.
    if (!a || !a->IsReady()) return;
    a->Activate();
}
