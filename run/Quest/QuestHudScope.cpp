/*
 * Compares the active scene's name with a list every frame and switches the canvas to match.
 */
#include "run/Quest/QuestHudScope.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"

using namespace engine;

ENGINE_COMPONENT(QuestHudScope) {
    type.Field("canvas", &QuestHudScope::canvas);
    type.Field("scenes", &QuestHudScope::scenes);
}

void QuestHudScope::Awake() {
    if (!canvas) canvas = gameObject().GetComponent<Canvas>();
    // Applies the rule at once instead of leaving the canvas as serialized until the first
    // LateUpdate.
    LateUpdate();
}

void QuestHudScope::LateUpdate() {
    Canvas* c = canvas.Get();
    if (!c) return;
    const std::string& active = SceneManager::GetActiveScene().name();
    // Names must match exactly, including case.
    c->SetEnabled(std::find(scenes.begin(), scenes.end(), active) != scenes.end());
}
