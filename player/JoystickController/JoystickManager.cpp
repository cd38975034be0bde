/*
 * Holds the current layout and carries each change through in a fixed order: clamp, switch the
 * layout objects, store if asked, then tell the listeners. Awake restores the stored mode without
 * raising the event, so a listener that subscribes later has to read CurrentMode itself. Each
 * scene load repeats the binding and the switch, then raises the event.
 */
#include "player/JoystickController/JoystickManager.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"

using namespace engine;

Ref<JoystickManager> JoystickManager::Instance;

template <>
struct engine::EnumNames<JoystickMode> {
    static const std::vector<std::pair<std::string, JoystickMode>>& Get() {
        static const std::vector<std::pair<std::string, JoystickMode>> names{
            {"Swipe", JoystickMode::Swipe},
            {"Fixed", JoystickMode::Fixed},
            {"Floating", JoystickMode::Floating}};
        return names;
    }
};

ENGINE_COMPONENT(JoystickManager) {
    type.Field("swipeRoot", &JoystickManager::swipeRoot);
    type.Field("fixedRoot", &JoystickManager::fixedRoot);
    type.Field("floatingRoot", &JoystickManager::floatingRoot);
    type.Field("dontDestroyOnLoad", &JoystickManager::dontDestroyOnLoad);
    type.Operation("UI_SetMode", &JoystickManager::UI_SetMode);
}

JoystickMode JoystickManager::StoredMode() {
    return ClampJoystickMode(Prefs::GetInt(PrefKey, 0));
}

void JoystickManager::Awake() {
    if (JoystickManager* other = Instance.Get(); other && other != this) {
        // A later duplicate destroys its whole object and returns before it subscribes or touches
        // a layout.
        Destroy(&gameObject());
        return;
    }
    Instance = this;
    if (dontDestroyOnLoad) DontDestroyOnLoad(&gameObject());
    // When the manager outlives a scene, the new one brings its own layout objects, so empty roots
    // are looked up again and the mode applied before listeners hear of it.
    sceneLoaded_ = SceneManager::sceneLoaded.Subscribe([this](Scene&, LoadSceneMode) {
        BindRoots();
        ApplyMode(CurrentMode);
        OnModeChanged.Raise(CurrentMode);
    });
    CurrentMode = StoredMode();
    BindRoots();
    ApplyMode(CurrentMode);
}

void JoystickManager::OnDestroy() {
    // Only the registered instance clears the reference; a destroyed duplicate must leave the
    // first manager in place.
    if (Instance.Get() == this) Instance = nullptr;
    sceneLoaded_.Reset();
}

void JoystickManager::BindRoots() {
    // A root that is already set is kept; the search by name fills only empty ones.
    if (!swipeRoot) swipeRoot = GameObject::Find("Joystick_Swipe");
    if (!fixedRoot) fixedRoot = GameObject::Find("Joystick_Fixed");
    if (!floatingRoot) floatingRoot = GameObject::Find("Joystick_Floating");
}

void JoystickManager::ApplyMode(JoystickMode mode) {
    if (!swipeRoot && !fixedRoot && !floatingRoot) return;
    if (GameObject* root = swipeRoot.Get()) root->SetActive(mode == JoystickMode::Swipe);
    if (GameObject* root = fixedRoot.Get()) root->SetActive(mode == JoystickMode::Fixed);
    if (GameObject* root = floatingRoot.Get()) root->SetActive(mode == JoystickMode::Floating);
}

void JoystickManager::SetMode(JoystickMode mode, bool save) {
    // A value cast from outside the enum is clamped too: 7 becomes Floating.
    CurrentMode = ClampJoystickMode(static_cast<int32_t>(mode));
    ApplyMode(CurrentMode);
    if (save) {
        Prefs::SetInt(PrefKey, static_cast<int32_t>(CurrentMode));
        Prefs::Save();
    }
    // Raised last, so listeners find CurrentMode and the layout objects already updated. Choosing
    // the same mode again raises it as well.
    OnModeChanged.Raise(CurrentMode);
    Log::Info(Format("[JoystickManager] Mode => {0}", JoystickModeName(CurrentMode)));
}
