/*
 * Fills in a missing check mark once, at Awake. A graphic already set is kept, and without a
 * toggle, a matching child or an image on that child nothing changes.
 */
#include "foundation/UI/ToggleAutoWire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

using namespace engine;

ENGINE_COMPONENT(ToggleAutoWire) {}

void ToggleAutoWire::Awake() {
    Toggle* toggle = GetComponent<Toggle>();
    if (!toggle || toggle->graphic) return;
    Transform* check = transform().Find("Background/Checkmark");
    if (!check) check = transform().Find("Checkmark");
    if (!check) return;
    if (Image* image = check->gameObject().GetComponent<Image>()) toggle->graphic = image;
}
