/*
 * Hooks the click of the Button on its own object in Awake; the service and clickKey are read at
 * each click, and without a Button nothing is hooked.
 */
#include "foundation/Audio/UIButtonAudio.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "foundation/Audio/AudioManager.h"

using namespace engine;

ENGINE_COMPONENT(UIButtonAudio) {
    type.Field("clickKey", &UIButtonAudio::clickKey);
}

void UIButtonAudio::Awake() {
    Button* button = GetComponent<Button>();
    if (!button) return;
    click_ = button->onClick.AddListener([this] {
        if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayUI(clickKey);
    });
}
