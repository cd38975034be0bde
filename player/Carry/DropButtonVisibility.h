// Showing and hiding a HUD drop button without stopping the component that decides it. When the
// shown root is the component's own object, deactivating it would also stop the component's
// per-frame check, and the button would never come back; such a root is faded out through a
// canvas group instead and stays active.
#pragma once

namespace engine {
class Behaviour;
class Button;
class GameObject;
}  // namespace engine

// Shows or hides `root` for `owner`; `button` (may be null) is made interactable exactly when shown.
void ApplyDropButtonVisibility(engine::Behaviour& owner, engine::GameObject* root, engine::Button* button,
                               bool visible);
// Whether `root` is shown as ApplyDropButtonVisibility left it.
bool DropButtonShown(const engine::Behaviour& owner, const engine::GameObject* root);
